#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/Dynamic.h"

namespace flixel::input::actions {

// A named group of digital and analog actions, switched on and off as a whole; while active, its
// update evaluates every action once per frame.
class FlxActionSet : public util::IFlxDestroyable {
public:
    using DigitalPtr = std::shared_ptr<FlxActionDigital>;
    using AnalogPtr = std::shared_ptr<FlxActionAnalog>;

    FlxActionSet(std::string name, std::optional<std::vector<DigitalPtr>> digitalActions = std::nullopt,
                 std::optional<std::vector<AnalogPtr>> analogActions = std::nullopt);
    ~FlxActionSet() override = default;

    std::string name;
    // Owned; none after destroy.
    std::optional<std::vector<DigitalPtr>> digitalActions;
    std::optional<std::vector<AnalogPtr>> analogActions;
    bool active = true;

    bool add(const std::shared_ptr<FlxAction>& action);
    bool remove(const std::shared_ptr<FlxAction>& action, bool destroy = true);
    virtual void update();
    void destroy() override;

    // The set as JSON, tab-indented, actions as {steamHandle, name, type} records.
    std::string toJson() const;
    // Builds a set from {"name", "digitalActions": [names], "analogActions": [names]}; none
    // without data or without a name.
    static std::shared_ptr<FlxActionSet> fromJson(const platform::Dynamic& data,
                                                  FlxActionDigital::Callback digitalCallback = nullptr,
                                                  FlxActionAnalog::Callback analogCallback = nullptr);

    void attachSteamController(int32_t handle, bool attach = true);
    void attachSteamControllerSub(int32_t handle, bool attach, FlxInputType inputType,
                                  std::vector<DigitalPtr>* digital, std::vector<AnalogPtr>* analog);

protected:
    // A subclass adds its own data fields after the set's, in declaration order.
    virtual void writeJsonFields(platform::DynamicRecord& record) const { (void)record; }
};

}  // namespace flixel::input::actions
