#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"

namespace flixel::text {
class FlxText;
}
namespace flixel::addons::text {
class FlxTypeText;
}

// The school week's pixel dialogue box: a pale backdrop, the two speakers' portraits, the box
// with its opening animation and the typed line with its shadow. Each confirm goes to the next
// line ("<:speaker:text>"); after the last the box fades out and calls finishThing. A box built
// for any other song shows only the backdrop and never starts a line.
class SongSession;

class DialogueBox : public flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite> {
public:
    // The pictures the box of a song loads (the school week's songs have one), to decode ahead.
    static std::vector<std::string> pictureIds(const std::string& song);
    std::shared_ptr<flixel::FlxSprite> box;
    std::string curCharacter;
    std::vector<std::string> dialogueList;
    std::shared_ptr<flixel::addons::text::FlxTypeText> swagDialogue;
    std::shared_ptr<flixel::text::FlxText> dropText;
    std::function<void()> finishThing;
    std::shared_ptr<flixel::FlxSprite> portraitLeft;
    std::shared_ptr<flixel::FlxSprite> portraitRight;
    std::shared_ptr<flixel::FlxSprite> handSelect;
    std::shared_ptr<flixel::FlxSprite> bgFade;
    bool dialogueOpened = false;
    bool dialogueStarted = false;
    bool isEnding = false;
    // The third song's face behind the portraits (null for the others).
    std::shared_ptr<flixel::FlxSprite> face;

    // For the song of `session` (the song screen's).
    explicit DialogueBox(const SongSession& session, bool talkingRight = false,
                         std::vector<std::string> dialogueList = {});
    ~DialogueBox() override;

    void update(double elapsed) override;
    void startDialogue();
    // Splits the current line into its speaker and its text.
    void cleanDialog();

    // Which of the school week's songs the box was built for (0..2), -1 for another.
    int32_t song() const { return _song; }

private:
    int32_t _song = -1;
    // Timers started by the box look at this before touching it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
