/*
 * Rotates and scales one selected sprite by dragging markers at the corners of its outline.
 * activate picks the target and turns off the host's own selection marks, and deactivate turns
 * them on again. Each update refreshes the pointer, the target's area and the markers, in that
 * order, then tests for a press and carries on a running action; draw paints the markers where
 * update left them. Area, markers and _mouseCursor are relative to the view, that is, world
 * coordinates less the camera's scroll.
 */
#include "engine/debug/interaction/tools/Transform.h"

#include <cmath>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/ToolImages.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/Number.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"

namespace flixel::system::debug::interaction::tools {

namespace {
constexpr uint32_t LINE_COLOR = 0xFFFF00FF;

// Without a camera or a scroll point the offset is 0, and view and world coordinates are the same.
double scrollX() {
    return FlxG::camera && FlxG::camera->scroll ? FlxG::camera->scroll->get_x() : 0;
}
double scrollY() {
    return FlxG::camera && FlxG::camera->scroll ? FlxG::camera->scroll->get_y() : 0;
}

// The action's points and the target's area are fields a script may write null into: each is
// made again, as the constructor makes it, before the tool uses it.
void keepParts(Transform& tool) {
    if (!tool._actionTargetStartScale) tool._actionTargetStartScale = math::FlxPoint::make();
    if (!tool._actionStartPoint) tool._actionStartPoint = math::FlxPoint::make();
    if (!tool._actionScaleDirection) tool._actionScaleDirection = math::FlxPoint::make();
    if (!tool._targetArea) tool._targetArea = std::make_shared<math::FlxRect>();
    if (!tool._mouseCursor) tool._mouseCursor = math::FlxPoint::make();
}
}  // namespace

Transform::Transform()
    : _actionTargetStartScale(math::FlxPoint::make()),
      _actionStartPoint(math::FlxPoint::make()),
      _actionScaleDirection(math::FlxPoint::make()),
      _targetArea(std::make_shared<math::FlxRect>()),
      _mouseCursor(math::FlxPoint::make()) {
    // Made with the tool, so that one made on its own (by name) never meets a null marker.
    for (auto& marker : _markers) marker = math::FlxPoint::make(0, 0);
}

// The signal is bound to this object, so the binding must go before the object does. _listening is
// false if init never ran or destroy has already removed it.
Transform::~Transform() {
    if (_listening && FlxG::signals) FlxG::signals->preStateSwitch.remove(this, &Transform::forgetTarget);
}

Tool& Transform::init(Interaction& brain) {
    Tool::init(brain);
    _name = "Transform";
    setButton(std::make_shared<GraphicTransformTool>());
    setCursor(std::make_shared<GraphicTransformCursorDefault>());
    brain.registerCustomCursor("transformRotate", std::make_shared<GraphicTransformCursorRotate>());
    brain.registerCustomCursor("transformScaleX", std::make_shared<GraphicTransformCursorScaleX>());
    brain.registerCustomCursor("transformScaleY", std::make_shared<GraphicTransformCursorScaleY>());
    brain.registerCustomCursor("transformScaleXY", std::make_shared<GraphicTransformCursorScaleXY>());
    _tooltip = Tooltip::add(nullptr, "");
    if (_tooltip) _tooltip->textField->set_wordWrap(false);
    // Runs after the tooltip is made, because it also hides it.
    stopAction();
    FlxG::signals->preStateSwitch.add(this, &Transform::forgetTarget);
    _listening = true;
    return *this;
}

void Transform::destroy() {
    Tool::destroy();
    if (_listening && FlxG::signals) FlxG::signals->preStateSwitch.remove(this, &Transform::forgetTarget);
    _listening = false;
    // Drops the tool's hold on the sprite, so that a finished tool does not keep it alive.
    _target = nullptr;
}

void Transform::update() {
    if (!isActive() || !_target || !_brain->flixelPointer) return;
    keepParts(*this);
    _mouseCursor->set_x(_brain->flixelPointer->get_x() - scrollX());
    _mouseCursor->set_y(_brain->flixelPointer->get_y() - scrollY());
    updateTargetArea();
    updateMarkersPosition();
    // A press found here starts the action, and updateAction then runs in the same update. On
    // release the last movement is applied before the action stops.
    handleInteractionsWithMarkersUI();
    if (_actionHappening) {
        updateAction();
        if (_brain->pointerJustReleased) stopAction();
    }
}

void Transform::updateTargetArea() {
    keepParts(*this);
    if (!_target) {
        _targetArea->set(0, 0, 0, 0);
        return;
    }
    _targetArea->set(_target->x - scrollX(), _target->y - scrollY(), _target->get_width(),
                     _target->get_height());
}

// The corners go clockwise from the top left: 0, 1, 2, 3. With x 100, width 40 and padding p, the
// left edge is 100 - p and the right edge 140 + p. They are set afresh, unrotated, each time, so
// the rotation below never builds up.
void Transform::updateMarkersPosition() {
    keepParts(*this);
    const double left = _targetArea->x - OUTLINE_PADDING;
    const double top = _targetArea->y - OUTLINE_PADDING;
    const double w = _targetArea->width + OUTLINE_PADDING * 2;
    const double h = _targetArea->height + OUTLINE_PADDING * 2;
    _markers[0]->set(left, top);
    _markers[1]->set(left + w, top);
    _markers[2]->set(left + w, top + h);
    _markers[3]->set(left, top + h);
    if (_target && _target->angle != 0) updateMarkersRotation(w, h);
}

void Transform::updateMarkersRotation(double w, double h) {
    if (!_target) return;
    const double a = _target->angle * M_PI / 180;
    // The centre is worked out before the loop, since the loop moves marker 0. At 90 degrees the
    // sine is about 1 and the cosine about 0, so an offset of (-10, -5) becomes (5, -10): the top
    // left corner turns clockwise to the top right, as y grows downwards.
    const double cx = _markers[0]->get_x() + w * 0.5;
    const double cy = _markers[0]->get_y() + h * 0.5;
    const double s = math::FlxMath::fastSin(a);
    const double k = math::FlxMath::fastCos(a);
    for (auto& m : _markers) {
        const double dx = m->get_x() - cx;
        const double dy = m->get_y() - cy;
        m->set(cx + dx * k - dy * s, cy + dx * s + dy * k);
    }
}

void Transform::handleInteractionsWithMarkersUI() {
    // During a drag the hover test is skipped, so the cursor keeps its shape even when the pointer
    // leaves the marker.
    if (_actionHappening) return;
    keepParts(*this);
    // Starts as the empty name, which means no marker is in reach and leads to the tool's own
    // cursor below.
    const std::string* cursorName = &getCursorNameByMarker(-1);
    for (int32_t i = 0; i < static_cast<int32_t>(_markers.size()); ++i) {
        const math::FlxPoint& m = *_markers[static_cast<size_t>(i)];
        const double distance =
            std::hypot(m.get_x() - _mouseCursor->get_x(), m.get_y() - _mouseCursor->get_y());
        if (distance > MARKER_REACH) continue;
        cursorName = &getCursorNameByMarker(i);
        if (_brain && _brain->pointerJustPressed) {
            startAction(i);
            // A press takes the first marker in reach. Without a press the loop goes on, so where
            // reaches overlap the last marker gives the cursor.
            break;
        }
    }
    if (cursorName->empty())
        useDefaultCursor();
    else if (cursorInUse != *cursorName)
        setCursorInUse(*cursorName);
}

const std::string& Transform::getCursorNameByMarker(int32_t marker) {
    // Names kept once: the hover test runs every update.
    static const std::string NAMES[] = {"transformRotate", "transformScaleX", "transformScaleXY",
                                        "transformScaleY", ""};
    // The order follows the corners in _markers: rotate at the top left, horizontal scale at the
    // top right, both at the bottom right, vertical at the bottom left. Any other index, such as
    // -1, gives the empty name at 4. The strings are static, so callers may keep a pointer to
    // them.
    return NAMES[marker >= 0 && marker < 4 ? marker : 4];
}

void Transform::startAction(int32_t marker) {
    // A destroyed target keeps no scale.
    if (_actionHappening || !_target || !_target->scale) return;
    keepParts(*this);
    _actionMarker = marker;
    _actionHappening = true;
    // The pointer and scale at the press are the base that every later update of a scale drag is
    // measured from.
    _actionStartPoint->set(_mouseCursor->get_x(), _mouseCursor->get_y());
    _actionTargetStartAngle = math::FlxAngle::angleBetweenPoint(*_target, _markers[0], true);
    _actionTargetStartScale->set(_target->scale->get_x(), _target->scale->get_y());
}

void Transform::stopAction() {
    _actionHappening = false;
    // -1 stands for no marker; updateAction does nothing for it.
    _actionMarker = -1;
    if (_tooltip) _tooltip->setVisible(false);
}

void Transform::updateAction() {
    if (!_actionHappening || _actionMarker < 0 || !_target) return;
    if (_actionMarker == MARKER_ROTATE)
        updateRotateAction();
    else
        updateScaleAction();
}

void Transform::updateRotateAction() {
    if (!_brain || !_brain->flixelPointer || !_target) return;
    const double angle =
        math::FlxAngle::angleBetweenPoint(*_target, _brain->flixelPointer, true) - _actionTargetStartAngle;
    _target->set_angle(angle);
    showTooltip("deg: " + formatFloat(angle) + "\nrad: " + formatFloat(angle * M_PI / 180));
}

void Transform::updateScaleActionDirection() {
    keepParts(*this);
    // No movement counts as positive. Right and down are positive, so dragging that way enlarges.
    _actionScaleDirection->set_x(_mouseCursor->get_x() - _actionStartPoint->get_x() < 0 ? -1 : 1);
    _actionScaleDirection->set_y(_mouseCursor->get_y() - _actionStartPoint->get_y() < 0 ? -1 : 1);
}

void Transform::updateScaleAction() {
    if (!_target || !_target->scale || !_target->origin) return;
    keepParts(*this);
    updateScaleActionDirection();
    const double dx = _mouseCursor->get_x() - _actionStartPoint->get_x();
    const double dy = _mouseCursor->get_y() - _actionStartPoint->get_y();
    // Computed from the starting scale, not the last one, so repeated updates do not add up. From
    // scale 1, a drag left by half of SCALE_STEP gives -0.5 + 1 = 0.5. The corner marker passes
    // this test and the next, and so sets both axes.
    if (_actionMarker == MARKER_SCALE_X || _actionMarker == MARKER_SCALE_XY)
        _target->scale->set_x(std::fabs(dx) * _actionScaleDirection->get_x() / SCALE_STEP +
                              _actionTargetStartScale->get_x());
    if (_actionMarker == MARKER_SCALE_XY || _actionMarker == MARKER_SCALE_Y)
        _target->scale->set_y(std::fabs(dy) * _actionScaleDirection->get_y() / SCALE_STEP +
                              _actionTargetStartScale->get_y());
    // Must follow the new scale, as the hitbox size is derived from it, and must precede the
    // tooltip, which reads that size.
    _target->updateHitbox();
    // The origin is in unscaled frame pixels: a 32 x 16 frame gives (16, 8) at any scale.
    _target->origin->set(_target->frameWidth * 0.5, _target->frameHeight * 0.5);
    showTooltip("w: " + formatFloat(_target->get_width()) + "\nh: " + formatFloat(_target->get_height()));
}

void Transform::showTooltip(const std::string& message) {
    if (!_tooltip || !_target) return;
    if (!_tooltip->visible) _tooltip->setVisible(true);
    // Set again on each call, so the tooltip follows the target when the camera scrolls.
    _tooltip->x = _target->x - scrollX();
    _tooltip->y = _target->y - scrollY();
    _tooltip->setText(message);
}

std::string Transform::formatFloat(double value) {
    // Three decimals are used when there is no debugger: 90 degrees in radians, 1.5708, is rounded
    // to 1.571.
    const int32_t precision = FlxG::debugger ? FlxG::debugger->precision : 3;
    return platform::formatFloat(math::FlxMath::roundDecimal(value, precision));
}

void Transform::draw() {
    platform::Graphics* gfx = _brain ? _brain->getDebugGraphics() : nullptr;
    if (!gfx || !_target || !isActive()) return;
    drawTargetAreaOutline(*gfx);
    drawMarkers(*gfx);
    // The shapes were drawn on the shared vector surface; this copies them into the camera's
    // buffer, so it comes last.
    if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer)
        FlxG::camera->buffer->draw(util::FlxSpriteUtil::flashGfxSprite());
}

