#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/util/FlxColor.h"
#include "platform/Number.h"

namespace flixel::math {

// Seeded Lehmer generator (modulus 2^31 - 1, multiplier 48271): one number of state, so a sequence
// replays after setting the seed again. `int`, `float` and `bool` are C++ keywords, so those
// operations are int_, float_ and bool_.
//
// Exclusion lists that leave no value to draw raise platform::Error instead of looping forever.
class FlxRandom {
public:
    static constexpr double MULTIPLIER = 48271.0;
    static constexpr int32_t MODULUS = 2147483647;

    // The weights slice built by the last getObject call.
    static std::vector<double> _arrayFloatHelper;

    // Without a seed the generator seeds itself from the system's random source.
    explicit FlxRandom(std::optional<int32_t> seed = std::nullopt);

    static int32_t rangeBound(int32_t value) {
        return value < 1 ? 1 : (value > MODULUS - 1 ? MODULUS - 1 : value);
    }

    int32_t get_initialSeed() const { return initialSeed; }
    int32_t set_initialSeed(int32_t seed) {
        int32_t s = rangeBound(seed);
        internalSeed = s;
        initialSeed = s;
        return s;
    }
    // Moves the state without changing the recorded initial seed.
    int32_t get_currentSeed() const { return platform::toInt32(internalSeed); }
    int32_t set_currentSeed(int32_t seed) {
        internalSeed = rangeBound(seed);
        return platform::toInt32(internalSeed);
    }
    int32_t resetInitialSeed();

    // In [min, max] (bounds in either order). With the defaults and no exclusions, the raw state.
    int32_t int_(int32_t min = 0, int32_t max = 2147483647, const std::vector<int32_t>* excludes = nullptr);
    double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    // Box-Muller; the second value of each pair is kept for the next call, even across reseeding.
    double floatNormal(double mean = 0, double stdDev = 1);
    bool bool_(double chance = 50) { return chance > float_(0, 100); }
    int32_t sign(double chance = 50) { return bool_(chance) ? 1 : -1; }
    int32_t weightedPick(const std::vector<double>& weights);

    // An element of objects[startIndex..endIndex] chosen by weight (all 1 when no weights), or null
    // for an empty list. Indices are clamped and swapped as needed.
    template <class T>
    const T* getObject(const std::vector<T>& objects, const std::vector<double>* weights = nullptr,
                       int32_t startIndex = 0, std::optional<int32_t> endIndex = std::nullopt);

    // A colour with random channels, drawn red, green, blue, then alpha (unless one is given);
    // min and max bound each channel.
    util::FlxColor color(std::optional<util::FlxColor> min = std::nullopt,
                         std::optional<util::FlxColor> max = std::nullopt,
                         std::optional<int32_t> alpha = std::nullopt, bool greyScale = false);

    double generate() {
        internalSeed = std::fmod(internalSeed * MULTIPLIER, static_cast<double>(MODULUS));
        return internalSeed;
    }

    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI = M_PI * 2;
    double _floatNormalRho = 0;
    double internalSeed = 1;

private:
    int32_t initialSeed = 1;
};

template <class T>
const T* FlxRandom::getObject(const std::vector<T>& objects, const std::vector<double>* weights,
                              int32_t startIndex, std::optional<int32_t> endIndex) {
    if (objects.empty()) return nullptr;
    auto count = static_cast<int32_t>(objects.size());
    std::vector<double> ones;
    if (!weights) {
        ones.assign(objects.size(), 1.0);
        weights = &ones;
    }
    int32_t end = endIndex ? *endIndex : count - 1;
    auto clampIndex = [count](int32_t i) { return i < 0 ? 0 : (i > count - 1 ? count - 1 : i); };
    int32_t start = clampIndex(startIndex);
    end = clampIndex(end);
    if (end < start) std::swap(start, end);
    auto lastWeight = static_cast<int32_t>(weights->size()) - 1;
    if (end > lastWeight) end = lastWeight;
    _arrayFloatHelper.clear();
    for (int32_t i = start; i <= end; ++i) _arrayFloatHelper.push_back((*weights)[static_cast<size_t>(i)]);
    int32_t pos = start + weightedPick(_arrayFloatHelper);
    if (pos < 0 || pos >= count) return nullptr;
    return &objects[static_cast<size_t>(pos)];
}

}  // namespace flixel::math
