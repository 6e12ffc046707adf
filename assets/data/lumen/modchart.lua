-- Lumen's modchart.
local restZoom = 1
local loopX, loopY = 405, 254
local flashX, flashY = 341, 218

-- The stage loop comes in after the first bars, where the camera looks whichever singer it is on;
-- the glow behind the singers once the song is going (made after the video, it stays over it).
-- The flash over the loop is made right after it, so the loop lies under it.
function showGlow()
    makeSprite("lumenGlow", "glow", true)
    setActorAlpha(0, "glow")
    setActorX(getActorX("girlfriend") + getActorWidth("girlfriend") / 2 - getActorWidth("glow") / 2, "glow")
    setActorY(getActorY("girlfriend") - 80, "glow")
    tweenFadeIn("glow", 0.8, 2, "")
end

-- A strike lights the house picture, which the loop covers: over the loop, the same part of the
-- house in the strike's light follows the strike's frames (24 a second) at their brightness.
local strikeLight = {1, 0, 1, 1, 0.5, 0.5, 0}
local lastStrike, strikeTime = nil, nil

function showFlash()
    makeSprite("lumenFlash", "flash", true)
    setActorAlpha(0, "flash")
    setActorX(flashX, "flash")
    setActorY(flashY, "flash")
    lastStrike = getProperty("lightningStrikeBeat")
end

function update(elapsed)
    if lastStrike == nil then return end
    local strike = getProperty("lightningStrikeBeat")
    if strike ~= lastStrike then
        lastStrike = strike
        strikeTime = 0
    end
    if strikeTime == nil then return end
    local light = strikeLight[math.floor(strikeTime * 24) + 1]
    setActorAlpha(light or 0, "flash")
    if light then
        strikeTime = strikeTime + elapsed
    else
        strikeTime = nil
    end
end

function beatHit(beat)
    if beat == 8 then
        initBackgroundVideo("stageLoop")
        setVideoSpritePos(loopX, loopY)
        showFlash()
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
