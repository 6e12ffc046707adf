/*
 * Drives the school week's dialogue from its construction to its fade-out. The constructor picks
 * one of three looks from the song, and for another song it returns early, leaving the texts and
 * portraits null. From then on update polls once a frame: the end of the opening animation opens
 * the box, that starts the first line, and later accept presses move through dialogueList or, on
 * its last entry, begin the ending. startDialogue has cleanDialog split the front entry in place,
 * then types the text and shows the speaker's portrait. Timer steps can run after the box is gone,
 * so they test _alive first.
 */
#include "play/DialogueBox.h"

#include <algorithm>
#include <array>

#include "characters/CharacterLook.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/text/FlxTypeText.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "input/PlayerSettings.h"
#include "play/SongSession.h"

using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// How the box looks in one song: its atlas, the prefix of its opening frames, and the one of those
// frames it rests on once open.
struct SongLook {
    const char* atlas;
    const char* prefix;
    int32_t stillFrame;
};
// The order must match the songs of kWeeks[6], because schoolSong's result indexes this table and
// pictureIds pairs the two by position.
constexpr std::array<SongLook, 3> kLooks = {{
    {"weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", 4},
    {"weeb/pixelUI/dialogueBox-kivvetMad", "KIVVET ANGRY IMPACT SPEECH", 4},
    {"weeb/pixelUI/dialogueBox-evil", "Ombrel Textbox spawn", 11},
}};

const std::string kFont = "Pixel Arial 11 Bold";

// Both names pass through dashedLower, so they are compared in one form. A chart without a song
// name is compared as an empty string.
int32_t schoolSong(const SongSession& session) {
    const std::string song = content::dashedLower(session.SONG.get("song").stringOr(""));
    for (size_t i = 0; i < 3; ++i)
        if (song == content::dashedLower(content::kWeeks[6].songs[i])) return static_cast<int32_t>(i);
    return -1;
}

// Runs step `loops` times, the first after one full interval and not at once: 0.83 s with 5 loops
// ends after 4.15 s. The step runs after the caller has returned, so it must not capture the
// caller's locals by reference.
void every(double seconds, int loops, std::function<void()> step) {
    std::make_shared<flixel::util::FlxTimer>()->start(
        seconds, [step = std::move(step)](flixel::util::FlxTimer&) { step(); }, loops);
}

// Cuts blanks at both ends and keeps those inside: "  a b " gives "a b". A string of blanks alone
// gives an empty one.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Makes a portrait that stays put when the camera scrolls. The hitbox is updated after the scaling
// so that a later screenCenter works with the enlarged width.
std::shared_ptr<FlxSprite> portrait(double x, const char* atlas, const char* prefix) {
    auto p = std::make_shared<FlxSprite>(x, 40);
    p->set_frames(Paths::getSparrowAtlas(atlas));
    p->animation->addByPrefix("enter", prefix, 24, false);
    p->setGraphicSize(static_cast<int32_t>(p->get_width() * CharacterLook::pixelZoom * 0.9));
    p->updateHitbox();
    p->scrollFactor->set(0, 0);
    return p;
}

}  // namespace

