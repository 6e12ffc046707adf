// The UI library's own pictures, all drawn here: button faces (stacked state frames cut by the
// nine-slice grids the widgets use), panel chromes, boxes, check and radio marks, stepper and
// drop-down marks, list arrows, the tooltip arrow, a swatch and two pointing-hand cursors; and its
// three small layout documents.

#include "tools/images/UiLibraryPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/display/BitmapData.h"
#include "tools/common/Polygon.h"

namespace tools {

namespace {

using Bitmap = platform::BitmapData;
using BitmapPtr = std::shared_ptr<Bitmap>;

// One palette for every picture, so widgets look alike.
constexpr uint32_t kOutline = 0xFF2E3440u;
constexpr uint32_t kFace = 0xFFD6DBE4u;
constexpr uint32_t kFaceOver = 0xFFE8EEF8u;
constexpr uint32_t kFaceDown = 0xFFAEB5C2u;
constexpr uint32_t kLight = 0xFFF7F9FCu;
constexpr uint32_t kShade = 0xFF9098A8u;
constexpr uint32_t kAccent = 0xFF3D7BD9u;
constexpr uint32_t kAccentLight = 0xFF7FA9EBu;
constexpr uint32_t kInk = 0xFF242A33u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

void fillPoly(Bitmap& bmd, const Poly& p, uint32_t color, int ox = 0, int oy = 0, int w = -1, int h = -1) {
    if (w < 0) w = bmd.width();
    if (h < 0) h = bmd.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(p, x + 0.5, y + 0.5)) bmd.setPixel32(ox + x, oy + y, color);
}

void fillRect(Bitmap& bmd, int x, int y, int w, int h, uint32_t color) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) bmd.setPixel32(i, j, color);
}

// A bevelled face inside (ox, oy, w, h): outline with cut corners, a light line along the top and
// left inside it, a shade along the bottom and right (swapped when sunk), flat face between.
void bevel(Bitmap& bmd, int ox, int oy, int w, int h, uint32_t face, bool sunk, bool openBottom = false) {
    const uint32_t topLeft = sunk ? kShade : kLight, bottomRight = sunk ? kLight : kShade;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edgeX = x == 0 || x == w - 1, edgeY = y == 0 || (y == h - 1 && !openBottom);
            if (edgeX && (y == 0 || (y == h - 1 && !openBottom))) continue;  // rounded corner
            uint32_t c = face;
            if (edgeX || edgeY)
                c = kOutline;
            else if (y == 1 || x == 1)
                c = topLeft;
            else if ((y == h - 2 && !openBottom) || x == w - 2)
                c = bottomRight;
            bmd.setPixel32(ox + x, oy + y, c);
        }
}

// Frames stacked top to bottom, each drawn by `frame` at its own origin.
BitmapPtr stack(int w, int h, int count, const std::function<void(Bitmap&, int oy, int index)>& frame) {
    auto bmd = std::make_shared<Bitmap>(w, h * count, true, 0);
    for (int i = 0; i < count; ++i) frame(*bmd, i * h, i);
    return bmd;
}

// Normal, highlight and pressed faces; toggled faces carry an accent line under the top edge.
void buttonFace(Bitmap& bmd, int oy, int w, int h, int state, bool toggled) {
    const uint32_t faces[] = {kFace, kFaceOver, kFaceDown};
    bevel(bmd, 0, oy, w, h, faces[state % 3], state % 3 == 2);
    if (toggled) fillRect(bmd, 2, oy + 2, w - 4, 2, state % 3 == 1 ? kAccentLight : kAccent);
}

BitmapPtr button() {
    return stack(17, 17, 3, [](Bitmap& b, int oy, int i) { buttonFace(b, oy, 17, 17, i, false); });
}

BitmapPtr buttonToggle() {
    return stack(17, 17, 6, [](Bitmap& b, int oy, int i) { buttonFace(b, oy, 17, 17, i, i >= 3); });
}

BitmapPtr buttonThin() {
    return stack(18, 18, 3, [](Bitmap& b, int oy, int i) { buttonFace(b, oy, 18, 18, i, false); });
}

// A tab has no bottom edge, so it joins the panel below it.
BitmapPtr tab(uint32_t face) {
    auto bmd = std::make_shared<Bitmap>(17, 17, true, 0);
    bevel(*bmd, 0, 0, 17, 17, face, false, true);
    return bmd;
}

BitmapPtr chrome(uint32_t face, bool sunk) {
    auto bmd = std::make_shared<Bitmap>(11, 11, true, 0);
    bevel(*bmd, 0, 0, 11, 11, face, sunk);
    return bmd;
}

BitmapPtr chromeFlat() {
    auto bmd = std::make_shared<Bitmap>(11, 11, true, 0);
    fillRect(*bmd, 0, 0, 11, 11, kOutline);
    fillRect(*bmd, 1, 1, 9, 9, kFace);
    return bmd;
}

