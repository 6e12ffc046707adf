/*
 * Draws a tooltip as a group of sprites and texts and places it beside a target object. refresh()
 * builds the parts and the arrow's anchor, set_anchor() derives that anchor and the outline again,
 * and show() lays everything out at the origin before moving the group to its target. Box and
 * outline pictures are looked up in FlxG::bitmap by a text key, so a look already drawn is reused.
 * The style must be set before the anchor, because the border size shifts the arrow, and the arrow
 * frame picked from the anchor decides the outline.
 */
#include "engine/addons/ui/FlxUITooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/TooltipLimits.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace flixel::addons::ui {

namespace {

int32_t trunc32(double v) {
    return platform::toInt32(v);
}

std::string hex8(util::FlxColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<uint32_t>(c));
    return buf;
}

std::string numberText(const std::optional<double>& n) {
    return n ? platform::formatFloat(*n) : "null";
}

// The border size as a whole number of pixels, 0 while unset; never wider than kMaxBorder, so
// the sizes built from it stay far from overflow and within a picture.
int32_t borderPixels(const TooltipStyleDef& s) {
    return TooltipStyleDef::isSet(s.borderSize)
               ? static_cast<int32_t>(std::min(*s.borderSize, kMaxTooltipBorder))
               : 0;
}

// Keeps the fraction and the sign, unlike borderPixels(): a border of -1 stays -1. Unset and NaN
// become 0, and NaN has to be caught first because clamp cannot order it.
double borderNumber(const TooltipStyleDef& s) {
    if (!s.borderSize || std::isnan(*s.borderSize)) return 0;
    return std::clamp(*s.borderSize, -kMaxTooltipBorder, kMaxTooltipBorder);
}

// A box side as a picture can take it.
int32_t boxSide(int32_t v) {
    return std::clamp(v, 1, platform::BitmapData::kMaxSide);
}

// A text with no text takes no room when the box sizes itself.
double extentX(const FlxUIText& t) {
    return t.text.empty() ? 0 : t.x + t.get_width();
}

double extentY(const FlxUIText& t) {
    return t.text.empty() ? 0 : t.y + t.get_height();
}

// Here side names the target's edge and flush the box edge laid on it. LEFT with RIGHT puts the
// box to the left of the target, as the default anchor does. A pairing that matches neither this
// test nor insideX() leaves the arrow unshifted on this axis.
bool outsideX(const AnchorPoint& p) {
    return (p.side == Anchor::LEFT && p.flush == Anchor::RIGHT) ||
           (p.side == Anchor::RIGHT && p.flush == Anchor::LEFT);
}

bool insideX(const AnchorPoint& p) {
    return (p.side == Anchor::LEFT && p.flush == Anchor::LEFT) ||
           (p.side == Anchor::RIGHT && p.flush == Anchor::RIGHT);
}

bool outsideY(const AnchorPoint& p) {
    return (p.side == Anchor::TOP && p.flush == Anchor::BOTTOM) ||
           (p.side == Anchor::BOTTOM && p.flush == Anchor::TOP);
}

bool insideY(const AnchorPoint& p) {
    return (p.side == Anchor::TOP && p.flush == Anchor::TOP) ||
           (p.side == Anchor::BOTTOM && p.flush == Anchor::BOTTOM);
}

}  // namespace

FlxUITooltip::FlxUITooltip(int32_t width, int32_t height, AnchorPtr anchor_, TooltipStyleDefPtr style_)
    : FlxUIGroup(0, 0) {
    if (!anchor_)
        anchor_ = std::make_shared<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::TOP);
    style_ = styleFix(std::move(style_), nullptr);
    refresh(width, height, "", "", std::move(anchor_), std::move(style_));
    // Comes after refresh() so that it reaches the members added there; an outline that show()
    // adds later gets its zero scroll factor on its own.
    setScrollFactor(0, 0);
}

