/*
 * Turns mouse and touch input into button states and events, and keeps an attached label in step
 * with the button. While the button is visible, update tests the pointers against it on its
 * cameras; a hit goes through checkInput and updateStatus to a handler, which sets the status and
 * then fires the matching event. A stage listener also handles mouse releases as they happen,
 * outside update. The status is the shared index into label offsets, label alphas and status
 * animations, and currentInput remembers which input pressed the button.
 */
#include "engine/ui/FlxTypedButton.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace flixel::ui {

namespace {

// Where the stage's pointer is at the moment of a stage event, in game pixels.
input::FlxPointer& eventPointer() {
    // One pointer is reused, so the returned reference holds its position only until the next
    // call.
    static input::FlxPointer pointer;
    double mx = 0, my = 0;
    if (FlxG::game) {
        mx = FlxG::game->get_mouseX();
        my = FlxG::game->get_mouseY();
    } else if (platform::Stage* stage = FlxG::get_stage()) {
        mx = stage->stageMouseX();
        my = stage->stageMouseY();
    }
    pointer.setGlobalScreenPositionUnsafe(mx, my);
    return pointer;
}

}  // namespace

FlxTypedButtonBase::FlxTypedButtonBase(double x_, double y_, std::function<void()> onClick)
    : FlxSprite(x_, y_), _self(std::make_shared<FlxTypedButtonBase*>(this)) {
    init(std::move(onClick), true);
}

FlxTypedButtonBase::FlxTypedButtonBase(NoDefaultGraphic, double x_, double y_, std::function<void()> onClick)
    : FlxSprite(x_, y_), _self(std::make_shared<FlxTypedButtonBase*>(this)) {
    init(std::move(onClick), false);
}

void FlxTypedButtonBase::init(std::function<void()> onClick, bool defaultGraphic) {
    labelOffsets = {math::FlxPoint::get(0, 0), math::FlxPoint::get(0, 0), math::FlxPoint::get(0, 1)};
    _handledInputs.reserve(8);
    if (defaultGraphic) loadDefaultGraphic();
    onUp = std::make_shared<FlxButtonEvent>(std::move(onClick));
    onDown = std::make_shared<FlxButtonEvent>();
    onOver = std::make_shared<FlxButtonEvent>();
    onOut = std::make_shared<FlxButtonEvent>();
    set_status(NORMAL);
    // With a zero scroll factor the button stays put on the screen while the camera scrolls.
    scrollFactor->set(0, 0);
    if (platform::Stage* stage = FlxG::get_stage()) {
        // The listener holds a weak pointer to the cell, not to the button: it doesn't keep the
        // button alive, and does nothing once the cell is gone or cleared.
        std::weak_ptr<FlxTypedButtonBase*> self = _self;
        _mouseUpListener =
            stage->addEventListener(platform::MouseEvent::MOUSE_UP, [self](platform::Event& e) {
                if (auto p = self.lock(); p && *p) (*p)->onUpEventListener(e);
            });
        _listeningStage = stage;
    }
}

FlxTypedButtonBase::~FlxTypedButtonBase() {
    // The stage may already be gone at exit; the cleared cell keeps a late event harmless.
    if (_self) *_self = nullptr;
}

void FlxTypedButtonBase::destroy() {
    _spriteLabel = nullptr;
    for (auto* event : {&onUp, &onDown, &onOver, &onOut}) {
        if (*event) (*event)->destroy();
        *event = nullptr;
    }
    for (auto& p : labelOffsets)
        if (p) p->put();
    labelOffsets.clear();
    labelAlphas.clear();
    currentInput = nullptr;
    // The stored stage is compared with the current one before it is used, so a stage that has
    // been replaced is never dereferenced.
    if (_listeningStage && FlxG::get_stage() == _listeningStage)
        _listeningStage->removeEventListener(platform::MouseEvent::MOUSE_UP, _mouseUpListener);
    _listeningStage = nullptr;
    if (_self) *_self = nullptr;
    FlxSprite::destroy();
}

void FlxTypedButtonBase::loadDefaultGraphic() {
    loadGraphic(std::string(DEFAULT_GRAPHIC), true, 80, 20);
}

void FlxTypedButtonBase::graphicLoaded() {
    FlxSprite::graphicLoaded();
    setupAnimation("normal", NORMAL);
    setupAnimation("highlight", HIGHLIGHT);
    setupAnimation("pressed", PRESSED);
}