// A white field in a one-pixel frame (drop-down header and list).
BitmapPtr box() {
    auto bmd = std::make_shared<Bitmap>(15, 15, true, 0);
    fillRect(*bmd, 0, 0, 15, 15, kOutline);
    fillRect(*bmd, 1, 1, 13, 13, kWhite);
    return bmd;
}

BitmapPtr hilight() {
    auto bmd = std::make_shared<Bitmap>(4, 4, true, 0);
    fillRect(*bmd, 0, 0, 4, 4, kAccent);
    fillRect(*bmd, 1, 1, 2, 2, 0xFF9CC0F2u);
    return bmd;
}

BitmapPtr invis() {
    return std::make_shared<Bitmap>(4, 4, true, 0);
}

// The box and its mark share their top-left corner, so both are 16 x 16.
BitmapPtr checkBox() {
    auto bmd = std::make_shared<Bitmap>(16, 16, true, 0);
    fillRect(*bmd, 1, 1, 14, 14, kOutline);
    fillRect(*bmd, 2, 2, 12, 12, kWhite);
    fillRect(*bmd, 2, 2, 12, 1, kShade);
    return bmd;
}

BitmapPtr checkMark() {
    auto bmd = std::make_shared<Bitmap>(16, 16, true, 0);
    fillPoly(*bmd, {{3.5, 8}, {6.5, 11}, {12.5, 4}, {13.5, 5.5}, {6.5, 13.5}, {2.5, 9.5}}, kAccent);
    return bmd;
}

BitmapPtr disc(double radius, uint32_t color, uint32_t rim, double rimWidth) {
    auto bmd = std::make_shared<Bitmap>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
            if (d <= radius - rimWidth)
                bmd->setPixel32(x, y, color);
            else if (d <= radius)
                bmd->setPixel32(x, y, rim);
        }
    return bmd;
}

BitmapPtr radio() {
    return disc(7, kWhite, kOutline, 1.2);
}
BitmapPtr radioDot() {
    return disc(3.5, kAccent, kAccent, 0);
}

BitmapPtr plusMark() {
    auto bmd = std::make_shared<Bitmap>(10, 10, true, 0);
    fillRect(*bmd, 1, 4, 8, 2, kInk);
    fillRect(*bmd, 4, 1, 2, 8, kInk);
    return bmd;
}

BitmapPtr minusMark() {
    auto bmd = std::make_shared<Bitmap>(10, 10, true, 0);
    fillRect(*bmd, 1, 4, 8, 2, kInk);
    return bmd;
}

BitmapPtr dropdownMark() {
    auto bmd = std::make_shared<Bitmap>(10, 10, true, 0);
    fillPoly(*bmd, {{1, 3}, {9, 3}, {5, 8}}, kInk);
    return bmd;
}

BitmapPtr swatch() {
    auto bmd = std::make_shared<Bitmap>(16, 16, true, 0);
    fillRect(*bmd, 0, 0, 16, 16, kOutline);
    fillRect(*bmd, 1, 1, 14, 14, kWhite);
    return bmd;
}

// A triangle in a frame of `size`, pointing along (dx, dy).
void arrow(Bitmap& bmd, int ox, int oy, int size, double dx, double dy, double reach, uint32_t color) {
    const double c = size / 2.0, back = reach * 0.6, half = reach * 0.8;
    const Poly tri = {{c + dx * reach, c + dy * reach},
                      {c - dx * back - dy * half, c - dy * back + dx * half},
                      {c - dx * back + dy * half, c - dy * back - dx * half}};
    fillPoly(bmd, tri, color, ox, oy, size, size);
}

// Button faces with an arrow on them: normal, highlight and pressed.
BitmapPtr buttonArrow(double dx, double dy) {
    return stack(18, 18, 3, [dx, dy](Bitmap& b, int oy, int i) {
        buttonFace(b, oy, 18, 18, i, false);
        arrow(b, 0, oy + (i == 2 ? 1 : 0), 18, dx, dy, 5, kInk);
    });
}

// Four 8 x 8 frames side by side: right, down, left, up.
BitmapPtr tooltipArrow() {
    auto bmd = std::make_shared<Bitmap>(32, 8, true, 0);
    const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) arrow(*bmd, i * 8, 0, 8, dirs[i][0], dirs[i][1], 3.6, kOutline);
    return bmd;
}

// A hand pointing up: the index finger, the folded fingers and the thumb, outlined.
BitmapPtr finger(int size) {
    const double s = size / 32.0;
    auto scaled = [s](Poly p) {
        for (auto& [x, y] : p) x *= s, y *= s;
        return p;
    };
    const Poly hand = scaled({{9, 2},
                              {13, 2},
                              {14, 4},
                              {14, 13},
                              {17, 12},
                              {20, 13},
                              {23, 13},
                              {26, 15},
                              {28, 17},
                              {28, 24},
                              {25, 30},
                              {12, 30},
                              {6, 22},
                              {3, 18},
                              {4, 15},
                              {7, 16},
                              {9, 19},
                              {9, 4}});
    const Poly inner = scaled({{10.5, 3.5},
                               {12.5, 3.5},
                               {12.5, 15},
                               {17, 14},
                               {20, 14.5},
                               {23, 14.5},
                               {26.5, 17},
                               {26.5, 23.5},
                               {24, 28.5},
                               {13, 28.5},
                               {7.5, 21.5},
                               {5, 18},
                               {5.5, 16.5},
                               {7, 17.5},
                               {10.5, 22}});
    auto bmd = std::make_shared<Bitmap>(size, size, true, 0);
    fillPoly(*bmd, hand, kInk);
    fillPoly(*bmd, inner, kWhite);
    return bmd;
}

