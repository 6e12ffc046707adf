function start(song) x = 1 end
function update(dt) setActorX(x, 'dad') end
function beatHit(b) if b % 4 == 0 then tweenCameraZoom(1.1, 0.2, 'done') end end