void Transform::drawTargetAreaOutline(platform::Graphics& gfx) {
    gfx.lineStyle(0.9, LINE_COLOR, 1.0);
    // The loop's first line goes from marker 0 to itself and adds nothing; the next three and the
    // closing one make the four sides.
    gfx.moveTo(_markers[0]->get_x(), _markers[0]->get_y());
    for (const auto& m : _markers) gfx.lineTo(m->get_x(), m->get_y());
    gfx.lineTo(_markers[0]->get_x(), _markers[0]->get_y());
}

void Transform::drawMarkers(platform::Graphics& gfx) {
    gfx.lineStyle(0.9, LINE_COLOR, 1.0);
    gfx.beginFill(LINE_COLOR);
    for (size_t i = 0; i < _markers.size(); ++i) {
        const math::FlxPoint& m = *_markers[i];
        // drawCircle takes a centre but drawRect a corner, so the squares are shifted by half
        // their size to sit centred on their markers.
        if (i == MARKER_ROTATE)
            gfx.drawCircle(m.get_x(), m.get_y(), MARKER_ROTATE_RADIUS);
        else
            gfx.drawRect(m.get_x() - MARKER_SIZE / 2, m.get_y() - MARKER_SIZE / 2, MARKER_SIZE, MARKER_SIZE);
    }
    gfx.endFill();
}

void Transform::activate() {
    // Cleared first, so that an empty selection does not leave the tool working on the previous
    // target.
    _target = nullptr;
    // A tool made on its own (by name) has no host until `init`.
    if (!_brain || !_brain->selectedItems) return;
    auto& selection = *_brain->selectedItems;
    if (selection.length == 0) return;
    for (int32_t i = 0; i < selection.length; ++i) {
        const auto& member = selection.members[static_cast<size_t>(i)];
        // Entries without a scroll factor are passed over before isOnScreen is asked.
        if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
        _target = std::dynamic_pointer_cast<FlxSprite>(member);
        break;
    }
    // The tool draws its own outline instead. The early returns above leave the host's marks on.
    _brain->shouldDrawItemsSelection = false;
}

void Transform::deactivate() {
    if (_brain) _brain->shouldDrawItemsSelection = true;
}

}  // namespace flixel::system::debug::interaction::tools