void FlxUITooltip::refresh(int32_t width, int32_t height, const std::string& title_, const std::string& body_,
                           AnchorPtr anchor_, TooltipStyleDefPtr style_) {
    // Taken before anything is created, as these flags later decide which parts are new and still
    // have to join the group.
    const bool newBkg = !_bkg, newTitle = !_titleText, newBody = !_bodyText, newArrow = !_arrow;
    _requestedWidth = width;
    _requestedHeight = height;
    if (newBkg) _bkg = std::make_shared<FlxSprite>(0, 0);
    if (newArrow) _arrow = std::make_shared<FlxSprite>(0, 0);
    // A null style is the built-in look, as the constructor takes it.
    if (!style_) style_ = styleFix(nullptr, nullptr);
    TooltipStyleDef& s = *style_;
    if (newTitle) {
        _titleText = std::make_shared<FlxUIText>(0, 0, width);
        if (s.titleFormat) s.titleFormat->apply(nullptr, _titleText.get());
        if (s.titleBorder) s.titleBorder->apply(*_titleText);
    }
    if (newBody) {
        _bodyText = std::make_shared<FlxUIText>(0, 0, width);
        if (s.bodyFormat) s.bodyFormat->apply(nullptr, _bodyText.get());
        if (s.bodyBorder) s.bodyBorder->apply(*_bodyText);
    }
    _titleText->set_text(title_);
    _bodyText->set_text(body_);
    _arrow->set_color(s.background ? *s.background : util::FlxColor(0u));

    if (!s.arrow) s.arrow = DEFAULT_ARROW;
    graphics::FlxGraphicPtr arrowGraphic = FlxG::bitmap->add(*s.arrow);
    if (arrowGraphic && arrowGraphic->bitmap) {
        // The sheet holds square frames as high as the picture, with 0 to 3 pointing right, down,
        // left and up: a sheet 12 pixels high is cut into 12 by 12 frames.
        const int32_t side = arrowGraphic->bitmap->height();
        _arrow->loadGraphic(arrowGraphic, true, side, side);
        if (!_arrow->animation->getByName("right")) {
            _arrow->animation->add("right", animation::FlxAnimationController::Indices{0}, 0, false);
            _arrow->animation->add("down", animation::FlxAnimationController::Indices{1}, 0, false);
            _arrow->animation->add("left", animation::FlxAnimationController::Indices{2}, 0, false);
            _arrow->animation->add("up", animation::FlxAnimationController::Indices{3}, 0, false);
        }
    } else {
        TRACE("FlxUITooltip: arrow image \"" + *s.arrow + "\" could not be loaded, the tooltip has no arrow");
        // A one-pixel transparent sprite keeps _arrow usable for the layout code, while _noArrow
        // stops frames from being played, outlines from being stamped and show() from making the
        // arrow visible.
        _arrow->makeGraphic(1, 1, util::FlxColor(0u));
        _arrow->set_visible(false);
        _noArrow = true;
    }
    refreshBkg(width, height, s);
    style = style_;
    if (newArrow && TooltipStyleDef::isSet(s.borderSize) && *s.borderSize > 0) {
        _arrowBkg = std::make_shared<FlxSprite>();
        add(_arrowBkg);
    }
    anchor = std::move(anchor_);
    // Needs the style field set above for the border size, and must run before makeArrowBkg(),
    // which outlines the frame chosen here.
    _anchorArrow = getArrowAnchor(anchor, _anchorArrow);
    if (_arrowBkg) makeArrowBkg(_arrowBkg);
    if (newBkg) add(_bkg);
    if (newArrow) add(_arrow);
    if (newTitle) add(_titleText);
    if (newBody) add(_bodyText);
}

// Holds what the box picture depends on, and not paddings or fonts, which leave its pixels
// unchanged. A 100 by 50 box with background 0xFF202020 and neither border size nor border colour
// gives "100,50,0xFF202020,null,0x00000000".
std::string FlxUITooltip::getStyleKey(int32_t width, int32_t height, const TooltipStyleDef& s) {
    return platform::formatInt(width) + "," + platform::formatInt(height) + ",0x" +
           hex8(s.background ? *s.background : util::FlxColor(0u)) + "," + numberText(s.borderSize) + ",0x" +
           hex8(s.borderColor ? *s.borderColor : util::FlxColor(0u));
}

void FlxUITooltip::refreshBkg(int32_t width, int32_t height, const TooltipStyleDef& s) {
    // A box has at least one pixel each way: a bitmap cannot be empty.
    width = boxSide(width);
    // Dividing by the width keeps width times height within kMaxTooltipBoxPixels, so a very wide
    // box loses height, not width.
    height = std::min(boxSide(height), static_cast<int32_t>(kMaxTooltipBoxPixels / width));
    const std::string key = getStyleKey(width, height, s);
    if (!FlxG::bitmap->checkCache(key)) {
        const uint32_t background = s.background ? static_cast<uint32_t>(*s.background) : 0u;
        std::shared_ptr<platform::BitmapData> bitmap;
        if (TooltipStyleDef::isSet(s.borderSize) && *s.borderSize > 0) {
            const int32_t bi = borderPixels(s);
            const double b = std::min(*s.borderSize, kMaxTooltipBorder);
            bitmap = std::make_shared<platform::BitmapData>(
                width, height, false, s.borderColor ? static_cast<uint32_t>(*s.borderColor) : 0u);
            // The whole bitmap starts in the border colour and the background is painted inside
            // it: 100 by 50 with a border of 2 gets a 96 by 46 fill at (2, 2).
            bitmap->fillRect(platform::Rectangle(b, b, width - 2 * bi, height - 2 * bi), background);
        } else {
            bitmap = std::make_shared<platform::BitmapData>(width, height, false, background);
        }
        FlxG::bitmap->add(bitmap, true, key);
    }
    _bkg->loadGraphic(key);
}

std::shared_ptr<FlxSprite> FlxUITooltip::makeArrowBkg(std::shared_ptr<FlxSprite> sprite) {
    // A sprite destroyed before it is handed in (by name) has let its points go: it counts as none.
    if (!sprite || wasDestroyed(*sprite)) sprite = std::make_shared<FlxSprite>();
    // The style is a field a script may write null into: that is the built-in look.
    if (!style) style = styleFix(nullptr, nullptr);
    const TooltipStyleDef& s = *style;
    // The frame name goes into the key, because the outline of a right arrow does not fit a down
    // arrow.
    const std::string animName = (_arrow && _arrow->animation && _arrow->animation->get_curAnim())
                                     ? _arrow->animation->get_name()
                                     : "null";
    const std::string key =
        "arrowBkg:" +
        platform::formatInt(static_cast<int32_t>(s.background ? *s.background : util::FlxColor(0u))) + "," +
        numberText(s.borderSize) + "," +
        platform::formatInt(static_cast<int32_t>(s.borderColor ? *s.borderColor : util::FlxColor(0u))) + "," +
        animName;
    if (!FlxG::bitmap->checkCache(key)) {
        const double c = borderPixels(s);
        const int32_t w = boxSide(trunc32(std::min(_arrow->get_width() + c, 16384.0)));
        const int32_t h = boxSide(trunc32(std::min(c + _arrow->get_height(), 16384.0)));
        FlxG::bitmap->add(std::make_shared<platform::BitmapData>(w, h, true, 0x00000000u), false, key);
        // stamp() draws into the sprite's own picture, so the blank bitmap has to be loaded first.
        sprite->loadGraphic(key);
        if (!_noArrow) {
            const util::FlxColor tint = _arrow->color;
            _arrow->set_color(s.borderColor ? *s.borderColor : util::FlxColor(0u));
            const int32_t n = borderPixels(s);
            // Eight copies in the border colour surround the spot (n, n), which show() lines up
            // with the arrow itself. For n = 2 the copies go to 0, 2 and 4 on both axes, leaving
            // out (2, 2).
            const int32_t at[8][2] = {{0, 0},     {n, 0},     {2 * n, 0}, {0, n},
                                      {2 * n, n}, {0, 2 * n}, {n, 2 * n}, {2 * n, 2 * n}};
            for (const auto& p : at) sprite->stamp(*_arrow, p[0], p[1]);
            _arrow->set_color(tint);
        }
    }
    sprite->loadGraphic(key);
    return sprite;
}

// Turns the box's anchor into the arrow's anchor against the box, reusing r where one is passed,
// and plays the matching frame. A null anchor gives r back as it came. For a box off the target's
// corner with no r, the result is the box's own anchor, not a copy.
AnchorPtr FlxUITooltip::getArrowAnchor(const AnchorPtr& a, AnchorPtr r) {
    if (!a) return r;
    const int32_t n = style ? borderPixels(*style) : 0;
    const bool hOut = outsideX(*a->x), vOut = outsideY(*a->y);
    const bool hIn = insideX(*a->x), vIn = insideY(*a->y);
    auto play = [this](const char* name_) {
        if (_arrow && _arrow->animation && !_noArrow) _arrow->animation->play(name_);
    };
    // A box outside on both axes has no single edge to point from, so nothing is flipped and no
    // frame is played.
    if (!(hOut && vOut)) {
        if (hOut) {
            r = a->getFlipped(true, false, r);
            if (r->x->flush == Anchor::LEFT) {
                // Pulls the arrow over the box's border so that no border line runs between the
                // two; a border of 2 moves it 2 pixels left.
                r->x->offset -= n;
                play("right");
            } else if (r->x->flush == Anchor::RIGHT) {
                r->x->offset += n;
                play("left");
            }
        }
        if (vOut) {
            r = a->getFlipped(false, true, r);
            if (r->y->flush == Anchor::TOP) {
                r->y->offset -= n;
                play("down");
            } else if (r->y->flush == Anchor::BOTTOM) {
                r->y->offset += n;
                play("up");
            }
        }
    }
    // No earlier arrow anchor to adjust and no side to point from: start from the tooltip's own.
    if (!r && !hOut && !vOut) r = a->clone();
    // Along an aligned edge the arrow moves inward past the border instead: with the tops aligned
    // and a border of 2, a TOP flush adds 2 to y.
    if (!(hIn && vIn) && r) {
        if (hIn) {
            if (r->x->flush == Anchor::LEFT)
                r->x->offset += n;
            else if (r->x->flush == Anchor::RIGHT)
                r->x->offset -= n;
        }
        if (vIn) {
            if (r->y->flush == Anchor::TOP)
                r->y->offset += n;
            else if (r->y->flush == Anchor::BOTTOM)
                r->y->offset -= n;
        }
    }
    return r ? r : a;
}