void FlxTypedButtonBase::setupAnimation(const std::string& animationName, int32_t frameIndex) {
    if (!animation || numFrames <= 0) return;
    // A graphic with fewer frames than statuses repeats its last one: with a single frame all
    // three animations show frame 0.
    frameIndex = std::min(frameIndex, numFrames - 1);
    animation->add(animationName, animation::FlxAnimationController::Indices{frameIndex});
}

void FlxTypedButtonBase::update(double elapsed) {
    FlxSprite::update(elapsed);
    if (visible) {
        updateButton();
        // Comparing with lastStatus starts the animation once per change instead of restarting it
        // every frame.
        if (_status != lastStatus) {
            updateStatusAnimation();
            lastStatus = _status;
        }
    }
    // Runs for a hidden button too, so its input state still advances.
    input.update();
}

void FlxTypedButtonBase::updateStatusAnimation() {
    if (_status >= 0 && static_cast<size_t>(_status) < statusAnimations.size())
        animation->play(statusAnimations[static_cast<size_t>(_status)]);
}

void FlxTypedButtonBase::updateButton() {
    _handledInputs.clear();
    bool overlap = checkMouseOverlap();
    // Touches are tested only when no mouse button's check reported an overlap.
    if (!overlap) overlap = checkTouchOverlap();
    if (currentInput && currentInput->get_justReleased() && overlap) onUpHandler();
    // After a click onUpHandler has left the status NORMAL, so no out event follows unless the
    // callback changed it. A pressed button the pointer has left gets onOutHandler here.
    if (_status != NORMAL && (!overlap || (currentInput && currentInput->get_justReleased()))) onOutHandler();
}

bool FlxTypedButtonBase::checkMouseOverlap() {
    bool overlap = false;
    if (!FlxG::mouse) return false;
    const FlxCameraListPtr& cams = get_cameras();
    if (!cams) return false;
    // The loops go on after a hit, so each button in mouseButtons gets its own status update.
    for (const auto& camera : *cams) {
        if (!camera) continue;
        for (int32_t id : mouseButtons) {
            std::shared_ptr<input::mouse::FlxMouseButton> button = input::mouse::FlxMouseButton::getByID(id);
            if (!button) continue;
            if (checkInput(*FlxG::mouse, button, button->justPressedPosition, camera)) overlap = true;
        }
    }
    return overlap;
}

bool FlxTypedButtonBase::checkTouchOverlap() {
    bool overlap = false;
    if (!FlxG::touches) return false;
    const FlxCameraListPtr& cams = get_cameras();
    if (!cams) return false;
    for (const auto& camera : *cams) {
        if (!camera) continue;
        // By index, each touch held: a handler may reset the inputs and empty the list.
        for (size_t i = 0; i < FlxG::touches->list.size(); ++i) {
            std::shared_ptr<input::touch::FlxTouch> touch = FlxG::touches->list[i];
            if (checkInput(*touch, touch, touch->justPressedPosition, camera)) overlap = true;
        }
    }
    return overlap;
}

bool FlxTypedButtonBase::checkInput(const input::FlxPointer& pointer,
                                    const std::shared_ptr<input::IFlxInput>& in,
                                    const math::FlxPointPtr& justPressedPosition,
                                    const std::shared_ptr<FlxCamera>& camera) {
    // The movement limit binds only the input that pressed the button. With a limit of 10, a press
    // at (100, 50) now at (112, 50) has moved 12, so it is dropped and can no longer click;
    // exactly 10 is still accepted. An infinite limit skips the test.
    if (std::isfinite(maxInputMovement) && justPressedPosition && in == currentInput &&
        justPressedPosition->distanceTo(pointer.getScreenPosition(nullptr, math::FlxPoint::weak())) >
            maxInputMovement) {
        currentInput = nullptr;
        return false;
    }
    pointer.getWorldPosition(camera, _point);
    if (overlapsPoint(_point, true, camera)) {
        // One status update per input per frame, however many cameras show the button.
        if (std::find(_handledInputs.begin(), _handledInputs.end(), in.get()) == _handledInputs.end()) {
            _handledInputs.push_back(in.get());
            updateStatus(in);
        }
        return true;
    }
    return false;
}

void FlxTypedButtonBase::updateStatus(const std::shared_ptr<input::IFlxInput>& in) {
    if (in->get_justPressed()) {
        // Set before the handler runs, so the down callback already finds the pressing input here.
        currentInput = in;
        onDownHandler();
    } else if (_status == NORMAL) {
        // Reached only from NORMAL, so a pointer resting on the button doesn't fire over or down
        // again each frame. With swiping allowed, an input already held when it arrives presses
        // the button.
        if (allowSwiping && in->get_pressed())
            onDownHandler();
        else
            onOverHandler();
    }
}

