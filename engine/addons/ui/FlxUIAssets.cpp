/*
 * Gives the asset constants their values: image paths and layout document ids built from two
 * folder prefixes, plus nine-slice grids written as text. The strings are built at program start
 * in the order they stand here.
 */
#include "engine/addons/ui/FlxUIAssets.h"

namespace flixel::addons::ui {

namespace {
// Both prefixes must stay above the constants that use them, since objects in one source file are
// initialised from top to bottom. Initialisers in other source files have no such guarantee and
// should not read these constants.
const std::string kImg = "flixel/flixel-ui/img/";
const std::string kXml = "flixel/flixel-ui/xml/";
}  // namespace

const std::string FlxUIAssets::IMG_BUTTON = kImg + "button.png";
const std::string FlxUIAssets::IMG_BUTTON_ARROW_DOWN = kImg + "button_arrow_down.png";
const std::string FlxUIAssets::IMG_BUTTON_ARROW_LEFT = kImg + "button_arrow_left.png";
const std::string FlxUIAssets::IMG_BUTTON_ARROW_RIGHT = kImg + "button_arrow_right.png";
const std::string FlxUIAssets::IMG_BUTTON_ARROW_UP = kImg + "button_arrow_up.png";
const std::string FlxUIAssets::IMG_BUTTON_THIN = kImg + "button_thin.png";
const std::string FlxUIAssets::IMG_BUTTON_TOGGLE = kImg + "button_toggle.png";
const std::string FlxUIAssets::IMG_CHECK_MARK = kImg + "check_mark.png";
const std::string FlxUIAssets::IMG_CHECK_BOX = kImg + "check_box.png";
// The nine-slice sprite falls back to this picture when it is given a null graphic.
const std::string FlxUIAssets::IMG_CHROME = kImg + "chrome.png";
const std::string FlxUIAssets::IMG_CHROME_LIGHT = kImg + "chrome_light.png";
const std::string FlxUIAssets::IMG_CHROME_FLAT = kImg + "chrome_flat.png";
const std::string FlxUIAssets::IMG_CHROME_INSET = kImg + "chrome_inset.png";
const std::string FlxUIAssets::IMG_RADIO = kImg + "radio.png";
const std::string FlxUIAssets::IMG_RADIO_DOT = kImg + "radio_dot.png";
const std::string FlxUIAssets::IMG_TAB = kImg + "tab.png";
const std::string FlxUIAssets::IMG_TAB_BACK = kImg + "tab_back.png";
const std::string FlxUIAssets::IMG_BOX = kImg + "box.png";
const std::string FlxUIAssets::IMG_DROPDOWN = kImg + "dropdown_mark.png";
const std::string FlxUIAssets::IMG_PLUS = kImg + "plus_mark.png";
const std::string FlxUIAssets::IMG_MINUS = kImg + "minus_mark.png";
const std::string FlxUIAssets::IMG_HILIGHT = kImg + "hilight.png";
const std::string FlxUIAssets::IMG_INVIS = kImg + "invis.png";
const std::string FlxUIAssets::IMG_SWATCH = kImg + "swatch.png";
const std::string FlxUIAssets::IMG_TOOLTIP_ARROW = kImg + "tooltip_arrow.png";
const std::string FlxUIAssets::IMG_FINGER_SMALL = kImg + "finger_small.png";
const std::string FlxUIAssets::IMG_FINGER_BIG = kImg + "finger_big.png";
// Two grid lines across and down as x1,y1,x2,y2, in the form getRectIntsFromString takes apart.
// This one keeps 6 pixels on the left and top and leaves a middle of 11 - 6 = 5 pixels.
const std::string FlxUIAssets::SLICE9_BUTTON = "6,6,11,11";
// Thinner borders: 2 pixels on the left and top, and a middle of 13.
const std::string FlxUIAssets::SLICE9_BUTTON_THIN = "2,2,15,15";
const std::string FlxUIAssets::SLICE9_BUTTON_TOGGLE = "6,6,11,11";
const std::string FlxUIAssets::SLICE9_TAB = "6,6,11,11";
// The layout ids carry no file extension, unlike the image paths.
const std::string FlxUIAssets::XML_DEFAULTS_ID = kXml + "defaults";
const std::string FlxUIAssets::XML_DEFAULT_POPUP_ID = kXml + "default_popup";
const std::string FlxUIAssets::XML_DEFAULT_LOADING_SCREEN_ID = kXml + "default_loading_screen";

}  // namespace flixel::addons::ui
