/*
 * Builds one background sprite by loading, tinting, enlarging and then centring it.
 */
#include "widgets/MenuBackground.h"

#include "content/Paths.h"
#include "engine/core/FlxSprite.h"
#include "engine/util/FlxColor.h"

std::shared_ptr<flixel::FlxSprite> makeMenuBackground(const std::string& image,
                                                      std::optional<uint32_t> tint) {
    auto bg = std::make_shared<flixel::FlxSprite>(0, 0);
    bg->loadGraphic(Paths::image(image));
    if (tint) bg->set_color(flixel::util::FlxColor(*tint));
    bg->setGraphicSize(static_cast<int32_t>(bg->get_width() * 1.1));
    // Centring uses the hitbox size, so the scaled size must be taken over first: 1280 px becomes
    // 1408, which centres at x -64 on a 1280 px screen.
    bg->updateHitbox();
    bg->screenCenter();
    bg->set_antialiasing(true);
    return bg;
}
