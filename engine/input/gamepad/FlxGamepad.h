#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/FlxGamepadButton.h"
#include "engine/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "engine/util/IFlxDestroyable.h"

namespace platform {
class GameControllerDevice;
}

namespace flixel::math {
class FlxPoint;
}

namespace flixel::input::gamepad {

class FlxGamepadManager;
namespace mappings {
class FlxGamepadMapping;
}
namespace lists {
class FlxGamepadButtonList;
class FlxGamepadAnalogList;
class FlxGamepadMotionValueList;
class FlxGamepadPointerValueList;
}  // namespace lists

// One connected controller. Each step it reads every control of its device into one four-state
// button per raw id, turns stick axes past their threshold into direction presses, and answers
// queries by raw id or by logical id (through the model's mapping).
class FlxGamepad : public util::IFlxDestroyable {
public:
    using StickPtr = std::shared_ptr<FlxGamepadAnalogStick>;

    FlxGamepad(int32_t id, FlxGamepadManager* manager, std::optional<FlxGamepadModel> model = std::nullopt,
               std::optional<FlxGamepadAttachment> attachment = std::nullopt);
    ~FlxGamepad() override;

    int32_t id = 0;
    FlxGamepadModel detectedModel = FlxGamepadModel::XINPUT;
    std::shared_ptr<mappings::FlxGamepadMapping> mapping;
    bool connected = true;
    FlxGamepadDeadZoneMode deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;

    std::unique_ptr<lists::FlxGamepadButtonList> pressed;
    std::unique_ptr<lists::FlxGamepadButtonList> released;
    std::unique_ptr<lists::FlxGamepadButtonList> justPressed;
    std::unique_ptr<lists::FlxGamepadButtonList> justReleased;
    std::unique_ptr<lists::FlxGamepadAnalogList> analog;
    std::unique_ptr<lists::FlxGamepadMotionValueList> motion;
    std::unique_ptr<lists::FlxGamepadPointerValueList> pointer;

    // The owning manager; null after destroy.
    FlxGamepadManager* manager = nullptr;
    double _deadZone = 0.15;
    std::shared_ptr<platform::GameControllerDevice> _device;
    // One button per raw id used so far, indexed by raw id; gaps are null.
    std::vector<std::shared_ptr<FlxGamepadButton>> buttons;

    // Null while there is no device.
    std::optional<std::string> get_name() const;
    FlxGamepadModel get_model() const { return _model; }
    FlxGamepadModel set_model(FlxGamepadModel model);
    std::optional<FlxGamepadAttachment> get_attachment() const { return _attachment; }
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment attachment);
    // The manager's global dead zone when one is set, else the gamepad's own.
    double get_deadZone() const;
    double set_deadZone(double value) { return _deadZone = value; }

    void update();
    void reset();
    void destroy() override;

    static std::shared_ptr<mappings::FlxGamepadMapping> createMappingForModel(
        FlxGamepadModel model, std::optional<FlxGamepadAttachment> attachment = std::nullopt);
    std::string toString() const;

    // Raw ids. getButton creates the button on first use (null for -1 and other negative ids).
    FlxGamepadButton* getButton(int32_t rawID);
    bool checkStatusRaw(int32_t rawID, int32_t status) const;
    // Logical ids (ANY: some button has the state; NONE: none has).
    bool checkStatus(int32_t id, int32_t status) const;
    bool checkButtonArrayState(const std::vector<int32_t>* ids, int32_t status) const;
    bool checkButtonArrayStateRaw(const std::vector<int32_t>* rawIDs, int32_t status) const;
    bool checkButtonArrayState(const std::vector<int32_t>& ids, int32_t status) const {
        return checkButtonArrayState(&ids, status);
    }
    bool checkButtonArrayStateRaw(const std::vector<int32_t>& rawIDs, int32_t status) const {
        return checkButtonArrayStateRaw(&rawIDs, status);
    }
    bool anyPressed(const std::vector<int32_t>& ids) const;
    bool anyJustPressed(const std::vector<int32_t>& ids) const;
    bool anyJustReleased(const std::vector<int32_t>& ids) const;
    bool anyPressedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyButton(int32_t state = 1) const;
    bool anyInput() const;
    int32_t firstPressedRawID() const;
    int32_t firstJustPressedRawID() const;
    int32_t firstJustReleasedRawID() const;
    int32_t firstPressedID() const;
    int32_t firstJustPressedID() const;
    int32_t firstJustReleasedID() const;
    std::optional<std::string> getInputLabel(int32_t id) const;

    // Axes.
    double getAxisValue(int32_t axisID) const;
    double applyAxisFlip(double value, int32_t axisID) const;
    double getAxisRaw(int32_t axisID) const;
    double getAnalogAxisValueIndependent(int32_t axisID) const { return getAxisRaw(axisID); }
    double getAxis(int32_t id) const;
    double getAnalogAxisValueCircular(const StickPtr& stick, int32_t axisID) const;
    double getAnalogXAxisValue(const StickPtr& stick) const;
    double getAnalogYAxisValue(const StickPtr& stick) const;
    double getXAxisRaw(const StickPtr& stick) const { return getAnalogXAxisValue(stick); }
    double getYAxisRaw(const StickPtr& stick) const { return getAnalogYAxisValue(stick); }
    double getXAxis(int32_t id) const;
    double getYAxis(int32_t id) const;
    // A pooled point; the caller puts it back.
    std::shared_ptr<math::FlxPoint> getAnalogAxes(int32_t id) const;
    bool isAxisForAnalogStick(int32_t axisID) const;
    StickPtr getAnalogStickByAxis(int32_t axisID) const;
    void handleAxisMove(int32_t axis, double value, double oldValue);
    void handleAxisMoveSub(const StickPtr& stick, int32_t axis, double value, double oldValue,
                           double sign = 1.0);

private:
    int32_t firstRawIDWithState(int32_t state, bool exact) const;

    FlxGamepadModel _model = FlxGamepadModel::XINPUT;
    std::optional<FlxGamepadAttachment> _attachment;
};

}  // namespace flixel::input::gamepad
