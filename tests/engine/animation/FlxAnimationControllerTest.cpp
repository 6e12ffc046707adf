#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/Error.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::animation;
using namespace flixel::graphics::frames;

namespace {

// A sprite whose frames carry the given names, in that collection order.
std::shared_ptr<FlxSprite> spriteWith(const std::vector<std::string>& names) {
    static int n = 0;
    std::string img = "anim" + std::to_string(n++) + ".png";
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += names[i] + " = " + std::to_string(i * 4) + " 0 4 4\n";
    auto g = FlxG::bitmap->create(4 * static_cast<int>(names.size()) + 4, 4, 0xFFFFFFFFu, false, img);
    auto s = std::make_shared<FlxSprite>();
    s->set_frames(FlxAtlasFrames::fromSpriteSheetPacker(g, text));
    return s;
}

std::vector<std::string> frameNames(FlxSprite& s, const std::string& anim) {
    std::vector<std::string> out;
    for (int32_t i : *s.animation->getByName(anim)->frames) out.push_back(*s.frames->frames[i]->name);
    return out;
}

// True when the animation was made inside the controller object itself.
bool inside(const FlxAnimationController& c, const std::shared_ptr<FlxAnimation>& anim) {
    auto* p = reinterpret_cast<const char*>(anim.get());
    return p >= reinterpret_cast<const char*>(&c) && p < reinterpret_cast<const char*>(&c + 1);
}

}  // namespace

TEST(FlxAnimationController, FramesByPrefixFollowTheNumberAfterIt) {
    TestAssets assets;
    struct Case {
        std::vector<std::string> names;
        std::string prefix;
        std::vector<std::string> expected;
    } cases[] = {
        {{"idle0002", "idle0000", "idle0001"}, "idle", {"idle0000", "idle0001", "idle0002"}},
        {{"idle10", "idle9", "idle0011", "idle008"}, "idle", {"idle008", "idle9", "idle10", "idle0011"}},
        {{"run0002.png", "run0000.png", "run0001.png"}, "run", {"run0000.png", "run0001.png", "run0002.png"}},
        {{"idle0003", "idle dance0003", "idle0001"}, "idle", {"idle dance0003", "idle0001", "idle0003"}},
        {{"a0001.png", "a0002"}, "a", {"a0002", "a0001.png"}},
        {{"sing LEFT0001", "sing LEFT0000", "sing DOWN0000"},
         "sing LEFT",
         {"sing LEFT0000", "sing LEFT0001"}},
    };
    for (const auto& c : cases) {
        auto s = spriteWith(c.names);
        s->animation->addByPrefix("x", c.prefix, 24, false);
        ASSERT_TRUE(s->animation->getByName("x")) << c.prefix;
        EXPECT_EQ(frameNames(*s, "x"), c.expected);
    }
    auto s = spriteWith({"idle0000"});
    s->animation->addByPrefix("none", "walk");
    EXPECT_FALSE(s->animation->getByName("none"));
    s->animation->play("none");
    EXPECT_FALSE(s->animation->get_curAnim());
}

// Sprites making the same animation by prefix from one atlas read one frame list; appending to
// one sprite's animation changes only its own.
TEST(FlxAnimationController, PrefixAnimationsShareTheirListUntilAppendedTo) {
    TestAssets assets;
    auto a = spriteWith({"idle0001", "idle0000", "walk0000"});
    auto b = std::make_shared<FlxSprite>();
    b->set_frames(a->frames);
    a->animation->addByPrefix("idle", "idle", 24);
    b->animation->addByPrefix("rest", "idle", 12);
    ASSERT_TRUE(a->animation->getByName("idle") && b->animation->getByName("rest"));
    EXPECT_EQ(a->animation->getByName("idle")->frames, b->animation->getByName("rest")->frames);
    a->animation->appendByPrefix("idle", "walk");
    EXPECT_EQ(frameNames(*a, "idle"), (std::vector<std::string>{"idle0000", "idle0001", "walk0000"}));
    EXPECT_EQ(frameNames(*b, "rest"), (std::vector<std::string>{"idle0000", "idle0001"}));
    b->animation->append("rest", {2});
    EXPECT_EQ(frameNames(*b, "rest"), (std::vector<std::string>{"idle0000", "idle0001", "walk0000"}));
    auto c = std::make_shared<FlxSprite>();
    c->set_frames(a->frames);
    c->animation->addByPrefix("idle", "idle", 24);
    EXPECT_EQ(frameNames(*c, "idle"), (std::vector<std::string>{"idle0000", "idle0001"}));
}

TEST(FlxAnimationController, ByIndicesNamesAndAdd) {
    TestAssets assets;
    auto s = spriteWith(
        {"idle0000", "idle0001", "idle0002", "idle0003", "idle0004", "idle0005", "idle3", "idle03"});
    s->animation->addByIndices("i", "idle", {3, 0, 9}, "", 24);
    EXPECT_EQ(frameNames(*s, "i"), (std::vector<std::string>{"idle0003", "idle0000"}));
    s->animation->addByStringIndices("si", "idle", {"0005", "5", "0001"}, "", 24);
    EXPECT_EQ(frameNames(*s, "si"), (std::vector<std::string>{"idle0005", "idle0001"}));
    s->animation->addByNames("n", {"idle0004", "nope", "idle03"}, 24);
    EXPECT_EQ(frameNames(*s, "n"), (std::vector<std::string>{"idle0004", "idle03"}));

    std::vector<int32_t> mine{0, 5, 99};
    s->animation->add("a", mine);
    EXPECT_EQ(*s->animation->getByName("a")->frames, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(mine.size(), 3u);
    auto shared = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 5});
    s->animation->add("b", shared);
    EXPECT_EQ(s->animation->getByName("b")->frames, shared);
    s->animation->add("c", std::vector<int32_t>{50, 60});
    EXPECT_FALSE(s->animation->getByName("c"));
}

TEST(FlxAnimation, TimingLoopingAndFinish) {
    TestAssets assets;
    auto s = spriteWith({"f0", "f1", "f2", "f3"});
    std::vector<int> shown;
    int finishes = 0;
    s->animation->callback = [&](const std::string&, int32_t, int32_t index) { shown.push_back(index); };
    s->animation->finishCallback = [&](const std::string&) { ++finishes; };
    s->animation->add("once", std::vector<int32_t>{0, 1, 2, 3}, 24, false);
    s->animation->play("once");
    auto anim = s->animation->get_curAnim();
    s->update(1.0 / 24);
    EXPECT_EQ(anim->curFrame, 0);
    s->update(0.1 - 1.0 / 24);
    EXPECT_EQ(anim->curFrame, 2);
    EXPECT_NEAR(anim->_frameTimer, 0.1 - 2.0 / 24, 1e-9);
    s->update(1.0);
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(anim->curFrame, 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 3}));
    s->update(1.0);
    EXPECT_EQ(finishes, 1);

    shown.clear();
    s->animation->play("once", true, true);
    s->update(0.26);
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(finishes, 2);

    s->animation->add("loop", std::vector<int32_t>{0, 1, 2, 3}, 10, true);
    s->animation->play("loop");
    s->update(0.55);
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 1);
    EXPECT_FALSE(s->animation->get_finished());

    s->animation->play("loop", false, false, 3);  // running: start frame ignored
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 1);
    s->animation->play("once", false, false, 10);
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 3);
    EXPECT_EQ(s->animation->frameIndex, 3);
}