// The order of the add calls is the drawing order: backdrop, face, portraits, box, hand, shadow,
// typed text. The bool parameter has no effect.
DialogueBox::DialogueBox(const SongSession& session, bool, std::vector<std::string> lines)
    : FlxTypedSpriteGroup<FlxSprite>() {
    _song = schoolSong(session);
    // The first and third songs start their looped music at volume 0 and fade it up to 0.8 within
    // a second. The second has no music here, just one sound further down.
    if ((_song == 0 || _song == 2) && FlxG::sound) {
        FlxG::sound->playMusic(Paths::music(std::string(_song == 0 ? content::music::kSchoolDialogue
                                                                   : content::music::kSchoolDialogueEvil)),
                               0, true);
        if (FlxG::sound->music) FlxG::sound->music->fadeIn(1, 0, 0.8);
    }

    bgFade = std::make_shared<FlxSprite>(-200, -200);
    bgFade->makeGraphic(static_cast<int32_t>(FlxG::width * 1.3), static_cast<int32_t>(FlxG::height * 1.3),
                        flixel::util::FlxColor(0xFFB3DFD8u));
    bgFade->scrollFactor->set(0, 0);
    bgFade->set_alpha(0);
    add(bgFade);
    {
        std::weak_ptr<bool> alive_ = _alive;
        auto fade = bgFade;
        // Five steps of 0.14 bring the backdrop from 0 to 0.7. The min keeps rounding in the sums
        // from going past 0.7.
        every(0.83, 5, [alive_, fade] {
            if (alive_.expired()) return;
            fade->set_alpha(std::min(0.7, fade->alpha + 1.0 / 5 * 0.7));
        });
    }

    // Made for any song, since update reads box->animation without a null check.
    box = std::make_shared<FlxSprite>(-20, 45);
    // Nothing below exists for another song. With no "normalOpen" animation dialogueOpened stays
    // false, so update never starts a line or answers a press.
    if (_song < 0) {
        dialogueList = std::move(lines);
        return;
    }
    const SongLook& look = kLooks[static_cast<size_t>(_song)];
    if (_song == 1 && FlxG::sound) FlxG::sound->play(Paths::sound("ANGRY_TEXT_BOX"), 1, false);
    box->set_frames(Paths::getSparrowAtlas(look.atlas));
    box->animation->addByPrefix("normalOpen", look.prefix, 24, false);
    // A single still frame under another name. Playing it makes update's test for "normalOpen"
    // fail from then on, so the box opens once.
    box->animation->addByIndices("normal", look.prefix, {look.stillFrame}, "", 24);
    if (_song == 2) {
        face = std::make_shared<FlxSprite>(320, 170);
        face->loadGraphic(Paths::image("weeb/ombrelFaceForward"));
        face->setGraphicSize(static_cast<int32_t>(face->get_width() * 6));
        add(face);
    }

    dialogueList = std::move(lines);

    // Both portraits start hidden. startDialogue plays "enter" on one that is hidden, so the first
    // line of a speaker brings its portrait in.
    portraitLeft = portrait(-20, "weeb/kivvetPortrait", "Kivvet Portrait Enter");
    add(portraitLeft);
    portraitLeft->set_visible(false);
    portraitRight = portrait(0, "weeb/bfPortrait", "Boyfriend portrait enter");
    add(portraitRight);
    portraitRight->set_visible(false);

    box->animation->play("normalOpen");
    box->setGraphicSize(static_cast<int32_t>(box->get_width() * CharacterLook::pixelZoom * 0.9));
    box->updateHitbox();
    add(box);
    // Centring replaces the x given at construction for the box and the left portrait. It has to
    // follow the scaling, or the unscaled width would be centred. The right portrait keeps its x
    // of 0.
    box->screenCenter(flixel::util::FlxAxes::X);
    portraitLeft->screenCenter(flixel::util::FlxAxes::X);

    handSelect = std::make_shared<FlxSprite>(FlxG::width * 0.9, FlxG::height * 0.9);
    handSelect->loadGraphic(Paths::image("weeb/pixelUI/hand_textbox"));
    add(handSelect);

    const auto fieldWidth = static_cast<int32_t>(FlxG::width * 0.6);
    // The shadow has the same font, size and field width as the typed text, so both break lines
    // alike. It stands 2 pixels further right and down, at 242,502 against 240,500.
    dropText = std::make_shared<flixel::text::FlxText>(242, 502, fieldWidth, "", 32);
    dropText->set_font(kFont);
    dropText->set_color(flixel::util::FlxColor(0xFFD89494u));
    add(dropText);

    swagDialogue = std::make_shared<flixel::addons::text::FlxTypeText>(240, 500, fieldWidth, "", 32);
    swagDialogue->set_font(kFont);
    swagDialogue->set_color(flixel::util::FlxColor(0xFF3F2021u));
    if (FlxG::sound)
        swagDialogue->sounds = std::vector<flixel::addons::text::FlxTypeText::SoundPtr>{
            FlxG::sound->load(Paths::sound("pixelText"), 0.6)};
    add(swagDialogue);
}

DialogueBox::~DialogueBox() {
    // The timers hold weak pointers to this flag, so from here on their steps return before
    // touching the box.
    _alive.reset();
}

