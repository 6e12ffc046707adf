#include "SoundFixture.h"

using flixel::system::FlxSound;
using flixel::system::FlxSoundGroup;

namespace {

using FlxSoundGroupTest = SoundFixture;

TEST_F(FlxSoundGroupTest, MembershipFollowsTheSoundsGroup) {
    auto a = std::make_shared<FlxSoundGroup>();
    auto b = std::make_shared<FlxSoundGroup>();
    auto s = loaded(tone(100));
    EXPECT_TRUE(a->add(s));
    EXPECT_FALSE(a->add(s));
    EXPECT_EQ(a->sounds.size(), 1u);
    EXPECT_EQ(s->get_group(), a);

    EXPECT_TRUE(b->add(s));  // moves it
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(b->sounds.size(), 1u);
    EXPECT_EQ(s->get_group(), b);

    s->set_group(a);  // the setter moves it too
    EXPECT_TRUE(b->sounds.empty());
    EXPECT_EQ(a->sounds, std::vector<std::shared_ptr<FlxSound>>{s});

    EXPECT_TRUE(a->remove(s));
    EXPECT_EQ(s->get_group(), nullptr);
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_FALSE(a->remove(s));
}

TEST_F(FlxSoundGroupTest, VolumeAppliesToEveryMemberAtOnceUnclamped) {
    auto g = std::make_shared<FlxSoundGroup>();
    auto playing = loaded(tone(1000));
    auto stopped = loaded(tone(1000));
    g->add(playing);
    g->add(stopped);
    playing->play();
    g->set_volume(0.5);
    EXPECT_EQ(playing->transform()->volume, 0.5);
    EXPECT_EQ(playing->channel()->soundTransform().volume, 0.5);
    EXPECT_EQ(stopped->transform()->volume, 0.5);
    EXPECT_EQ(g->set_volume(2), 2.0);
    EXPECT_EQ(g->get_volume(), 2.0);
    EXPECT_EQ(stopped->transform()->volume, 2.0);
    g->remove(stopped);
    EXPECT_EQ(stopped->transform()->volume, 1.0);
}

TEST_F(FlxSoundGroupTest, PauseAndResumeTouchOnlyWhatPlaysOrWasPaused) {
    auto g = std::make_shared<FlxSoundGroup>();
    auto playing = loaded(tone(1000));
    auto stopped = loaded(tone(1000));
    g->add(playing);
    g->add(stopped);
    playing->play();
    render(100);
    g->pause();
    EXPECT_FALSE(playing->get_playing());
    EXPECT_FALSE(stopped->get_playing());
    g->resume();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_EQ(playing->get_time(), 100.0);
    EXPECT_FALSE(stopped->get_playing());
}

}  // namespace