// A step, delay or timer given by name that would take a looping animation through billions of
// frames, or never end, runs a bounded number of frames and leaves the animation on one of its own.
TEST(FlxAnimation, AnExtremeStepDelayOrTimerEndsTheUpdate) {
    TestAssets assets;
    auto s = spriteWith({"f0", "f1", "f2", "f3"});
    int shown = 0;
    s->animation->callback = [&](const std::string&, int32_t, int32_t) { ++shown; };
    s->animation->add("loop", std::vector<int32_t>{0, 1, 2, 3}, 24, true);
    s->animation->play("loop");
    auto anim = s->animation->get_curAnim();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double delay, timer, step;
    } cases[] = {
        {1.0 / 24, 0, 2147483647.0}, {1.0 / 24, 0, 1e300},  {1.0 / 24, 0, inf}, {1.0 / 24, 0, std::nan("")},
        {1.0 / 24, inf, 0},          {1e-300, 0, 1.0 / 60}, {-1, 0, 1.0 / 60},  {std::nan(""), 0, 1},
    };
    for (const Case& c : cases) {
        anim->delay = c.delay;
        anim->_frameTimer = c.timer;
        shown = 0;
        s->update(c.step);
        EXPECT_LE(shown, 1000) << c.delay << " " << c.timer << " " << c.step;
        EXPECT_TRUE(std::isfinite(anim->_frameTimer)) << c.delay << " " << c.timer << " " << c.step;
        EXPECT_GE(anim->curFrame, 0);
        EXPECT_LE(anim->curFrame, 3);
    }
    // An ordinary step afterwards moves on as before.
    anim->set_frameRate(24);
    anim->_frameTimer = 0;
    const int32_t before = anim->curFrame;
    s->update(1.5 / 24);
    EXPECT_EQ(anim->curFrame, (before + 1) % 4);
}

TEST(FlxAnimation, ZeroRateFinishesOnce) {
    TestAssets assets;
    auto s = spriteWith({"f0", "f1"});
    int finishes = 0;
    s->animation->finishCallback = [&](const std::string& name) {
        EXPECT_EQ(name, "still");
        ++finishes;
    };
    s->animation->add("still", std::vector<int32_t>{1, 0}, 0);
    s->animation->play("still");
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(s->animation->get_finished());
    EXPECT_EQ(s->animation->frameIndex, 1);
    s->update(5);
    EXPECT_EQ(s->animation->frameIndex, 1);
}

TEST(FlxAnimationController, ReplacingAndRemovingAnimations) {
    TestAssets assets;
    auto s = spriteWith({"f0", "f1", "f2"});
    s->animation->add("a", std::vector<int32_t>{0, 1}, 10);
    s->animation->play("a");
    auto old = s->animation->getByName("a");
    s->animation->add("a", std::vector<int32_t>{2}, 10);
    EXPECT_FALSE(old->frames);  // the replaced animation is destroyed
    EXPECT_FALSE(s->animation->get_curAnim());
    s->update(1);
    s->animation->play("a");
    EXPECT_EQ(s->animation->frameIndex, 2);

    s->animation->add("b", std::vector<int32_t>{0}, 10);
    s->animation->remove("a");
    EXPECT_FALSE(s->animation->get_curAnim());
    EXPECT_EQ(s->animation->get_name(), "");
    EXPECT_TRUE(s->animation->get_finished());
    s->update(1);  // nothing current, nothing dangling
    s->animation->play("b");
    s->animation->remove("zzz");
    EXPECT_EQ(s->animation->get_name(), "b");
}

