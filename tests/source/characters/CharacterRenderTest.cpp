// Every row of the character table drawn by the GL picture from the pack: its atlas is there (no
// placeholder, nothing reported missing), and whatever the pose, the feet stay where the resting
// pose puts them, so the per-animation offsets and the frames agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterLook.h"
#include "content/CharacterDefinitions.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxState.h"
#include "engine/input/mouse/FlxMouse.h"
#include "tests/source/characters/CharacterFixture.h"
#include "tests/support/HeadlessGame.h"

namespace {

constexpr int kW = 900, kH = 900;

struct Box {
    int left = kW, top = kH, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

struct RowCase {
    std::string key;
    bool fire = false;  // the row's second atlas
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.key << (c.fire ? " (fire)" : "");
}

std::vector<RowCase> everyRow() {
    std::vector<RowCase> out;
    for (const auto& row : characters::table()) {
        out.push_back({std::string(row.key)});
        if (!row.fireAtlas.empty()) out.push_back({std::string(row.key), true});
    }
    return out;
}

class CharacterRender : public CharacterFixture,
                        public ::testing::WithParamInterface<RowCase>,
                        protected HeadlessGame {
protected:
    void TearDown() override {
        close();
        CharacterLook::firemode = false;
        CharacterFixture::TearDown();
    }
    // The box of the pixels that differ from the background.
    Box drawn() {
        headless->frame(20);
        auto px = headless->render();
        const uint32_t bg = headless->pixel(px, 0, 0);
        Box b;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (headless->pixel(px, x, y) != bg) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    void show(Character& ch, const std::string& anim, int frame) {
        ch.playAnim(anim, true);
        auto cur = ch.animation->get_curAnim();
        ASSERT_TRUE(cur) << anim;
        cur->set_curFrame(std::min(frame, cur->get_numFrames() - 1));
        ch.animation->pause();
    }
};

// The pose the others are measured against: idle, else the row's first sway or start animation,
// else its first animation.
std::string restingPose(const characters::Row& row) {
    auto hasAnim = [&](std::string_view n) {
        return std::any_of(row.anims.begin(), row.anims.end(), [&](const auto& a) { return a.name == n; });
    };
    if (hasAnim("idle")) return "idle";
    if (hasAnim("danceRight")) return "danceRight";
    if (!row.start.empty() && hasAnim(row.start)) return std::string(row.start);
    return std::string(row.anims.front().name);
}

// Poses the table gives the frames of another offset, so their feet cannot stay put: "brillreal"
// sings "brill3-1"'s frames with the week-1 opponent's offsets, "gfspeaker2" sways on the frames
// of its "uhh" poses at (0, -9) but plays those poses at none, and "bf-brill-dead" plays its
// first death's frames as "singUP" at none.
bool feetMoveByTheTable(const std::string& key, const std::string& anim) {
    return (key == "brillreal" && anim.starts_with("sing")) ||
           (key == "gfspeaker2" && anim.starts_with("uhh")) || (key == "bf-brill-dead" && anim == "singUP");
}

bool falls(const std::string& anim) {
    return anim == "firstDeath" || anim == "deathLoop" || anim == "deathConfirm";
}

}  // namespace

TEST_P(CharacterRender, DrawsFromThePackWithTheFeetStillInEveryPose) {
    const RowCase& c = GetParam();
    const characters::Row* row = characters::find(c.key);
    ASSERT_TRUE(row);
    CharacterLook::firemode = c.fire;
    std::shared_ptr<Character> ch;
    launch(
        [&](flixel::FlxState& s) {
            // As the game shows it: the player's keys on the player's side.
            ch = std::make_shared<Character>(0, 0, c.key, c.key.starts_with("bf"));
            s.add(ch);
        },
        kW, kH);
    step();
    if (flixel::FlxG::mouse) flixel::FlxG::mouse->set_visible(false);  // only the character is drawn
    ASSERT_TRUE(ch && ch->frames) << "drawn as the placeholder";
    EXPECT_GT(ch->frameWidth, 1);
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("Missing asset"), std::string::npos) << l;
        EXPECT_EQ(l.find("placeholder"), std::string::npos) << l;
    }

    // Find the resting pose zoomed out, then centre it on the picture at full size.
    const std::string rest = restingPose(*row);
    show(*ch, rest, 0);
    constexpr double kFar = 0.2;
    flixel::FlxG::camera->set_zoom(kFar);
    const Box far = drawn();
    ASSERT_FALSE(far.empty()) << "nothing drawn";
    const double margin = 0.5 * kW * (kFar - 1) / kFar;
    const double cx = (far.left + far.right) / 2.0 / kFar + margin,
                 cy = (far.top + far.bottom) / 2.0 / kFar + margin;
    flixel::FlxG::camera->set_zoom(1);
    ch->set_x(ch->x + kW / 2.0 - cx);
    ch->set_y(ch->y + kH / 2.0 - cy);

    const int feet = drawn().bottom;
    ASSERT_GT(feet, 0);
    ASSERT_LT(feet, kH - 1) << "the whole character is on the picture";
    // Pixel art moves in steps of its scaled pixels.
    const int tolerance = std::max(2, static_cast<int>(std::ceil(ch->scale->get_y())) + 1);
    for (const auto& a : row->anims) {
        const std::string name(a.name);
        // Every prefix has frames, and every index of a list is there.
        const auto anim = ch->animation->getByName(name);
        ASSERT_TRUE(anim && anim->frames && !anim->frames->empty()) << name << " has no frames";
        if (a.byIndices) EXPECT_EQ(anim->frames->size(), a.indices.size()) << name;
        if (feetMoveByTheTable(c.key, name)) continue;
        for (int frame : {0, 2, 1 << 20}) {
            show(*ch, name, frame);
            const int bottom = drawn().bottom;
            if (falls(name)) {
                // A fallen body lies on the floor: never below it, a little above at most.
                EXPECT_LE(bottom, feet + tolerance) << name << " frame " << frame;
                EXPECT_GE(bottom, feet - 12) << name << " frame " << frame;
            } else {
                EXPECT_NEAR(bottom, feet, tolerance) << name << " frame " << frame;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, CharacterRender, ::testing::ValuesIn(everyRow()),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                             std::string n = info.param.key + (info.param.fire ? "_fire" : "");
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });
