#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"

namespace flixel::util {
class FlxTimer;
}

// One glyph of the menu atlas text; the create operations pick its animation from the character.
class AlphaCharacter : public flixel::FlxSprite {
public:
    static const std::string alphabet;
    static const std::string numbers;
    static const std::string symbols;

    int32_t row = 0;

    AlphaCharacter(double x, double y);

    void createBold(const std::string& letter);
    // Plain letters stand on a line 110 px below the top of their row; rows are 60 px apart.
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    void createSymbol(const std::string& letter);

    // The glyph atlas, loaded once per graphic cache.
    static std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> glyphFrames();
};

// A line of menu atlas text: laid out at once (letters only) or typed one glyph at a time with
// voice blips. As a menu row it glides 30 % a frame toward the slot of targetY.
class Alphabet : public flixel::group::FlxTypedSpriteGroup<AlphaCharacter> {
public:
    double delay = 0.05;
    bool paused = false;
    double targetY = 0;
    bool isMenuItem = false;
    std::string text;
    std::string _finalText;
    std::string _curText;
    double widthOfWords;
    double yMulti = 1;
    std::shared_ptr<AlphaCharacter> lastSprite;
    bool xPosResetted = false;
    bool lastWasSpace = false;
    std::vector<std::shared_ptr<AlphaCharacter>> listOAlphabets;
    std::vector<std::string> splitWords;
    bool isBold = false;
    double pastX = 0;
    double pastY = 0;
    std::string personTalking = "gf";

    Alphabet(double x, double y, const std::string& text = "", bool bold = false, bool typed = false,
             bool shouldMove = false);
    ~Alphabet() override;

    void update(double elapsed) override;
    void destroy() override;

    // Menu rows: each row's targetY becomes its place counted from the selected row, and every row
    // but the selected one is dimmed. Empty slots take no place.
    static void placeMenuRows(const flixel::group::FlxTypedGroup<Alphabet>& rows, int32_t selected);

    void addText();
    void doSplitWords();
    void startTypedText();
    void reType(const std::string& newText);

private:
    struct Typing;
    // The shared counters of a typed run; its timer holds them weakly.
    std::shared_ptr<Typing> _typing;
    void typeNext(flixel::util::FlxTimer& timer);
};
