#include "SoundFixture.h"
#include "engine/core/GameFixture.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;

namespace {

using SoundInGameTest = SoundFixture;

// The game loop drives the sound front end each step and the tray each frame.
TEST_F(SoundInGameTest, TheLoopUpdatesMusicKeysTrayAndScreenSwitches) {
    musics["assets/music/a.ogg"] = tone(3000, 0.5, platform::Sound::Mode::Stream);
    sounds["assets/sounds/shot.ogg"] = tone(2000);
    GameFixture f;
    f.start(60, 60);
    ASSERT_TRUE(FlxG::sound);
    ASSERT_TRUE(f.game->soundTray);
    f.frame(17);

    FlxG::sound->playMusic("assets/music/a.ogg");
    auto shot = FlxG::sound->play("assets/sounds/shot.ogg");
    render(500);
    f.frame(17);
    EXPECT_EQ(FlxG::sound->music->get_time(), 500.0);

    // A volume key released: the next step lowers the volume and shows the tray.
    FlxG::keys->updateKeyStates(FlxKey::MINUS, true);
    f.frame(17);
    FlxG::keys->updateKeyStates(FlxKey::MINUS, false);
    f.frame(17);
    EXPECT_DOUBLE_EQ(FlxG::sound->get_volume(), 0.9);
    auto& tray = *f.game->soundTray;
    EXPECT_TRUE(tray.active);
    EXPECT_TRUE(FlxG::save->data.get("volume").isNull());
    for (int i = 0; i < 200 && tray.active; ++i) f.frame(17);
    EXPECT_FALSE(tray.active);
    EXPECT_DOUBLE_EQ(FlxG::save->data.get("volume").asFloat(), 0.9);

    // A screen switch keeps the music and destroys the one-shot.
    FlxG::switchState(std::make_shared<RecordingState>("next"));
    f.frame(17);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    EXPECT_FALSE(shot->exists);

    // Focus loss pauses; focus return resumes where it was.
    const double before = FlxG::sound->music->get_time();
    f.game->onFocusLost();
    render(300);
    f.game->onFocus();
    f.frame(17);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_time(), before);
    FlxG::save->erase();
}

}  // namespace
