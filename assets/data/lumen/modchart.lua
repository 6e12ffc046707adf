-- Lumen's modchart.
local restZoom = 1
local loopX, loopY = 405, 254

-- The stage loop comes in after the first bars, where the camera looks whichever singer it is on;
-- the glow behind the singers once the song is going (made after the video, it stays over it).
function showGlow()
    makeSprite("lumenGlow", "glow", true)
    setActorAlpha(0, "glow")
    setActorX(getActorX("girlfriend") + getActorWidth("girlfriend") / 2 - getActorWidth("glow") / 2, "glow")
    setActorY(getActorY("girlfriend") - 80, "glow")
    tweenFadeIn("glow", 0.8, 2, "")
end

function beatHit(beat)
    if beat == 8 then
        initBackgroundVideo("stageLoop")
        setVideoSpritePos(loopX, loopY)
    elseif beat == 16 then
        showGlow()
    end
    if beat % 4 == 0 then
        restZoom = cameraZoom
        tweenCameraZoomOut(restZoom + 0.04, 0.15, "settle")
        tweenHudZoomOut(1.03, 0.15, "")
    end
    if beat >= 16 and beat % 16 == 0 then
        for i = 0, 7 do
            tweenAngleOut(i, getActorAngle(i) + 360, crochet * 4 / 1000, "")
        end
    end
end

function settle(target)
    tweenCameraZoomIn(restZoom, 0.3, "")
    tweenHudZoomIn(1, 0.3, "")
end

function stepHit(step)
    if step % 8 == 0 then
        local lift = (step % 16 == 0) and 12 or -12
        for i = 0, 7 do
            tweenPosYAngle(i, _G["defaultStrum" .. i .. "Y"] + lift, getActorAngle(i), 0.25, "")
        end
    end
end