// Does not move the box; it readies the arrow's anchor, frame and outline for the next show(), the
// frame first because the outline is made from it.
const AnchorPtr& FlxUITooltip::set_anchor(const AnchorPtr& value) {
    anchor = value;
    _anchorArrow = getArrowAnchor(anchor, _anchorArrow);
    // A destroyed tooltip keeps the anchor but has no pictures left to redraw.
    if (_arrowBkg && !wasDestroyed(*this)) makeArrowBkg(_arrowBkg);
    return anchor;
}

void FlxUITooltip::hide() {
    set_visible(false);
    set_active(false);
}

void FlxUITooltip::show(FlxObject& target, const std::string& title_, const std::string& body_,
                        bool autoSizeVertical, bool autoSizeHorizontal, bool showArrow) {
    if (!style) style = styleFix(nullptr, nullptr);
    TooltipStyleDef& s = *style;
    set_visible(true);
    set_active(true);
    // The last show moved the group to its target, so group and parts go back to 0 first, and the
    // positions set below count from there.
    set_x(0);
    set_y(0);
    _bkg->set_x(0);
    _bkg->set_y(0);
    _arrow->set_x(0);
    _arrow->set_y(0);
    if (_arrowBkg) {
        _arrowBkg->set_x(0);
        _arrowBkg->set_y(0);
    }
    const bool hadOutline = _arrowBkg != nullptr;
    _arrowBkg = makeArrowBkg(_arrowBkg);
    if (!hadOutline) {
        // An outline first needed now goes under the box like one made with the box.
        auto& members = get_members();
        auto at = std::find(members.begin(), members.end(), _bkg);
        insert(static_cast<int32_t>(at - members.begin()), _arrowBkg);
        _arrowBkg->scrollFactor->set(0, 0);
        if (autoBounds) calcBounds();
    }
    _arrow->set_color(s.background ? *s.background : util::FlxColor(0u));
    _arrowBkg->set_visible(showArrow && !_noArrow);
    _arrow->set_visible(showArrow && !_noArrow);

    // A width of 0 or less, such as the -1 the layout loader stores for a missing one, leaves the
    // text field's width untouched.
    if (TooltipStyleDef::isSet(s.titleWidth) && *s.titleWidth > 0) {
        _titleText->textField->set_width(*s.titleWidth);
        _titleText->set_width(trunc32(_titleText->textField->get_width()));
    }
    if (TooltipStyleDef::isSet(s.bodyWidth) && *s.bodyWidth > 0) {
        _bodyText->textField->set_width(*s.bodyWidth);
        _bodyText->set_width(trunc32(_bodyText->textField->get_width()));
    }
    if (s.titleFormat) s.titleFormat->apply(nullptr, _titleText.get());
    if (s.bodyFormat) s.bodyFormat->apply(nullptr, _bodyText.get());
    if (s.titleBorder) s.titleBorder->apply(*_titleText);
    if (s.bodyBorder) s.bodyBorder->apply(*_bodyText);
    _titleText->set_text(title_);
    _bodyText->set_text(body_);
    _titleText->update(0);
    _bodyText->update(0);

    // The body is stacked below the title: a title text height of 14 makes h 18, and y offsets of
    // 3 for the title and 2 for the body put the body at 18 + 3 + 2 = 23.
    const int32_t h = trunc32(_titleText->textField->get_textHeight() + 4);
    if (s.titleOffset) {
        _titleText->set_x(trunc32(s.titleOffset->get_x()));
        _titleText->set_y(trunc32(s.titleOffset->get_y()));
    }
    if (s.bodyOffset) {
        _bodyText->set_x(trunc32(s.bodyOffset->get_x()));
        _bodyText->set_y(trunc32(h + _titleText->y + s.bodyOffset->get_y()));
    }

    // Without auto-sizing the box keeps the size it was asked for; the paddings are added to that
    // each time, not to the padded size of the last show.
    int32_t w = _requestedWidth;
    int32_t v = _requestedHeight;
    // The text reaching furthest decides: a title ending at 80 and a body ending at 120 give 120,
    // and paddings of 5 on both sides make W 130.
    if (autoSizeHorizontal) w = trunc32(std::max(extentX(*_titleText), extentX(*_bodyText)));
    if (autoSizeVertical) {
        v = trunc32(std::max(extentY(*_titleText), extentY(*_bodyText)));
        v = trunc32(std::max<double>(v, _arrowBkg->get_height()));
    }
    for (auto* p : {&s.leftPadding, &s.rightPadding, &s.topPadding, &s.bottomPadding})
        if (!*p) *p = 0;
    const double left = *s.leftPadding, right = *s.rightPadding, top = *s.topPadding,
                 bottom = *s.bottomPadding;
    const int32_t W = trunc32(w + (left + right));
    const int32_t H = trunc32(v + (top + bottom));
    refreshBkg(W, H, s);

    // The box anchor's offset is worked into the arrow's anchor for this one call, then the old
    // offsets return as whole numbers; otherwise they would drift from show to show.
    if (_anchorArrow && anchor) {
        Anchor& a = *_anchorArrow;
        const int32_t ox = trunc32(a.x->offset), oy = trunc32(a.y->offset);
        a.x->offset = trunc32(a.x->offset - anchor->x->offset);
        a.y->offset = trunc32(a.y->offset + anchor->y->offset);
        a.anchorThing(*_arrow, *_bkg);
        a.x->offset = ox;
        a.y->offset = oy;
    }
    // An arrow sticking out to the left has a negative position. At -8, box and texts move 8 to
    // the right and the arrow goes to 0, so nothing lies left of the group's origin.
    if (_arrow->x < 0) {
        const int32_t d = trunc32(std::fabs(_arrow->x));
        _bkg->set_x(_bkg->x + d);
        _titleText->set_x(_titleText->x + d);
        _bodyText->set_x(_bodyText->x + d);
        _arrow->set_x(0);
    }
    if (_arrow->y < 0) {
        const int32_t d = trunc32(std::fabs(_arrow->y));
        _bkg->set_y(_bkg->y + d);
        _titleText->set_y(_titleText->y + d);
        _bodyText->set_y(_bodyText->y + d);
        _arrow->set_y(0);
    }
    // A lone title is centred in the space between the paddings: H 50, paddings of 4 and 4 and h
    // 18 move it down by (50 - 8 - 18) / 2 = 12.
    if (!_titleText->text.empty() && _bodyText->text.empty()) {
        const int32_t p = trunc32(top + bottom);
        _titleText->set_y(_titleText->y + trunc32((H - p - h) * 0.5));
    }
    _titleText->set_x(_titleText->x + left);
    _bodyText->set_x(_bodyText->x + left);
    _titleText->set_y(_titleText->y + top);
    _bodyText->set_y(_bodyText->y + top);
    for (FlxUIText* t : {_titleText.get(), _bodyText.get()})
        if (t->text.empty()) {
            t->set_x(_bkg->x);
            t->set_y(_bkg->y);
            t->set_width(_bkg->get_width());
        }

    if (anchor) anchor->anchorThing(*this, target);
    set_x(trunc32(x));
    set_y(trunc32(y));
    const double b = borderNumber(s);
    // The outline is set off up and left by the border, so that the gap in its stamps falls under
    // the arrow: arrow x 40 and border 2 give 38.
    _arrowBkg->set_x(trunc32(_arrow->x - b));
    _arrowBkg->set_y(trunc32(_arrow->y - b));
    _titleText->set_x(trunc32(_titleText->x));
    _bodyText->set_x(trunc32(_bodyText->x));
    for (FlxSprite* m : {_bkg.get(), _arrowBkg.get(), _arrow.get()}) {
        m->set_x(trunc32(m->x));
        m->set_y(trunc32(m->y));
    }
}

// Hidden arrows and outlines still count, since visibility is not tested. With nothing but texts
// in the group, lo and hi keep their infinities and the result is 0.
double FlxUITooltip::get_height() const {
    if (get_length() == 0) return 0;
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
    for (const auto& m : const_cast<FlxUITooltip*>(this)->get_members()) {
        if (!m || dynamic_cast<const text::FlxText*>(m.get())) continue;
        lo = std::min(lo, m->y);
        hi = std::max(hi, m->y + m->get_height());
    }
    return hi < lo ? 0 : hi - lo;
}

}  // namespace flixel::addons::ui