// The table of names behaves as one ordered map whether the first animation lives inside the
// controller (a sprite's own) or on the heap (any other controller): adds before and after it,
// replacing it, removing it, refilling after the table emptied; then copying and new frames that
// keep the animations.
TEST(FlxAnimationController, NamesLikeAnOrderedMapInPlaceOrNot) {
    TestAssets assets;
    enum Op { Add, Remove, Play };
    struct Step {
        Op op;
        std::string name;
    } steps[] = {{Add, "m"},    {Play, "m"}, {Add, "c"},  {Add, "x"},    {Add, "m"},     {Play, "c"},
                 {Remove, "c"}, {Add, "a"},  {Play, "x"}, {Remove, "m"}, {Remove, "zz"}, {Remove, "x"},
                 {Remove, "a"}, {Add, "m"},  {Play, "m"}, {Add, "b"},    {Play, "b"}};
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "sprite's own controller" : "another controller");
        auto s = spriteWith({"f0", "f1", "f2"});
        FlxAnimationController other(s.get());
        FlxAnimationController& c = own ? *s->animation : other;
        std::map<std::string, std::shared_ptr<FlxAnimation>> model;
        std::string current;
        int32_t frame = 0;
        for (const auto& [op, name] : steps) {
            SCOPED_TRACE((op == Add ? "add " : op == Remove ? "remove " : "play ") + name);
            auto before = c.getByName(name);
            if (op == Add) {
                c.add(name, std::vector<int32_t>{frame++ % 3}, 10);
                if (before) EXPECT_FALSE(before->frames);  // the replaced one is destroyed
                if (name == current) current.clear();
                ASSERT_TRUE(c.getByName(name));
                EXPECT_NE(c.getByName(name), before);
                if (frame == 1) EXPECT_EQ(inside(c, c.getByName(name)), own);
                model[name] = c.getByName(name);
            } else if (op == Remove) {
                c.remove(name);
                if (before) EXPECT_FALSE(before->frames);
                if (name == current) current.clear();
                model.erase(name);
            } else {
                c.play(name);
                current = name;
            }
            std::vector<std::string> names;
            for (const auto& [n, anim] : model) {
                names.push_back(n);
                EXPECT_EQ(c.getByName(n), anim) << n;
                EXPECT_EQ(anim->name, n);
                EXPECT_EQ(anim->parent, &c);
            }
            EXPECT_EQ(c.getNameList(), names);
            EXPECT_FALSE(c.getByName("zz"));
            EXPECT_EQ(c.get_name(), current);
        }
        // The one made in place went with its replacement: the rest live on the heap.
        EXPECT_TRUE(
            std::none_of(model.begin(), model.end(), [&](const auto& e) { return inside(c, e.second); }));

        auto copy = std::make_shared<FlxSprite>();
        copy->set_frames(s->frames);
        copy->animation->copyFrom(c);
        EXPECT_EQ(copy->animation->getNameList(), c.getNameList());
        EXPECT_EQ(copy->animation->get_name(), "b");
        if (own) {
            s->setFrames(s->frames);
            EXPECT_EQ(c.getNameList(), (std::vector<std::string>{"b", "m"}));
            EXPECT_EQ(c.get_name(), "b");
        }
    }
    // The first animation of a sprite's own controller is the one made in place; it survives new
    // frames that keep the animations, and copying from it.
    auto s = spriteWith({"f0", "f1", "f2"});
    s->animation->add("only", std::vector<int32_t>{2, 1}, 10);
    auto only = s->animation->getByName("only");
    EXPECT_TRUE(inside(*s->animation, only));
    s->animation->play("only");
    s->setFrames(s->frames);
    EXPECT_EQ(s->animation->getByName("only"), only);
    EXPECT_EQ(s->animation->get_curAnim(), only);
    EXPECT_EQ(s->frame, s->frames->frames[2]);
    EXPECT_TRUE(only->frames);
    auto copy = std::make_shared<FlxSprite>();
    copy->loadGraphicFromSprite(*s);
    EXPECT_EQ(copy->animation->getNameList(), std::vector<std::string>{"only"});
    EXPECT_EQ(copy->animation->get_name(), "only");
}

TEST(FlxAnimationController, FrameIndexFlipsAndCopies) {
    TestAssets assets;
    auto s = spriteWith({"f0", "f1", "f2", "f3", "f4"});
    s->animation->set_frameIndex(12);
    EXPECT_EQ(s->animation->frameIndex, 2);
    EXPECT_EQ(s->frame, s->frames->frames[2]);
    s->animation->set_frameIndex(-1);
    EXPECT_EQ(s->animation->frameIndex, -1);
    EXPECT_EQ(s->frame, s->frames->frames[0]);
    s->animation->set_frameName("f3");
    EXPECT_EQ(s->animation->frameIndex, 3);
    EXPECT_EQ(s->animation->get_frameName(), "f3");

    s->animation->add("l", std::vector<int32_t>{0}, 10, true, true);
    s->animation->add("r", std::vector<int32_t>{1}, 10);
    s->animation->play("r");
    s->dirty = false;
    s->animation->play("l");
    EXPECT_TRUE(s->dirty);

    auto copy = std::make_shared<FlxSprite>();
    copy->loadGraphicFromSprite(*s);
    EXPECT_EQ(copy->frames, s->frames);
    EXPECT_EQ(copy->animation->get_name(), "l");
    EXPECT_EQ(copy->animation->getByName("r")->frames, s->animation->getByName("r")->frames);
}

