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
    const std::string place =
        "local loopX, loopY = " + std::to_string(kStageLoopX) + ", " + std::to_string(kStageLoopY) + "\n";
    saveText(std::string(kScriptHead) + place + kScript, dir / "modchart.lua");
    savePng(*glow(640, 360), dir / "lumenGlow.png");
}

}  // namespace content_tool
