#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/motion/LinearPath.h"
#include "platform/text/TextField.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;
using flixel::FlxSprite;
using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;

namespace {

// A fresh global manager for the test; the old one comes back afterwards.
class TweensByName : public ::testing::Test {
protected:
    void SetUp() override {
        previous = FlxTween::globalManager;
        manager = std::make_shared<FlxTweenManager>();
        FlxTween::globalManager = manager;
    }
    void TearDown() override {
        manager->clear();
        FlxTween::globalManager = previous;
    }
    ObjectRef statics() const { return ObjectRef::ofClass("flixel.tweens.FlxTween"); }

    std::shared_ptr<FlxTweenManager> previous;
    std::shared_ptr<FlxTweenManager> manager;
};

}  // namespace

TEST(TweenProperties, EasingConstantsAndOptionsByName) {
    const double savedB1 = flixel::tweens::FlxEase::B1;
    const std::vector<Row> rows = {
        {"flixel.tweens.FlxEase", "PI2", Op::StaticGet, {}, M_PI / 2},
        {"flixel.tweens.FlxEase", "B6", Op::StaticGet, {}, 2.625 / 2.75},
        // The bounce curve reads B1 at each call: a write by name changes it.
        {"flixel.tweens.FlxEase", "B1", Op::StaticSet, {0.0}, 0.0},
        {"flixel.tweens.FlxEase",
         "bounceOut",
         Op::StaticCall,
         {0.2},
         7.5625 * std::pow(0.2 - 1.5 / 2.75, 2) + 0.75},
        {"flixel.tweens.motion.QuadMotion", "curveLength", Op::StaticCall, {0, 0, 50, 0, 100, 0}, 100},
        {"flixel.tweens.FlxTween", "resolveTweenOptions", Op::StaticCall, {Dynamic()}, rec({{"type", 8}})},
        {"flixel.tweens.FlxTween",
         "resolveTweenOptions",
         Op::StaticCall,
         {rec({{"type", 2}})},
         rec({{"type", 2}})},
        {"flixel.tweens.FlxTween",
         "resolveTweenOptions",
         Op::StaticCall,
         {3},
         {},
         "flixel.tweens.FlxTween.resolveTweenOptions: expected Record, got Int"},
    };
    runTable(rows);
    flixel::tweens::FlxEase::B1 = savedB1;

    // A record without a type gets it written into the record itself.
    Dynamic options = rec({{"startDelay", 1}});
    MethodRef(ObjectRef::ofClass("flixel.tweens.FlxTween"), "resolveTweenOptions").call({options});
    EXPECT_EQ(options["type"], Dynamic(FlxTween::ONESHOT));
}

TEST_F(TweensByName, TheManagerIsReachedAsAManagerAndMakesPathsFromAPathsPoints) {
    // The global manager reads as a manager (and so as the engine object it is).
    Value read = statics().get("globalManager");
    ASSERT_TRUE(read.isObject());
    ASSERT_NE(read.asObject().classInfo(), nullptr);
    EXPECT_EQ(read.asObject().classInfo()->name(), "flixel.tweens.FlxTweenManager");
    EXPECT_EQ(read.asObject().get("visible").dynamic(), Dynamic(false));

    // A path made by name; its points read as a list handle of its own points.
    auto sprite = std::make_shared<FlxSprite>();
    ObjectRef path = ObjectRef(std::make_shared<flixel::tweens::motion::LinearPath>());
    MethodRef(path, "addPoint").call({0, 0});
    MethodRef(path, "addPoint").call({100, 0});
    MethodRef(path, "addPoint").call({100, 50});
    ObjectRef points = path.get("points").asObject();
    ASSERT_EQ(points.get("length").toNumber(), 3);
    auto own = path.as<flixel::tweens::motion::LinearPath>();
    EXPECT_EQ(MethodRef(points, "get").call({2}).asObject(), ObjectRef(own->points[2]));

    // The manager's factory takes that list: the same path, now driving the sprite.
    ObjectRef made = read.asObject()
                         .callWith("linearPath", {Value(ObjectRef(sprite)), Value(points), Value(1.5)})
                         .asObject();
    ASSERT_TRUE(made);
    EXPECT_NEAR(made.get("distance").toNumber(), 150, 1e-9);
    EXPECT_EQ(numbers(made.get("_pointT")), (std::vector<double>{0, 100.0 / 150.0, 1}));
    EXPECT_EQ(manager->_tweens.size(), 1u);
    EXPECT_EQ(read.asObject().get("_tweens").asObject().get("length").toNumber(), 1);
    manager->update(1.25);
    EXPECT_NEAR(sprite->x, 100, 1e-9);
    EXPECT_NEAR(sprite->y, 25, 1e-9);
    EXPECT_EQ(made.get("_index").toNumber(), 1);
    EXPECT_NEAR(made.get("_prevPoint").asObject().get("x").toNumber(), 100, 1e-9);

    // The fractions and the index are the path's bookkeeping: not written by name.
    EXPECT_THROW(made.set("_pointT", Dynamic(platform::DynamicArray{0.0})), platform::Error);
    EXPECT_THROW(made.set("_index", 5), platform::Error);
    EXPECT_TRUE(
        MethodRef(made, "isTweenOf").callWith({Value(ObjectRef(sprite)), Value("x")}).dynamic().asBool());
    EXPECT_FALSE(
        MethodRef(made, "isTweenOf").callWith({Value(ObjectRef(sprite)), Value("angle")}).dynamic().asBool());

    // remove by name takes it out of the list; add puts it back.
    read.asObject().callWith("remove", {Value(made), Value(false)});
    EXPECT_TRUE(manager->_tweens.empty());
    read.asObject().callWith("add", {Value(made)});
    EXPECT_EQ(manager->_tweens.size(), 1u);
}

