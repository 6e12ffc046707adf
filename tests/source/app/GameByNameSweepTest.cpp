#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ByName.h"
#include "engine/reflect/Registry.h"
#include "support/ByNameSweep.h"

// The game's own registered classes through the same sweep as the engine's (tests/engine/reflect):
// made by name, written and called with hostile values, and again once destroyed.
namespace {

using bynamesweep::ByNameSweep;
using flixel::reflect::ClassInfo;
using flixel::reflect::Registry;

TEST_P(ByNameSweep, NothingCrashesAndOnlyTheRegistrysErrorGetsOut) {
    sweep(GetParam());
}

std::vector<std::string> gameClasses() {
    std::set<std::string> engine;
    for (const ClassInfo* cls : Registry::classes()) engine.insert(cls->name());
    registerGameByName();
    std::vector<std::string> names;
    for (const ClassInfo* cls : Registry::classes())
        if (!engine.count(cls->name())) names.push_back(cls->name());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryGameClass, ByNameSweep, ::testing::ValuesIn(gameClasses()),
                         bynamesweep::testName);

}  // namespace