// The same overlap test as checkInput, but without touching the status or currentInput.
bool FlxTypedButtonBase::pointerOverOnAnyCamera(const input::FlxPointer& pointer) {
    const FlxCameraListPtr& cams = get_cameras();
    if (!cams) return false;
    for (const auto& camera : *cams) {
        if (!camera) continue;
        pointer.getWorldPosition(camera, _point);
        if (overlapsPoint(_point, true, camera)) return true;
    }
    return false;
}

// Since onUpHandler resets the status and currentInput, the next updateButton doesn't count the
// same release again.
void FlxTypedButtonBase::onUpEventListener(platform::Event&) {
    // The release completes a click only with the pointer over the button: releasing after
    // dragging off it (before the next update noticed) is no click.
    if (visible && exists && active && _status == PRESSED && pointerOverOnAnyCamera(eventPointer()))
        onUpHandler();
}

void FlxTypedButtonBase::onUpHandler() {
    set_status(NORMAL);
    input.release();
    currentInput = nullptr;
    // Fired last, so the callback sees the finished state and a status it sets is not overwritten
    // here.
    if (onUp) onUp->fire();
}

void FlxTypedButtonBase::onDownHandler() {
    set_status(PRESSED);
    input.press();
    if (onDown) onDown->fire();
}

void FlxTypedButtonBase::onOverHandler() {
    // A disabled mouse suppresses the highlight and the over event, for touches as well.
    if (FlxG::mouse && !FlxG::mouse->enabled) {
        set_status(NORMAL);
        return;
    }
    set_status(HIGHLIGHT);
    if (onOver) onOver->fire();
}

// currentInput is kept: a press dragged off and back, then released over the button, still reaches
// onUpHandler unless checkInput has dropped it.
void FlxTypedButtonBase::onOutHandler() {
    set_status(NORMAL);
    input.release();
    if (onOut) onOut->fire();
}

int32_t FlxTypedButtonBase::set_status(int32_t value) {
    _status = value;
    updateLabelAlpha();
    return _status;
}

void FlxTypedButtonBase::updateLabelAlpha() {
    // A button alpha of 0.5 and a status alpha of 0.8 give the label 0.4. A status without an
    // entry leaves the label's alpha alone.
    if (_spriteLabel && _status >= 0 && static_cast<size_t>(_status) < labelAlphas.size())
        _spriteLabel->set_alpha(alpha * labelAlphas[static_cast<size_t>(_status)]);
}

double FlxTypedButtonBase::set_alpha(double value) {
    FlxSprite::set_alpha(value);
    updateLabelAlpha();
    return alpha;
}

void FlxTypedButtonBase::updateLabelPosition() {
    if (!_spriteLabel || _status < 0 || static_cast<size_t>(_status) >= labelOffsets.size()) return;
    const math::FlxPointPtr& offset_ = labelOffsets[static_cast<size_t>(_status)];
    if (!offset_) return;
    // Floored before the offset is added: x = 10.7 with offset -1 puts the label at 9, and x =
    // -0.5 counts as -1.
    const double bx = pixelPerfectPosition ? std::floor(x) : x;
    const double by = pixelPerfectPosition ? std::floor(y) : y;
    _spriteLabel->set_x(bx + offset_->get_x());
    _spriteLabel->set_y(by + offset_->get_y());
}

double FlxTypedButtonBase::set_x(double value) {
    FlxSprite::set_x(value);
    updateLabelPosition();
    return x;
}

double FlxTypedButtonBase::set_y(double value) {
    FlxSprite::set_y(value);
    updateLabelPosition();
    return y;
}

void FlxTypedButtonBase::storeSpriteLabel(const std::shared_ptr<FlxSprite>& sprite) {
    // Button and label share one scroll factor object, so a change to it moves both alike; the
    // label's former one goes back to the pool.
    if (sprite && sprite->scrollFactor != scrollFactor) {
        if (sprite->scrollFactor) sprite->scrollFactor->put();
        sprite->scrollFactor = scrollFactor;
    }
    _spriteLabel = sprite;
    updateLabelPosition();
}

void FlxTypedButtonBase::draw() {
    FlxSprite::draw();
    if (_spriteLabel && _spriteLabel->visible) {
        // Cameras are handed over on each draw, so the label follows a change of the button's
        // cameras. Drawn second, it lies on top.
        _spriteLabel->set_cameras(get_cameras());
        _spriteLabel->draw();
    }
}

}  // namespace flixel::ui
