#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace flixel::addons::ui {

// A chord: one main input that counts only while one of the combos is held (when there are
// combos) and none of the forbiddens is (when there are forbiddens). It keeps no state between
// frames; every query reads the engine's input of the current frame.
class FlxBaseMultiInput {
public:
    using Inputs = std::optional<std::vector<int32_t>>;

    int32_t input = 0;
    Inputs combos;      // none: no requirement; empty: can never be met
    Inputs forbiddens;  // none: no restriction

    FlxBaseMultiInput() = default;
    virtual ~FlxBaseMultiInput() = default;

    virtual void destroy() {
        combos.reset();
        forbiddens.reset();
    }
    virtual bool checkJustPressed() const { return false; }
    virtual bool checkJustReleased() const { return false; }
    virtual bool checkPressed() const { return false; }
    // Whether "one of them is held" equals value.
    virtual bool checkCombos(bool) const { return false; }
    virtual bool checkForbiddens(bool) const { return false; }

    bool justPressed() const { return checkJustPressed() && passCombosAndForbiddens(); }
    bool pressed() const { return checkPressed() && passCombosAndForbiddens(); }
    // The combos are not asked: letting the modifier go first still reports the release.
    bool justReleased() const { return checkJustReleased() && (!forbiddens || checkForbiddens(false)); }
    bool passCombosAndForbiddens(bool combosValue = true, bool forbiddensValue = false) const {
        if (combos && !checkCombos(combosValue)) return false;
        if (forbiddens && !checkForbiddens(forbiddensValue)) return false;
        return true;
    }
    // Same class and input, and each of this chord's combos and forbiddens found in the other's
    // (one-sided: [A] equals [A, B], not the reverse).
    bool equals(const FlxBaseMultiInput* other) const;
};

}  // namespace flixel::addons::ui
