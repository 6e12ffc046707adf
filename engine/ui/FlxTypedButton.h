#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/input/FlxInput.h"
#include "engine/input/IFlxInput.h"
#include "engine/ui/FlxButtonEvent.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Event;
}

namespace flixel::input {
class FlxPointer;
}

namespace flixel::ui {

// A sprite with three status frames (normal, highlight, pressed), an optional label drawn over it
// and four events: press (onDown), hover (onOver), leaving (onOut) and release over it (onUp, the
// click). It is also a four-state input of its own. The label's type is chosen by FlxTypedButton;
// everything else lives here.
class FlxTypedButtonBase : public FlxSprite, public input::IFlxInput {
public:
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t HIGHLIGHT = 1;
    static constexpr int32_t PRESSED = 2;
    static constexpr const char* DEFAULT_GRAPHIC = "flixel/images/ui/button.png";

    std::vector<math::FlxPointPtr> labelOffsets;
    std::vector<double> labelAlphas = {0.8, 1.0, 0.5};
    std::vector<std::string> statusAnimations = {"normal", "highlight", "pressed"};
    bool allowSwiping = true;
    std::vector<int32_t> mouseButtons = {-1};
    double maxInputMovement = std::numeric_limits<double>::infinity();
    std::shared_ptr<FlxButtonEvent> onUp;
    std::shared_ptr<FlxButtonEvent> onDown;
    std::shared_ptr<FlxButtonEvent> onOver;
    std::shared_ptr<FlxButtonEvent> onOut;
    input::FlxInput input{0};
    // The pointer input that pressed the button; its release over the button is the click.
    std::shared_ptr<input::IFlxInput> currentInput;

    explicit FlxTypedButtonBase(double x = 0, double y = 0, std::function<void()> onClick = nullptr);
    ~FlxTypedButtonBase() override;

    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    double set_x(double value) override;
    double set_y(double value) override;
    void graphicLoaded() override;
    double set_alpha(double value) override;

    virtual void loadDefaultGraphic();
    virtual void updateStatusAnimation();
    virtual void updateButton();
    virtual void onUpHandler();
    virtual void onDownHandler();
    virtual void onOverHandler();
    virtual void onOutHandler();

    void setupAnimation(const std::string& animationName, int32_t frameIndex);

    int32_t get_status() const { return _status; }
    int32_t set_status(int32_t value);
    const std::shared_ptr<FlxSprite>& get_spriteLabel() const { return _spriteLabel; }

    bool get_justReleased() const override { return input.get_justReleased(); }
    bool get_released() const override { return input.get_released(); }
    bool get_pressed() const override { return input.get_pressed(); }
    bool get_justPressed() const override { return input.get_justPressed(); }

    // A label given by name: null when it is not of the button's label type.
    virtual void setLabelFromSprite(const std::shared_ptr<FlxSprite>& sprite) = 0;

protected:
    // For buttons that load their own skin: the default image is not loaded.
    struct NoDefaultGraphic {};
    FlxTypedButtonBase(NoDefaultGraphic, double x, double y, std::function<void()> onClick);

    bool checkMouseOverlap();
    bool checkTouchOverlap();
    bool checkInput(const input::FlxPointer& pointer, const std::shared_ptr<input::IFlxInput>& input,
                    const math::FlxPointPtr& justPressedPosition, const std::shared_ptr<FlxCamera>& camera);
    void updateStatus(const std::shared_ptr<input::IFlxInput>& input);
    void updateLabelPosition();
    void updateLabelAlpha();
    void onUpEventListener(platform::Event& event);
    // Stores the label seen as a sprite: shares the scroll factor, then places it.
    void storeSpriteLabel(const std::shared_ptr<FlxSprite>& sprite);
    bool pointerOverOnAnyCamera(const input::FlxPointer& pointer);

    std::shared_ptr<FlxSprite> _spriteLabel;
    int32_t _status = NORMAL;
    int32_t lastStatus = -1;

private:
    void init(std::function<void()> onClick, bool defaultGraphic);

    // Inputs that already found the pointer over the button in this update: a second camera
    // showing the button must not press it again.
    std::vector<const input::IFlxInput*> _handledInputs;
    platform::ListenerId _mouseUpListener = 0;
    platform::EventDispatcher* _listeningStage = nullptr;
    std::shared_ptr<FlxTypedButtonBase*> _self;
};

// The button with a label of type T (a sprite type).
template <class T>
class FlxTypedButton : public FlxTypedButtonBase {
    static_assert(std::is_base_of_v<FlxSprite, T>, "button labels are sprites");

public:
    std::shared_ptr<T> label;

    explicit FlxTypedButton(double x_ = 0, double y_ = 0, std::function<void()> onClick = nullptr)
        : FlxTypedButtonBase(x_, y_, std::move(onClick)) {}

    std::shared_ptr<T> set_label(std::shared_ptr<T> value) {
        label = value;
        storeSpriteLabel(value);
        return value;
    }

    void setLabelFromSprite(const std::shared_ptr<FlxSprite>& sprite) override {
        set_label(std::dynamic_pointer_cast<T>(sprite));
    }

    void destroy() override {
        if (label) label->destroy();
        set_label(nullptr);
        FlxTypedButtonBase::destroy();
    }

protected:
    FlxTypedButton(NoDefaultGraphic tag, double x_, double y_, std::function<void()> onClick)
        : FlxTypedButtonBase(tag, x_, y_, std::move(onClick)) {}
};

}  // namespace flixel::ui
