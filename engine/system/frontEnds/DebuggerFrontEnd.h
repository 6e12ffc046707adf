/*
 * Offers the debugger's interface without a debugger behind it: the calls have empty bodies, and
 * the ones that would create something return null, so callers must test the result.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/FlxSignal.h"
#include "platform/Dynamic.h"

namespace platform {
// Declarations are enough here, since the types are used only through shared_ptr and never
// created.
class BitmapData;
}
namespace flixel::system::ui {
class FlxSystemButton;
}
namespace flixel::system::debug::watch {
class TrackerProfile;
}

namespace flixel::system::frontEnds {

// Settings of the debugger overlay, which this program never shows. Only precision has an
// effect: the decimals of the engine's debug strings.
class DebuggerFrontEnd {
public:
    int32_t precision = 3;
    // F2, grave accent, backslash.
    std::vector<int32_t> toggleKeys{113, 192, 220};
    util::FlxSignal drawDebugChanged;
    util::FlxSignal visibilityChanged;

    void setLayout(int32_t) {}
    void resetLayout() {}
    // The callback is dropped along with the other arguments, so it is never run.
    std::shared_ptr<ui::FlxSystemButton> addButton(int32_t, const std::shared_ptr<platform::BitmapData>&,
                                                   std::function<void()>, bool = false, bool = false) {
        return nullptr;
    }
    void removeButton(const std::shared_ptr<ui::FlxSystemButton>&, bool = true) {}
    std::shared_ptr<void> track(const platform::Dynamic&, const std::string& = "") { return nullptr; }
    void addTrackerProfile(const std::shared_ptr<debug::watch::TrackerProfile>&) {}

    bool get_drawDebug() const { return _drawDebug; }
    // The flags only remember what was set, so a getter returns the last value written, starting
    // from false.
    bool set_drawDebug(bool value) { return _drawDebug = value; }
    bool get_visible() const { return _visible; }
    bool set_visible(bool value) { return _visible = value; }

private:
    bool _drawDebug = false;
    bool _visible = false;
};

}  // namespace flixel::system::frontEnds
