-- update fails at every frame; beatHit keeps working.
n = 0
function update(e)
 n = n + 1
 error("update failed, time " .. n, 0)
end
function beatHit(b) print("beat", b) end