std::vector<uint8_t> text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Definitions other layouts can refer to, with the library's default images and grids.
const char* kDefaults = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
	<definition name="chrome" src="flixel/flixel-ui/img/chrome.png" slice9="4,4,7,7"/>
	<definition name="chrome_light" src="flixel/flixel-ui/img/chrome_light.png" slice9="4,4,7,7"/>
	<definition name="chrome_inset" src="flixel/flixel-ui/img/chrome_inset.png" slice9="4,4,7,7"/>
	<definition name="box" src="flixel/flixel-ui/img/box.png" slice9="1,1,14,14"/>
	<definition name="text" size="8" color="0x242A33"/>
	<definition name="button" width="80" height="20">
		<text size="8" color="0x242A33" align="center"/>
	</definition>
</data>
)";

// A centred panel with a title, a message and two buttons.
const char* kPopup = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
	<chrome id="back" src="flixel/flixel-ui/img/chrome.png" slice9="4,4,7,7" width="320" height="160" x="0" y="0" center_x="true" center_y="true"/>
	<text id="title" text="$POPUP_TITLE_DEFAULT" size="10" color="0x242A33" width="300" align="center" x="10" y="10">
		<anchor x="back.left" y="back.top" x-flush="left" y-flush="top"/>
	</text>
	<text id="body" text="$POPUP_BODY_DEFAULT" size="8" color="0x242A33" width="300" align="center" x="10" y="40">
		<anchor x="back.left" y="back.top" x-flush="left" y-flush="top"/>
	</text>
	<button id="btn0" label="$POPUP_YES" width="80" height="20" x="70" y="125">
		<anchor x="back.left" y="back.top" x-flush="left" y-flush="top"/>
		<param type="int" value="0"/>
	</button>
	<button id="btn1" label="$POPUP_NO" width="80" height="20" x="170" y="125">
		<anchor x="back.left" y="back.top" x-flush="left" y-flush="top"/>
		<param type="int" value="1"/>
	</button>
</data>
)";

// A plain loading screen: a message over a progress bar.
const char* kLoadingScreen = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
	<chrome id="back" src="flixel/flixel-ui/img/chrome_flat.png" slice9="4,4,7,7" width="100%" height="100%" x="0" y="0"/>
	<text id="loading" text="Loading..." size="16" color="0x242A33" width="400" align="center" center_x="true" y="45%"/>
	<bar id="progress" width="400" height="12" center_x="true" y="55%" filled_color="0xFF3D7BD9" empty_color="0xFF9098A8" border_color="0xFF2E3440"/>
</data>
)";

}  // namespace

std::vector<UiLibraryFile> uiLibraryFiles() {
    const std::string img = "flixel/flixel-ui/img/", xml = "flixel/flixel-ui/xml/";
    const std::pair<const char*, BitmapPtr> pictures[] = {
        {"button.png", button()},
        {"button_toggle.png", buttonToggle()},
        {"button_thin.png", buttonThin()},
        {"button_arrow_down.png", buttonArrow(0, 1)},
        {"button_arrow_left.png", buttonArrow(-1, 0)},
        {"button_arrow_right.png", buttonArrow(1, 0)},
        {"button_arrow_up.png", buttonArrow(0, -1)},
        {"tab.png", tab(kFace)},
        {"tab_back.png", tab(kFaceDown)},
        {"chrome.png", chrome(kFace, false)},
        {"chrome_light.png", chrome(kFaceOver, false)},
        {"chrome_flat.png", chromeFlat()},
        {"chrome_inset.png", chrome(kFace, true)},
        {"box.png", box()},
        {"hilight.png", hilight()},
        {"invis.png", invis()},
        {"check_box.png", checkBox()},
        {"check_mark.png", checkMark()},
        {"radio.png", radio()},
        {"radio_dot.png", radioDot()},
        {"plus_mark.png", plusMark()},
        {"minus_mark.png", minusMark()},
        {"dropdown_mark.png", dropdownMark()},
        {"swatch.png", swatch()},
        {"tooltip_arrow.png", tooltipArrow()},
        {"finger_big.png", finger(32)},
        {"finger_small.png", finger(16)},
    };
    std::vector<UiLibraryFile> files;
    for (const auto& [name, bmd] : pictures) files.push_back({img + name, bmd->encodePng()});
    files.push_back({xml + "defaults.xml", text(kDefaults)});
    files.push_back({xml + "default_popup.xml", text(kPopup)});
    files.push_back({xml + "default_loading_screen.xml", text(kLoadingScreen)});
    return files;
}

}  // namespace tools
