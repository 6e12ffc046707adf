// The modchart that ships with one song: a Lua script for the song's data folder and the glow
// picture it shows behind the singers.

#include "Modchart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "Atlas.h"
#include "content/ContentTable.h"
#include "platform/display/BitmapData.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

// The background video over the house's middle, a glow of its own fading in behind the singers,
// camera and HUD pulses on the bars, and strum arrows that sway and spin.
constexpr const char* kScriptHead = R"lua(-- Lumen's modchart.
local restZoom = 1
)lua";

// The script below reads loopX and loopY as locals, which writeModchart declares just ahead of it,
// and restZoom from the head. Its strike code stays idle while lastStrike is nil: beat 8 sets it
// along with starting the loop, and update clears it once removedVideo is true. strikeFrame runs
// from 1 to 7 through strikeLit. At 60 updates a second the timer reaches 3/60 = 0.05 on the third
// step, passes 1/24 (about 0.042), and moves to entry 2, which is false, so the loop is shown
// again with about 0.008 carried over.
constexpr const char* kScript = R"lua(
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
)lua";

// A soft warm glow: an ellipse whose alpha falls off from its middle.
std::unique_ptr<platform::BitmapData> glow(int32_t width, int32_t height) {
    // Starts fully transparent, so pixels the loop leaves alone stay clear.
    auto bmd = std::make_unique<platform::BitmapData>(width, height, true, 0x00000000);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Maps each pixel's centre to -1..1 on both axes. The half pixel keeps the glow
            // symmetrical: at width 640 the first and last columns give -0.998 and 0.998. Scaling
            // each axis by its own size is what makes the circle an ellipse.
            const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The distance reaches about 1.41 in the corners. Without the clamp, 1 - d would be
            // about -0.41 there, and squaring it below would turn it into a visible alpha of about
            // 43.
            const double a = std::clamp(1 - d, 0.0, 1.0);
            // Squaring gives a soft edge: halfway out, a is 0.5 and the alpha is 0.25 * 255,
            // rounded to 64.
            const auto alpha = static_cast<uint32_t>(std::lround(a * a * 255));
            if (alpha) bmd->setPixel32(x, y, (alpha << 24) | 0x00FFC870u);
        }
    }
    return bmd;
}

}  // namespace

// The script is joined here from three pieces so that the loop's position comes from the constants
// in the header and is not typed a second time in the Lua text.
void writeModchart(const fs::path& assets) {
    const fs::path dir = assets / "data" / content::songFolder(kModchartSong);
    // Yields the line "local loopX, loopY = 405, 254".
    const std::string place =
        "local loopX, loopY = " + std::to_string(kStageLoopX) + ", " + std::to_string(kStageLoopY) + "\n";
    // The position has to come before kScript: a Lua local is visible only to code after its
    // declaration, so beatHit would otherwise look up globals of those names and find nil.
    saveText(std::string(kScriptHead) + place + kScript, dir / "modchart.lua");
    // The file name without its extension is the one showGlow passes to makeSprite, so the two
    // must change together.
    savePng(*glow(640, 360), dir / "lumenGlow.png");
}

}  // namespace content_tool
