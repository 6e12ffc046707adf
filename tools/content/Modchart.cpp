// The modchart that ships with one song: a Lua script for the song's data folder and the glow
// picture it shows behind the singers.

#include "Modchart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "Atlas.h"
#include "Pictures.h"
#include "content/ContentTable.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

// The background video over the house's middle, a glow of its own fading in behind the singers,
// camera and HUD pulses on the bars, and strum arrows that sway and spin.
constexpr const char* kScriptHead = R"lua(-- Lumen's modchart.
local restZoom = 1
)lua";

constexpr const char* kScript = R"lua(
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
)lua";

// A soft warm glow: an ellipse whose alpha falls off from its middle.
std::unique_ptr<platform::BitmapData> glow(int32_t width, int32_t height) {
    auto bmd = std::make_unique<platform::BitmapData>(width, height, true, 0x00000000);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double a = std::clamp(1 - d, 0.0, 1.0);
            const auto alpha = static_cast<uint32_t>(std::lround(a * a * 255));
            if (alpha) bmd->setPixel32(x, y, (alpha << 24) | 0x00FFC870u);
        }
    }
    return bmd;
}

}  // namespace

void writeModchart(const fs::path& assets) {
    const fs::path dir = assets / "data" / content::songFolder(kModchartSong);
    // Where the song shows the loop in the world: its frame scaled about its middle.
    const int shownWidth = static_cast<int>(std::lround(kStageLoopWidth * kStageLoopScale));
    const int shownHeight = static_cast<int>(std::lround(kStageLoopHeight * kStageLoopScale));
    const int shownX = kStageLoopX + (kStageLoopWidth - shownWidth) / 2;
    const int shownY = kStageLoopY + (kStageLoopHeight - shownHeight) / 2;
    const std::string place =
        "local loopX, loopY = " + std::to_string(kStageLoopX) + ", " + std::to_string(kStageLoopY) + "\n" +
        "local flashX, flashY = " + std::to_string(shownX) + ", " + std::to_string(shownY) + "\n";
    saveText(std::string(kScriptHead) + place + kScript, dir / "modchart.lua");
    savePng(*glow(640, 360), dir / "lumenGlow.png");
    // That part of the house at the strike's brightest.
    const auto bright = halloweenFrame(1);
    platform::BitmapData flash(shownWidth, shownHeight, true, 0xFF000000);
    flash.copyPixels(*bright,
                     platform::Rectangle(shownX - kHouseX, shownY - kHouseY, shownWidth, shownHeight),
                     platform::Point(0, 0));
    savePng(flash, dir / "lumenFlash.png");
}

}  // namespace content_tool