TEST_F(TweensByName, ChainsCallbacksAndPropertyInfosByName) {
    auto sprite = std::make_shared<FlxSprite>();
    ObjectRef first = statics()
                          .callWith("tween", {Value(ObjectRef(sprite)), Value(rec({{"scale.x", 3}})),
                                              Value(1), Value(rec({{"type", FlxTween::PERSIST}}))})
                          .asObject();
    ObjectRef second = statics().callWith("num", {Value(0), Value(10), Value(1)}).asObject();
    ASSERT_TRUE(first && second);

    // The property info of "scale.x": the sprite's own scale point and its field.
    ObjectRef infos = first.get("_propertyInfos").asObject();
    ASSERT_EQ(infos.get("length").toNumber(), 1);
    ObjectRef info = MethodRef(infos, "get").call({0}).asObject();
    EXPECT_EQ(info.get("object").asObject(), ObjectRef(sprite->scale));
    EXPECT_EQ(info.get("field").dynamic(), Dynamic("x"));
    EXPECT_TRUE(std::isnan(info.get("startValue").toNumber()));
    EXPECT_THROW(info.set("field", "y"), platform::Error);

    // Chaining by name: the second leaves the manager and runs when the first ends (the first
    // persists, so it keeps its link to the chain).
    MethodRef(first, "addChainedTween").callWith({Value(second)});
    EXPECT_EQ(first.get("_chainedTweens").asObject().get("length").toNumber(), 1);
    EXPECT_EQ(manager->_tweens.size(), 1u);
    int completed = 0;
    first.set("onComplete", Dynamic::function([&](const std::vector<Dynamic>& args) {
                  ++completed;
                  EXPECT_EQ(args.size(), 1u);
                  return Dynamic();
              }));
    manager->update(0.5);
    EXPECT_NEAR(info.get("startValue").toNumber(), 1, 1e-9);
    EXPECT_NEAR(info.get("range").toNumber(), 2, 1e-9);
    EXPECT_NEAR(sprite->scale->get_x(), 2, 1e-9);
    EXPECT_NEAR(first.get("_secondsSinceStart").toNumber(), 0.5, 1e-9);
    EXPECT_TRUE(first.get("_running").dynamic().asBool());
    manager->update(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(first.get("_nextTweenInChain").asObject(), second);
    EXPECT_TRUE(second.get("active").dynamic().asBool());

    // A number tween set up again by name runs the new range.
    MethodRef(second, "tween").call({10, 20, 2});
    manager->update(1);
    EXPECT_NEAR(second.get("value").toNumber(), 15, 1e-9);

    // setVarsOnEnd by name ends the run as the manager would.
    MethodRef(second, "setVarsOnEnd").call();
    EXPECT_FALSE(second.get("active").dynamic().asBool());
    EXPECT_TRUE(second.get("finished").dynamic().asBool());
}

// A chain made by name that leads back into itself (a motion chained after itself, two tweens
// after each other), cancelled whole, before and after destroy: each tween is cancelled once
// (a destroyed motion chained after itself recursed for ever).
TEST_F(TweensByName, AChainThatLeadsBackIntoItselfIsCancelledOnce) {
    for (const char* kind : {"flixel.tweens.motion.LinearMotion", "flixel.tweens.motion.QuadPath"}) {
        for (const bool destroyedFirst : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (destroyedFirst ? " destroyed" : ""));
            const auto* cls = flixel::reflect::Registry::findClass(kind);
            ASSERT_NE(cls, nullptr);
            ObjectRef a = cls->create({});
            ObjectRef b = cls->create({});
            if (destroyedFirst) MethodRef(a, "destroy").call();
            MethodRef(a, "then").callWith({Value(a)});
            // Starts the chain: a follows itself (a live one's manager destroys it on the cancel,
            // a destroyed one has no manager and keeps the link).
            MethodRef(a, "cancel").call();
            if (destroyedFirst) EXPECT_EQ(a.get("_nextTweenInChain").asObject(), a);
            MethodRef(a, "cancelChain").call();
            MethodRef(a, "then").callWith({Value(b)});
            MethodRef(b, "then").callWith({Value(a)});
            MethodRef(a, "cancel").call();
            MethodRef(b, "cancel").call();
            MethodRef(a, "cancelChain").call();
            EXPECT_FALSE(a.get("active").dynamic().asBool());
            EXPECT_FALSE(b.get("active").dynamic().asBool());
        }
    }
}