TEST(FlxPrerotatedAnimation, AngleToIndex) {
    FlxPrerotatedAnimation a(nullptr, 10);
    EXPECT_EQ(a.rotations, 36);
    struct Case {
        double angle;
        int index;
    } cases[] = {{-10, 35}, {355, 0}, {4.9, 0}, {5, 1}, {725, 1}};
    for (const auto& c : cases) {
        a.set_angle(c.angle);
        EXPECT_EQ(a.curIndex, c.index) << c.angle;
    }
    EXPECT_THROW(a.set_angle(std::nan("")), platform::Error);
    FlxPrerotatedAnimation wide(nullptr, 800);
    EXPECT_NO_THROW(wide.set_angle(45));
}

// A sprite's first animation is made inside the sprite's own block. A handle to any of its
// animations stays valid after the sprite is gone, destroyed or simply dropped, and the sprite's
// memory goes once the last handle does (the leak check of the whole run sees a loop).
TEST(FlxAnimationController, AnimationsHeldPastTheirSprite) {
    TestAssets assets;
    for (bool destroyFirst : {false, true}) {
        SCOPED_TRACE(destroyFirst ? "destroyed" : "dropped");
        std::shared_ptr<FlxAnimation> first, second;
        {
            auto s = spriteWith({"f0", "f1", "f2"});
            s->animation->add("a", std::vector<int32_t>{0, 1, 2}, 10);
            s->animation->add("b", std::vector<int32_t>{2, 1}, 10);
            s->animation->play("a");
            s->update(0.15);
            EXPECT_EQ(s->animation->frameIndex, 1);
            first = s->animation->getByName("a");
            second = s->animation->getByName("b");
            if (destroyFirst) s->destroy();
        }
        ASSERT_TRUE(first && second);
        // Destroyed with their controller: nothing points back at the dead sprite.
        EXPECT_FALSE(first->parent);
        EXPECT_FALSE(second->parent);
        EXPECT_FALSE(first->frames);
        first->update(1);
    }
}

namespace {
// A sprite class with a set_frame of its own, and one that only inherits it: the frame step must
// reach the override in both, with the frame the animation shows.
class FrameWatcher : public FlxSprite {
public:
    std::vector<FlxFramePtr> seen;
    FlxFramePtr set_frame(const FlxFramePtr& value) override {
        seen.push_back(value);
        return FlxSprite::set_frame(value);
    }
};
class InheritsWatcher : public FrameWatcher {};
class Plain : public FlxSprite {};
}  // namespace

// Both roads: the virtual-table read (where the compiler has it) and the plain virtual call.
TEST(FlxAnimationController, FrameStepCallsAnOverriddenSetFrame) {
    TestAssets assets;
    auto source = spriteWith({"f0", "f1", "f2"});
    for (const bool reads : {true, false}) {
        SCOPED_TRACE(reads ? "virtual-table reads" : "virtual calls");
        const flixel::virtualTableReads::SetTo scope(reads);
        std::vector<std::shared_ptr<FlxSprite>> sprites = {
            std::make_shared<FrameWatcher>(), std::make_shared<InheritsWatcher>(), std::make_shared<Plain>()};
        for (auto& s : sprites) {
            s->set_frames(source->frames);
            s->animation->add("loop", std::vector<int32_t>{0, 1, 2}, 10, true);
            s->animation->play("loop");
            if (auto* w = dynamic_cast<FrameWatcher*>(s.get())) w->seen.clear();
            s->update(0.15);
            s->update(0.1);
            EXPECT_EQ(s->frame, source->frames->frames[2]);
            EXPECT_EQ(s->get_drawnFrame(), source->frames->frames[2]);
            if (auto* w = dynamic_cast<FrameWatcher*>(s.get()))
                EXPECT_EQ(w->seen, (std::vector<FlxSprite::FlxFramePtr>{source->frames->frames[1],
                                                                        source->frames->frames[2]}));
        }
    }
}

