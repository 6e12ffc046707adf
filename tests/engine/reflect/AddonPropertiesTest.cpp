/*
 * Drives effects and transitions by class and member name through the reflection registry, then
 * checks the results against the same objects in C++. An ObjectRef refers to the live object, so a
 * property set by name is visible through the typed pointer, and static members are reached
 * through a reference to the class. The classes under test keep global state, which the fixture
 * resets after every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/effects/FlxTrail.h"
#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using flixel::reflect::ListRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

class AddonProperties : public ::testing::Test {
protected:
    // The transition defaults and the bitmap front end are global; without this, what one test
    // sets would reach the next.
    void TearDown() override {
        addons::transition::FlxTransitionableState::resetDefaults();
        FlxG::bitmap->reset();
    }
    // An unknown class name is recorded as a failure and gives a null reference, so callers check
    // isNull before going on.
    static ObjectRef create(const char* cls, const std::vector<Value>& args) {
        const auto* info = Registry::findClass(cls);
        EXPECT_NE(info, nullptr) << cls;
        return info ? info->createWith(args) : ObjectRef();
    }
};

}  // namespace

// The effects by name: the trail grows and forgets, the wave is found in its sprite's effect list
// as the wave it is, and the grid helper paints.
TEST_F(AddonProperties, EffectsByName) {
    auto target = std::make_shared<FlxSprite>(5, 7);
    target->makeGraphic(10, 10, 0xFFFFFFFFu);
    ObjectRef trail = create("flixel.addons.effects.FlxTrail", {Value(ObjectRef(target))});
    ASSERT_FALSE(trail.isNull());
    EXPECT_EQ(trail.get("trailLength").toNumber(), 10);
    EXPECT_EQ(trail.get("target").asObject(), ObjectRef(target));
    trail.call("increaseLength", {3});
    // The default length of 10 grows by 3, and the trail holds one member for each step.
    EXPECT_EQ(trail.as<addons::effects::FlxTrail>()->get_members().size(), 13u);
    // With a delay of 1 every update records a position, so three updates give three records.
    trail.set("delay", 1);
    for (int i = 0; i < 3; ++i) trail.call("update", {1.0 / 60});
    EXPECT_EQ(trail.get("recordedCount").toNumber(), 3);
    trail.call("resetTrail");
    EXPECT_EQ(trail.get("recordedCount").toNumber(), 0);

    using addons::effects::chainable::FlxWaveEffect;
    auto wave = std::make_shared<FlxWaveEffect>(addons::effects::chainable::FlxWaveMode::ALL, 4);
    auto sprite = std::make_shared<addons::effects::chainable::FlxEffectSprite>(
        target, std::vector<addons::effects::chainable::IFlxEffectPtr>{wave});
    // The vector of effects arrives as a ListRef whose elements are read as values.
    auto effects = ObjectRef(sprite).get("effects").asObject().as<ListRef>();
    ASSERT_TRUE(effects);
    ASSERT_EQ(effects->length(), 1);
    ObjectRef first = effects->get(0).asObject();
    ASSERT_NE(first.classInfo(), nullptr) << "the effect list hands out the wave as a wave";
    // The list is declared with the interface type, yet the element resolves to its concrete
    // class. Without that, strength and interlaceOffset could not be found by name.
    EXPECT_EQ(first.classInfo()->name(), "flixel.addons.effects.chainable.FlxWaveEffect");
    first.set("strength", 9);
    // The write reached the wave held here, so the list hands out the object and not a copy.
    EXPECT_EQ(wave->strength, 9);
    first.set("active", false);
    EXPECT_FALSE(wave->active);
    first.set("interlaceOffset", 0.25);
    EXPECT_EQ(wave->get_interlaceOffset(), 0.25);
    EXPECT_EQ(first.call("calculateOffset", {0}).toNumber(), wave->calculateOffset(0));

    // Cells of 10 by 10 in a 40 by 20 picture give four columns and two rows. Pixel (10, 0) is in
    // the second column and (10, 10) in the second column of the second row.
    const Value grid = ObjectRef::ofClass("flixel.addons.display.FlxGridOverlay")
                           .call("createGrid", {10, 10, 40, 20, true, 0xFF111111u, 0xFF222222u});
    auto bmp = grid.asObject().as<platform::BitmapData>();
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 40);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0xFF111111u);
    EXPECT_EQ(bmp->getPixel32(10, 0), 0xFF222222u);
    EXPECT_EQ(bmp->getPixel32(10, 10), 0xFF111111u) << "alternate rows start with the other colour";
    // A cell width of 0 cannot tile anything; the call answers null and does not throw.
    EXPECT_TRUE(ObjectRef::ofClass("flixel.addons.display.FlxGridOverlay")
                    .call("createGrid", {0, 10, 40, 20, true, 0, 0})
                    .isNull());
}

// The transitions by name: the status constants, the screens' defaults and skip flags, a fade
// made from its record, and the built-in tile pictures.
TEST_F(AddonProperties, TransitionsByName) {
    ObjectRef status = ObjectRef::ofClass("flixel.addons.transition.TransitionStatus");
    EXPECT_EQ(status.get("FULL").toNumber(), 3);
    EXPECT_EQ(status.get("NONE").toNumber(), -1);

    ObjectRef screens = ObjectRef::ofClass("flixel.addons.transition.FlxTransitionableState");
    screens.set("skipNextTransIn", true);
    EXPECT_TRUE(addons::transition::FlxTransitionableState::skipNextTransIn);
    ObjectRef data =
        create("flixel.addons.transition.TransitionData", {Value("fade"), Value(0xFF000000u), Value(0.5)});
    screens.set("defaultTransIn", Value(data));
    // Pointers are compared: the default is the record itself, shared and not copied.
    EXPECT_EQ(addons::transition::FlxTransitionableState::defaultTransIn.get(),
              data.as<addons::transition::TransitionData>().get());
    // Only a default for the way in is set, so the new screen has transIn but no transOut.
    ObjectRef screen = create("flixel.addons.transition.FlxTransitionableState", {});
    EXPECT_EQ(screen.get("transIn").asObject(), data) << "a new screen takes the default";
    EXPECT_TRUE(screen.get("hasTransIn").dynamic().asBool());
    EXPECT_FALSE(screen.get("hasTransOut").dynamic().asBool());
    // Clears the skip flag and the default together; the record stays alive through data, which is
    // used again below.
    screens.call("resetDefaults");
    EXPECT_FALSE(screens.get("skipNextTransIn").dynamic().asBool());
    EXPECT_TRUE(screens.get("defaultTransIn").isNull());

    // Direction and region must be present: null is refused with an error when assigned, not later
    // when a transition reads it.
    EXPECT_THROW(data.set("direction", nullptr), platform::Error);
    EXPECT_THROW(data.set("region", nullptr), platform::Error);
    ObjectRef fade = create("flixel.addons.transition.TransitionFade", {Value(data)});
    ASSERT_FALSE(fade.isNull());
    // The fade refers to the same record it was made from, and it does not start by itself.
    EXPECT_EQ(fade.get("data").asObject(), data);
    EXPECT_FALSE(fade.get("started").dynamic().asBool());
    // After this call tweenStr names the property that the fade animates.
    fade.call("setTweenValues", {0, 0, 0});
    EXPECT_EQ(fade.get("tweenStr").dynamic().asString(), "alpha");

    for (const char* name : {"GraphicTransTileSquare", "GraphicTransTileCircle", "GraphicTransTileDiamond"}) {
        // Adds the class name to any failure in this pass, since the checks are the same for all
        // three.
        SCOPED_TRACE(name);
        ObjectRef pictures = ObjectRef::ofClass(std::string("flixel.addons.transition.") + name);
        auto sheet = pictures.call("create").asObject().as<platform::BitmapData>();
        // ASSERT leaves the test here if the sheet is null, so the next line cannot dereference
        // it.
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->width(), 544);
        EXPECT_NE(pictures.get("assetKey").dynamic().asString().find("transitions/"), std::string::npos);
    }
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.text.TypeSound").get("assetKey").dynamic().asString(),
              "flixel/sounds/type.ogg");
}