TEST(TextProperties, FormatsMarkupAndTheTextFieldByName) {
    auto text = std::make_shared<flixel::text::FlxText>(0, 0, 100, std::string("a *b* c"));
    ObjectRef ref(text);
    EXPECT_EQ(ref.get("textField").asObject(), ObjectRef(text->textField));
    EXPECT_THROW(ref.set("textField", Dynamic()), platform::Error);
    EXPECT_EQ(ObjectRef::ofClass("flixel.text.FlxText").get("VERTICAL_GUTTER").toNumber(), 4);

    // setFormat and setBorderStyle by name, with their defaults.
    MethodRef(ref, "setFormat").call({Dynamic(), 16, static_cast<int32_t>(0xFF00FF00u), "right"});
    EXPECT_EQ(text->get_size(), 16);
    EXPECT_EQ(text->get_alignment(), "right");
    EXPECT_EQ(static_cast<uint32_t>(text->color), 0xFF00FF00u);
    MethodRef(ref, "setBorderStyle").call({static_cast<int32_t>(flixel::text::FlxTextBorderStyle::OUTLINE)});
    EXPECT_EQ(text->borderStyle, flixel::text::FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(text->borderSize, 1);

    // A marker pair made by name, applied through a list handle.
    ObjectRef format =
        Registry::findClass("flixel.text.FlxTextFormat")->create({static_cast<int32_t>(0xFFFF0000u)});
    ASSERT_TRUE(format);
    ObjectRef pair =
        Registry::findClass("flixel.text.FlxTextFormatMarkerPair")->createWith({Value(format), Value("*")});
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair.get("marker").dynamic(), Dynamic("*"));
    auto rules = std::make_shared<const std::vector<flixel::text::FlxTextFormatMarkerPairPtr>>(
        std::vector<flixel::text::FlxTextFormatMarkerPairPtr>{
            pair.as<flixel::text::FlxTextFormatMarkerPair>()});
    Value list =
        flixel::reflect::detail::listOf<std::vector<flixel::text::FlxTextFormatMarkerPairPtr>>(rules);
    MethodRef(ref, "applyMarkup").callWith({Value("a *b* c"), list});
    EXPECT_EQ(text->text, "a b c");
    ASSERT_EQ(text->formatRanges().size(), 1u);
    EXPECT_EQ(text->formatRanges()[0].range.start, 2);
    EXPECT_EQ(text->formatRanges()[0].range.end, 3);

    // Formats added and removed by name; the regeneration runs by name too.
    MethodRef(ref, "clearFormats").call();
    MethodRef(ref, "addFormat").callWith({Value(format), Value(0), Value(1)});
    EXPECT_EQ(text->formatRanges().size(), 1u);
    MethodRef(ref, "removeFormat").callWith({Value(format)});
    EXPECT_TRUE(text->formatRanges().empty());
    EXPECT_TRUE(MethodRef(ref, "regenPending").call().dynamic().asBool());
    MethodRef(ref, "regenGraphic").call();
    EXPECT_FALSE(MethodRef(ref, "regenPending").call().dynamic().asBool());
}
