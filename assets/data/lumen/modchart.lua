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

-- A strike lights the house, which the loop covers: while a frame of the strike lights it, the
-- loop steps aside and the house is seen whole in its light. The house plays the strike's frames
-- at 24 a second from the frame the strike comes in, so their time is kept here as the house's
-- animation keeps it, on the same steps of time, each frame before the house takes that frame's
-- step. (A picture of the lit house over the loop would be one more sprite behind the singers,
-- each of which puts them later in the drawing order, the girlfriend at last after the HUD's
-- label.)
local strikeLit = {true, false, true, true, true, true, false}
local strikeDelay = 1 / 24
local lastStrike, strikeFrame, strikeTimer = nil, nil, 0
local lastElapsed = 0

-- The strike's time moves on by one frame's step; from its last frame on the house is unlit.
local function strikeStep(elapsed)
    if strikeFrame == nil then return end
    strikeTimer = strikeTimer + elapsed
    while strikeTimer > strikeDelay and strikeFrame < #strikeLit do
        strikeTimer = strikeTimer - strikeDelay
        strikeFrame = strikeFrame + 1
    end
    setActorAlpha(strikeLit[strikeFrame] and 0 or 1, "videoSprite")
    if strikeFrame == #strikeLit then strikeFrame = nil end
end

-- A new strike starts the house's frames over; the house takes this frame's step after it.
local function newStrike(elapsed)
    if lastStrike == nil then return false end
    local strike = getProperty("lightningStrikeBeat")
    if strike == lastStrike then return false end
    lastStrike = strike
    strikeFrame, strikeTimer = 1, 0
    strikeStep(elapsed)
    return true
end

-- A strike made between frames is seen here; one made on a beat, in the step's hook below. Once
-- the loop is over the house is seen whole.
function update(elapsed)
    lastElapsed = elapsed
    if lastStrike == nil then return end
    if getProperty("removedVideo") then
        lastStrike, strikeFrame = nil, nil
        return
    end
    if not newStrike(elapsed) then strikeStep(elapsed) end
end

function beatHit(beat)
    if beat == 8 then
        initBackgroundVideo("stageLoop")
        setVideoSpritePos(loopX, loopY)
        lastStrike = getProperty("lightningStrikeBeat")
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
    newStrike(lastElapsed)
    if step % 8 == 0 then
        local lift = (step % 16 == 0) and 12 or -12
        for i = 0, 7 do
            tweenPosYAngle(i, _G["defaultStrum" .. i .. "Y"] + lift, getActorAngle(i), 0.25, "")
        end
    end
end
