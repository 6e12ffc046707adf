/*
 * Declares a class used purely as a named group of constants, so callers refer to default
 * pictures, grids and layouts without spelling out paths. The string values are defined in the
 * matching source file and need a rebuild of that file alone when they change.
 */
#pragma once

#include <cstdint>
#include <string>

namespace flixel::addons::ui {

// The UI library's own default images, nine-slice grids and layout documents.
class FlxUIAssets {
public:
    // There is nothing to hold per object, so creating one is a compile error.
    FlxUIAssets() = delete;

    static const std::string IMG_BUTTON;
    static const std::string IMG_BUTTON_ARROW_DOWN;
    static const std::string IMG_BUTTON_ARROW_LEFT;
    static const std::string IMG_BUTTON_ARROW_RIGHT;
    static const std::string IMG_BUTTON_ARROW_UP;
    static const std::string IMG_BUTTON_THIN;
    static const std::string IMG_BUTTON_TOGGLE;
    // The one value fixed at compile time, so it can be used in constant expressions; the strings
    // around it exist only once start-up initialisation has run.
    static constexpr int32_t IMG_BUTTON_SIZE = 18;
    static const std::string IMG_CHECK_MARK;
    static const std::string IMG_CHECK_BOX;
    static const std::string IMG_CHROME;
    static const std::string IMG_CHROME_LIGHT;
    static const std::string IMG_CHROME_FLAT;
    static const std::string IMG_CHROME_INSET;
    static const std::string IMG_RADIO;
    static const std::string IMG_RADIO_DOT;
    static const std::string IMG_TAB;
    static const std::string IMG_TAB_BACK;
    static const std::string IMG_BOX;
    static const std::string IMG_DROPDOWN;
    static const std::string IMG_PLUS;
    static const std::string IMG_MINUS;
    static const std::string IMG_HILIGHT;
    static const std::string IMG_INVIS;
    static const std::string IMG_SWATCH;
    static const std::string IMG_TOOLTIP_ARROW;
    static const std::string IMG_FINGER_SMALL;
    static const std::string IMG_FINGER_BIG;
    static const std::string SLICE9_BUTTON;
    static const std::string SLICE9_BUTTON_THIN;
    static const std::string SLICE9_BUTTON_TOGGLE;
    static const std::string SLICE9_TAB;
    static const std::string XML_DEFAULTS_ID;
    static const std::string XML_DEFAULT_POPUP_ID;
    static const std::string XML_DEFAULT_LOADING_SCREEN_ID;
};

}  // namespace flixel::addons::ui