void DialogueBox::update(double elapsed) {
    // Repeated each frame because startDialogue makes this portrait visible again for a "dad"
    // line.
    if (_song == 1 && portraitLeft) portraitLeft->set_visible(false);
    // A black portrait and white text with a black shadow replace the constructor's colours. The
    // texts need no check of their own, as they exist whenever the portrait does.
    if (_song == 2 && portraitLeft) {
        portraitLeft->set_color(flixel::util::FlxColor(0xFF000000u));
        swagDialogue->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
        dropText->set_color(flixel::util::FlxColor(0xFF000000u));
    }
    // The typed text grows in the group update at the end of this method, so the shadow shows what
    // the previous frame had typed.
    if (dropText && swagDialogue) dropText->set_text(swagDialogue->text);

    if (box->animation->get_curAnim() && box->animation->get_name() == "normalOpen" &&
        box->animation->get_curAnim()->finished) {
        box->animation->play("normal");
        dialogueOpened = true;
    }
    if (dialogueOpened && !dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }

    const auto& player = PlayerSettings::player1;
    const bool accept = player && player->controls && player->controls->get_ACCEPT();
    // Presses made while the box is still opening are ignored.
    if (accept && dialogueStarted) {
        if (FlxG::sound) FlxG::sound->play(Paths::sound("clickText"), 0.8);
        // The last line stays in the list, so further presses during the fade come back here, and
        // isEnding keeps them from starting the timers twice.
        if (dialogueList.size() == 1) {
            if (!isEnding) {
                isEnding = true;
                if ((_song == 0 || _song == 2) && FlxG::sound && FlxG::sound->music)
                    FlxG::sound->music->fadeOut(2.2, 0);
                std::weak_ptr<bool> alive_ = _alive;
                // Five steps of 0.2 s take the box and text from 1 to 0 and the backdrop from 0.7
                // to 0 in one second. The step uses a raw `this`, valid only while _alive is.
                every(0.2, 5, [alive_, this] {
                    if (alive_.expired()) return;
                    box->set_alpha(box->alpha - 1.0 / 5);
                    bgFade->set_alpha(bgFade->alpha - 1.0 / 5 * 0.7);
                    portraitLeft->set_visible(false);
                    portraitRight->set_visible(false);
                    swagDialogue->set_alpha(swagDialogue->alpha - 1.0 / 5);
                    dropText->set_alpha(swagDialogue->alpha);
                });
                // Fires at 1.2 s, when the one-second fade has ended.
                every(1.2, 1, [alive_, this] {
                    if (alive_.expired()) return;
                    if (finishThing) finishThing();
                    kill();
                });
            }
        } else {
            // The front entry is the line on show, so removing it makes the next one current. With
            // three lines, two presses reach the last and the third starts the ending.
            if (!dialogueList.empty()) dialogueList.erase(dialogueList.begin());
            startDialogue();
        }
    }

    FlxTypedSpriteGroup<FlxSprite>::update(elapsed);
}

void DialogueBox::startDialogue() {
    if (dialogueList.empty()) return;
    // Must come first: it strips the speaker from the text typed below and sets the curCharacter
    // that picks the portrait.
    cleanDialog();
    swagDialogue->resetText(dialogueList.front());
    // At 0.04 s a character, a line of 50 characters takes about 2 s.
    swagDialogue->start(0.04, true);
    // A speaker other than "dad" or "bf" leaves the portraits as they are. Two lines in a row by
    // the same speaker do not replay the entrance while the portrait is still visible.
    if (curCharacter == "dad") {
        portraitRight->set_visible(false);
        if (!portraitLeft->visible) {
            portraitLeft->set_visible(true);
            portraitLeft->animation->play("enter");
        }
    } else if (curCharacter == "bf") {
        portraitLeft->set_visible(false);
        if (!portraitRight->visible) {
            portraitRight->set_visible(true);
            portraitRight->animation->play("enter");
        }
    }
}

// Rewrites the front entry in place, so it must run once per line: a second run would cut into the
// text. ":dad:Hello there" gives the speaker "dad" and leaves "Hello there".
void DialogueBox::cleanDialog() {
    if (dialogueList.empty()) return;
    std::string& line = dialogueList.front();
    // The speaker sits between the first and the second ':'; a line without the leading ':' gives
    // whatever lies there, and the text never starts past the line's end.
    const auto first = line.find(':');
    std::string speaker;
    if (first != std::string::npos) {
        // Without a second ':' the whole rest counts as the speaker: ":dad" gives "dad" and an
        // empty text.
        const auto second = line.find(':', first + 1);
        speaker =
            line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    curCharacter = speaker;
    // The 2 stands for the two colons around the speaker. For "dad" the text starts at index 5.
    const size_t from = speaker.size() + 2;
    line = from < line.size() ? trimmed(line.substr(from)) : std::string();
}

// Must name the pictures the constructor loads for the same song, so a change there belongs here
// too. Another song gives an empty list.
std::vector<std::string> DialogueBox::pictureIds(const std::string& song) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < kLooks.size(); ++i) {
        if (content::dashedLower(song) != content::dashedLower(content::kWeeks[6].songs[i])) continue;
        ids.push_back(Paths::image(kLooks[i].atlas));
        if (i == 2) ids.push_back(Paths::image("weeb/ombrelFaceForward"));
        for (const char* picture : {"weeb/kivvetPortrait", "weeb/bfPortrait", "weeb/pixelUI/hand_textbox"})
            ids.push_back(Paths::image(picture));
    }
    return ids;
}