namespace {
// What a controller's animations are, compared as values: each name with its frames, rate,
// looping and flips, in name order.
std::vector<std::string> described(FlxAnimationController& c) {
    std::vector<std::string> out;
    for (const auto& name : c.getNameList()) {
        auto a = c.getByName(name);
        if (!a) {
            out.push_back(name + ": missing");
            continue;
        }
        std::string d = name + ":";
        for (int32_t f : *a->frames) d += " " + std::to_string(f);
        d += " @" + std::to_string(a->frameRate) + (a->looped ? " loop" : "") + (a->flipX ? " fx" : "") +
             (a->flipY ? " fy" : "") + (a->name == name && a->parent == &c ? "" : " stray");
        out.push_back(d);
    }
    return out;
}

void addLook(FlxAnimationController& c) {
    c.addByPrefix("walk", "walk", 24, true, true);
    c.addByPrefix("idle", "idle", 12, false);
    c.addByPrefix("none", "nothing");
    c.add("pose", std::vector<int32_t>{3, 0}, 6, false, false, true);
}
}  // namespace

// Sprites taking one set have what adding its animations one by one gives, step for step: every
// name, played, replaced, removed, appended to (which leaves the set and the other sprites alone),
// copied and kept over new frames. Nothing is made before it is asked for.
TEST(AnimationSet, TakenLikeAddingEachAnimation) {
    TestAssets assets;
    auto source = spriteWith({"idle0001", "idle0000", "walk0000", "walk0001", "pose"});
    addLook(*source->animation);
    auto set = source->animation->shareAnimations();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->definitions().size(), 3u);

    auto eager = std::make_shared<FlxSprite>();
    auto shared = std::make_shared<FlxSprite>();
    auto other = std::make_shared<FlxSprite>();
    for (auto* s : {&eager, &shared, &other}) (*s)->set_frames(source->frames);
    addLook(*eager->animation);
    shared->animation->useAnimations(set);
    other->animation->useAnimations(set);
    EXPECT_EQ(shared->animation->getNameList(), (std::vector<std::string>{"idle", "pose", "walk"}));
    EXPECT_FALSE(shared->animation->get_curAnim());

    // The first one asked for is made, in place, and stays the one handed out.
    shared->animation->play("walk");
    eager->animation->play("walk");
    auto walk = shared->animation->getByName("walk");
    EXPECT_TRUE(inside(*shared->animation, walk));
    EXPECT_EQ(shared->animation->get_curAnim(), walk);
    EXPECT_EQ(shared->animation->getByName("walk"), walk);
    EXPECT_EQ(walk->frames, source->animation->getByName("walk")->frames);  // the collection's list
    for (double t : {0.05, 0.05}) {
        shared->update(t);
        eager->update(t);
        EXPECT_EQ(shared->animation->frameIndex, eager->animation->frameIndex);
        EXPECT_EQ(shared->flipX, eager->flipX);
    }
    EXPECT_EQ(described(*shared->animation), described(*eager->animation));

    enum Op { Append, Replace, Remove, Play };
    struct Step {
        Op op;
        std::string name;
    } steps[] = {{Append, "pose"}, {Append, "idle"}, {Replace, "walk"}, {Remove, "idle"},
                 {Play, "idle"},   {Play, "pose"},   {Remove, "zz"},    {Replace, "new"}};
    for (const auto& [op, name] : steps) {
        SCOPED_TRACE(name);
        for (auto* s : {&eager, &shared}) {
            auto& c = *(*s)->animation;
            if (op == Append) c.append(name, {4, 99});
            if (op == Replace) c.add(name, std::vector<int32_t>{1}, 3);
            if (op == Remove) c.remove(name);
            if (op == Play) c.play(name);
        }
        EXPECT_EQ(described(*shared->animation), described(*eager->animation));
        EXPECT_EQ(shared->animation->get_name(), eager->animation->get_name());
    }
    // The set and the sprite that took it without changing anything are as they were.
    EXPECT_EQ(*set->definitions()[set->indexOf("pose")].frames, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(described(*other->animation), described(*source->animation));

    // Copies, and new frames that keep the animations, of a sprite that has made only some.
    auto fresh = std::make_shared<FlxSprite>();
    fresh->set_frames(source->frames);
    fresh->animation->useAnimations(set);
    fresh->animation->play("idle");
    auto copy = std::make_shared<FlxSprite>();
    copy->loadGraphicFromSprite(*fresh);
    EXPECT_EQ(described(*copy->animation), described(*source->animation));
    EXPECT_EQ(copy->animation->get_name(), "idle");
    copy->animation->append("pose", {1});
    EXPECT_EQ(*set->definitions()[set->indexOf("pose")].frames, (std::vector<int32_t>{3, 0}));
    fresh->setFrames(fresh->frames);
    EXPECT_EQ(described(*fresh->animation), described(*source->animation));
    EXPECT_EQ(fresh->animation->get_name(), "idle");
    // New frames that drop the animations drop the set too.
    fresh->set_frames(source->frames);
    EXPECT_TRUE(fresh->animation->getNameList().empty());
    EXPECT_FALSE(fresh->animation->getByName("walk"));
}

// A set showing frames the taking sprite lacks is added as `add` would (the missing frames
// dropped); a controller with more animations than a set marks has none to share.
TEST(AnimationSet, FewerFramesAndTooManyAnimations) {
    TestAssets assets;
    auto big = spriteWith({"a0", "a1", "a2", "a3"});
    big->animation->add("far", std::vector<int32_t>{0, 3}, 10);
    big->animation->add("near", std::vector<int32_t>{1}, 10);
    auto small = spriteWith({"b0", "b1"});
    const auto set = big->animation->shareAnimations();
    small->animation->useAnimations(set);
    EXPECT_EQ(*small->animation->getByName("far")->frames, std::vector<int32_t>{0});
    EXPECT_EQ(*small->animation->getByName("near")->frames, std::vector<int32_t>{1});
    small->animation->append("near", {0});
    EXPECT_EQ(*set->definitions()[set->indexOf("near")].frames, std::vector<int32_t>{1});

    for (size_t i = 0; i < AnimationSet::kMaxSize; ++i)
        big->animation->add("n" + std::to_string(i), std::vector<int32_t>{0}, 1);
    EXPECT_FALSE(big->animation->shareAnimations());
    big->animation->remove("n0");
    big->animation->remove("n1");
    EXPECT_TRUE(big->animation->shareAnimations());
}

// The callbacks are held out of line but assigned, tested, copied, replaced and called as
// functions.
TEST(FlxAnimationController, CallbacksActAsFunctions) {
    TestAssets assets;
    auto s = spriteWith({"f0", "f1", "f2"});
    auto& c = *s->animation;
    EXPECT_FALSE(c.finishCallback);
    EXPECT_FALSE(c.finishCallback.function());
    EXPECT_THROW(c.finishCallback("x"), std::bad_function_call);
    std::vector<std::string> seen;
    c.finishCallback = [&](const std::string& name) { seen.push_back("end " + name); };
    c.callback = [&](const std::string& name, int32_t, int32_t index) {
        seen.push_back(name + std::to_string(index));
    };
    const auto kept = c.callback;
    c.add("once", std::vector<int32_t>{0, 1, 2}, 10, false);
    c.play("once");
    s->update(0.35);
    EXPECT_EQ(seen, (std::vector<std::string>{"once0", "once1", "once2", "once2", "end once"}));
    seen.clear();
    c.callback = [&](const std::string&, int32_t, int32_t) { seen.push_back("next"); };
    c.finishCallback = nullptr;
    EXPECT_FALSE(c.finishCallback);
    c.play("once", true);
    kept("k", 0, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"next", "k1"}));
    c.callback = std::function<void(const std::string&, int32_t, int32_t)>();
    EXPECT_FALSE(c.callback);
    c.play("once", true);
    EXPECT_EQ(seen.size(), 2u);
}
