/*
 * Turns pointer events into a button's toggle state, hover input, label look and widget events.
 * Each of the four handlers runs the engine's version first and then afterHandler, which reads the
 * toggle state to style the label and sends the event last. The status number ties the parts
 * together: it picks the label offset and, moved up by three while toggled, the animation. Labels
 * are placed from the button's position, the centring offset and the status offset, in update and
 * again at once when the button moves.
 */
#include "engine/addons/ui/FlxUITypedButton.h"

#include <cmath>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/animation/FlxAnimationController.h"

namespace flixel::addons::ui {

namespace {

// The toggled twin of a status animation sits three places after it.
constexpr int32_t TOGGLED_OFFSET = 3;
// Kept in status order, since updateStatusAnimation finds them by number: status 2 while toggled
// plays slot 5, "pressed_toggled".
const char* const TOGGLED_ANIMATIONS[] = {"normal_toggled", "highlight_toggled", "pressed_toggled"};

// Column numbers for the two tables in afterHandler, so values and table order must change
// together.
enum State { UP = 0, OVER = 1, DOWN = 2 };

}  // namespace

template <class T>
FlxUITypedButton<T>::FlxUITypedButton(double x_, double y_, std::function<void()> onClick)
    : Base(typename Base::NoDefaultGraphic{}, x_, y_, std::move(onClick)) {
    initFields();
    // Loaded once the fields stand, so this class's graphicLoaded sees them.
    this->loadDefaultGraphic();
}

// A virtual call in a constructor reaches no subclass override, so a subclass with its own skin
// starts here and loads it once its own part is built.
template <class T>
FlxUITypedButton<T>::FlxUITypedButton(NoDefaultGraphic, double x_, double y_, std::function<void()> onClick)
    : Base(typename Base::NoDefaultGraphic{}, x_, y_, std::move(onClick)) {
    initFields();
}

template <class T>
void FlxUITypedButton<T>::initFields() {
    _centerLabelOffset = math::FlxPoint::get(0, 0);
    if (this->statusAnimations.size() < 6) this->statusAnimations.resize(6);
    for (int32_t i = 0; i < 3; ++i)
        this->statusAnimations[static_cast<size_t>(i + TOGGLED_OFFSET)] = TOGGLED_ANIMATIONS[i];
    // The label keeps the button's own alpha in every status.
    this->labelAlphas = {1, 1, 1};
}

// Changes the flag and the animation only; the matching label comes on show at the next update or
// handler.
template <class T>
bool FlxUITypedButton<T>::set_toggled(bool value) {
    toggled = value;
    updateStatusAnimation();
    return toggled;
}

// Refused with null while there is no main label. A sprite that is not a T fails the cast and,
// like a null value, clears the toggle label.
template <class T>
std::shared_ptr<FlxSprite> FlxUITypedButton<T>::set_toggle_label(const std::shared_ptr<FlxSprite>& value) {
    if (!this->label) return nullptr;
    toggle_label = std::dynamic_pointer_cast<T>(value);
    return toggle_label;
}

template <class T>
void FlxUITypedButton<T>::setAllLabelOffsets(double x_, double y_) {
    for (auto& p : this->labelOffsets)
        if (p) p->set(x_, y_);
}

template <class T>
void FlxUITypedButton<T>::setCenterLabelOffset(double x_, double y_) {
    if (_centerLabelOffset) _centerLabelOffset->set(x_, y_);
}

template <class T>
math::FlxPointPtr FlxUITypedButton<T>::getCenterLabelOffset() const {
    return _centerLabelOffset ? math::FlxPoint::get(_centerLabelOffset->get_x(), _centerLabelOffset->get_y())
                              : math::FlxPoint::get(0, 0);
}

// Halves the space left over: a field 50 wide in a button 80 wide gives 15, and a wider label gets
// a negative offset and sticks out equally on both sides. Only the offset is stored here; the
// label moves when it is next placed.
template <class T>
void FlxUITypedButton<T>::autoCenterLabel() {
    if (!this->label || !_centerLabelOffset) return;
    double ox = 0, oy = 0;
    if (auto* text = dynamic_cast<FlxUIText*>(this->label.get()); text && text->textField) {
        // The field's width, not the sprite's, decides the horizontal centre.
        ox = (this->get_width() - text->textField->get_width()) * 0.5;
        oy = (this->get_height() - text->get_height()) * 0.5;
    } else {
        ox = (this->get_width() - this->_spriteLabel->get_width()) * 0.5;
        oy = (this->get_height() - this->_spriteLabel->get_height()) * 0.5;
    }
    _centerLabelOffset->set(ox, oy);
}

// A toggled button without a toggle label falls through to the main one. Without has_toggle the
// visibility is left alone, so what afterHandler chose stands.
template <class T>
std::shared_ptr<T> FlxUITypedButton<T>::fetchAndShowCorrectLabel() {
    if (!has_toggle) return this->label;
    if (toggled && toggle_label) {
        if (this->_spriteLabel) this->_spriteLabel->set_visible(false);
        toggle_label->set_visible(true);
        return toggle_label;
    }
    if (toggle_label) toggle_label->set_visible(false);
    if (this->label) this->label->set_visible(true);
    return this->label;
}

// Runs the full handler, so a forced click also flips a toggle button. Unknown names do nothing.
template <class T>
void FlxUITypedButton<T>::forceStateHandler(const std::optional<std::string>& event) {
    if (!event) return;
    if (*event == CLICK_EVENT)
        onUpHandler();
    else if (*event == DOWN_EVENT)
        onDownHandler();
    else if (*event == OUT_EVENT)
        onOutHandler();
    else if (*event == OVER_EVENT)
        onOverHandler();
}

// For positions from zero up this goes to the nearest whole number, halves upward: 12.4 gives 12
// and 12.5 gives 13.
template <class T>
double FlxUITypedButton<T>::roundLabel(double v) const {
    return round_labels ? std::trunc(v + 0.5) : v;
}

template <class T>
void FlxUITypedButton<T>::update(double elapsed) {
    Base::update(elapsed);
    // Back to normal without leaving through onOutHandler: no longer hovered.
    if (this->get_status() == flixel::ui::FlxTypedButtonBase::NORMAL && inputOver.get_pressed() &&
        this->input.current != input::FlxInputState::JUST_RELEASED)
        inputOver.release();
    // Runs after this frame's presses and releases and before the label check, so the just-over
    // and just-out states also move on for a button without a label.
    inputOver.update();

    if (!this->label) return;
    std::shared_ptr<T> shown = fetchAndShowCorrectLabel();
    if (!shown) return;
    const int32_t s = this->get_status();
    // A status outside the list, or an empty entry, counts as no offset.
    const math::FlxPointPtr* offset_ = s >= 0 && static_cast<size_t>(s) < this->labelOffsets.size()
                                           ? &this->labelOffsets[static_cast<size_t>(s)]
                                           : nullptr;
    const double ox = offset_ && *offset_ ? (*offset_)->get_x() : 0;
    const double oy = offset_ && *offset_ ? (*offset_)->get_y() : 0;
    const double cx = _centerLabelOffset ? _centerLabelOffset->get_x() : 0;
    const double cy = _centerLabelOffset ? _centerLabelOffset->get_y() : 0;
    // With the button at 100, a centring offset of 15 and a status offset of 1, the label lands at
    // 116.
    shown->set_x(roundLabel(cx + this->x + ox));
    shown->set_y(roundLabel(cy + this->y + oy));
    // The same point, so later changes to the button's scroll factor reach the label.
    if (shown->scrollFactor != this->scrollFactor) {
        // The label's own point goes back to the pool before it is replaced. The comparison above
        // keeps the shared point from being given back on later frames.
        if (shown->scrollFactor) shown->scrollFactor->put();
        shown->scrollFactor = this->scrollFactor;
    }
}

// Stops only the engine's button step; update still moves the hover input on and places the label.
template <class T>
void FlxUITypedButton<T>::updateButton() {
    if (!skipButtonUpdate) Base::updateButton();
}

template <class T>
void FlxUITypedButton<T>::updateStatusAnimation() {
    if (has_toggle && toggled) {
        const size_t index = static_cast<size_t>(this->get_status() + TOGGLED_OFFSET);
        if (this->animation && index < this->statusAnimations.size())
            this->animation->play(this->statusAnimations[index]);
        // Returns even when nothing could be played, so the untoggled animation never replaces the
        // toggled one.
        return;
    }
    Base::updateStatusAnimation();
}

template <class T>
void FlxUITypedButton<T>::draw() {
    Base::draw();
    // The engine's button does not know the second label, so it is drawn here, on the button's
    // current cameras.
    if (has_toggle && toggled && toggle_label && toggle_label->visible) {
        toggle_label->set_cameras(this->get_cameras());
        toggle_label->draw();
    }
}

template <class T>
bool FlxUITypedButton<T>::set_visible(bool value) {
    // Hiding a hovered button ends its hover.
    if (this->visible && !value) inputOver.release();
    return Base::set_visible(value);
}

// Same sum as in update, done at once so a moved button does not wait a frame for its label. Here
// a missing status offset means no move at all, not an offset of zero.
template <class T>
void FlxUITypedButton<T>::placeLabels(bool onX, bool onY) {
    if (!this->_spriteLabel || !_centerLabelOffset) return;
    const int32_t s = this->get_status();
    if (s < 0 || static_cast<size_t>(s) >= this->labelOffsets.size() ||
        !this->labelOffsets[static_cast<size_t>(s)])
        return;
    const auto& offset_ = this->labelOffsets[static_cast<size_t>(s)];
    if (onX) {
        this->_spriteLabel->set_x(roundLabel(_centerLabelOffset->get_x() + this->x + offset_->get_x()));
        if (has_toggle && toggle_label) toggle_label->set_x(this->_spriteLabel->x);
    }
    if (onY) {
        this->_spriteLabel->set_y(roundLabel(_centerLabelOffset->get_y() + this->y + offset_->get_y()));
        if (has_toggle && toggle_label) toggle_label->set_y(this->_spriteLabel->y);
    }
}

// The engine's setter goes first, because placeLabels reads the new x.
template <class T>
double FlxUITypedButton<T>::set_x(double value) {
    Base::set_x(value);
    placeLabels(true, false);
    return value;
}

template <class T>
double FlxUITypedButton<T>::set_y(double value) {
    Base::set_y(value);
    placeLabels(false, true);
    return value;
}

template <class T>
void FlxUITypedButton<T>::destroy() {
    // Given back once and then cleared, so a second destroy cannot return the same point to the
    // pool again.
    if (resize_point) resize_point->put();
    resize_point = nullptr;
    Base::destroy();
}

// overChange is 1 on entering, -1 on leaving and 0 when the hover input must stay as it is.
template <class T>
void FlxUITypedButton<T>::afterHandler(const char* event, int32_t state, int32_t overChange) {
    if (overChange > 0) inputOver.press();
    if (overChange < 0) inputOver.release();
    if (this->label) {
        if (std::shared_ptr<T> shown = fetchAndShowCorrectLabel()) {
            static constexpr bool IFlxUIButton::*VISIBLE[2][3] = {
                {&IFlxUIButton::up_visible, &IFlxUIButton::over_visible, &IFlxUIButton::down_visible},
                {&IFlxUIButton::up_toggle_visible, &IFlxUIButton::over_toggle_visible,
                 &IFlxUIButton::down_toggle_visible}};
            static constexpr std::optional<util::FlxColor> IFlxUIButton::*COLOR[2][3] = {
                {&IFlxUIButton::up_color, &IFlxUIButton::over_color, &IFlxUIButton::down_color},
                {&IFlxUIButton::up_toggle_color, &IFlxUIButton::over_toggle_color,
                 &IFlxUIButton::down_toggle_color}};
            // Picks the table row: toggled with state OVER reads over_toggle_visible and
            // over_toggle_color.
            const int t = toggled ? 1 : 0;
            IFlxUIButton& self = *this;
            shown->set_visible(self.*VISIBLE[t][state]);
            // A state without a colour keeps the last one, so a label tinted by over_color stays
            // tinted after leaving unless up_color is set.
            if (const auto& color_ = self.*COLOR[t][state]) shown->set_color(*color_);
        }
    }
    if (this->broadcastToFlxUI) FlxUI::event(event, this, platform::Dynamic(), params);
}

template <class T>
void FlxUITypedButton<T>::onUpHandler() {
    // Flipped before the release runs, so the click callback sees the new state.
    if (has_toggle) {
        toggled = !toggled;
        updateStatusAnimation();
    }
    Base::onUpHandler();
    // The flip has already happened, so the first click on a toggle button styles the label from
    // the toggled row.
    afterHandler(CLICK_EVENT, UP, 0);
}

template <class T>
void FlxUITypedButton<T>::onDownHandler() {
    Base::onDownHandler();
    afterHandler(DOWN_EVENT, DOWN, 0);
}

template <class T>
void FlxUITypedButton<T>::onOverHandler() {
    Base::onOverHandler();
    afterHandler(OVER_EVENT, OVER, 1);
}

// Leaving has no look of its own and uses the UP column.
template <class T>
void FlxUITypedButton<T>::onOutHandler() {
    Base::onOutHandler();
    afterHandler(OUT_EVENT, UP, -1);
}

// The member bodies live in this source file, so a further label type needs its own line here to
// link.
template class FlxUITypedButton<FlxSprite>;
template class FlxUITypedButton<FlxUIText>;

}  // namespace flixel::addons::ui
