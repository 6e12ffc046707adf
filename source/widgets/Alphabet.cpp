/*
 * Builds text out of glyph sprites that share one atlas, and places such texts as menu rows. The
 * constructor picks one of two paths: addText lays out the letters at once, while startTypedText
 * sets a timer whose ticks each hand one character to typeNext. Both paths split _finalText into
 * splitWords and share lastSprite and lastWasSpace to find the next glyph's place. listOAlphabets
 * records the glyphs so that reType can take them out again.
 */
#include "widgets/Alphabet.h"

#include <cctype>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/Printable.h"
#include "platform/Trace.h"

using flixel::FlxG;

const std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string AlphaCharacter::numbers = "1234567890";
const std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!? ";

namespace {

bool inSet(const std::string& set, const std::string& c) {
    // The empty check matters because find reports an empty string as found at 0.
    return !c.empty() && set.find(c) != std::string::npos;
}

std::string lower(std::string s) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

AlphaCharacter::AlphaCharacter(double x_, double y_) : FlxSprite(x_, y_) {
    set_frames(glyphFrames());
    set_antialiasing(true);
}

std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> AlphaCharacter::glyphFrames() {
    return flixel::graphics::frames::FlxAtlasFrames::fromSparrow(
        Paths::getPath("images/alphabet.png", platform::AssetType::IMAGE),
        Paths::getPath("images/alphabet.xml", platform::AssetType::TEXT));
}

void AlphaCharacter::createBold(const std::string& letter) {
    // The letter "a" looks up frames that start with "A bold", while the animation itself keeps
    // the name "a".
    animation->addByPrefix(letter, upper(letter) + " bold", 24);
    animation->play(letter);
    updateHitbox();
}

void AlphaCharacter::createLetter(const std::string& letter) {
    const std::string letterCase = lower(letter) != letter ? "capital" : "lowercase";
    animation->addByPrefix(letter, letter + " " + letterCase, 24);
    animation->play(letter);
    updateHitbox();
    // Replaces the y given to the constructor, so row must be set before this call and the height
    // must be fresh from updateHitbox. A glyph 70 px high in row 1 gets 40, then 100, which puts
    // its foot at 170.
    set_y(110 - get_height());
    set_y(y + row * 60);
}

void AlphaCharacter::createNumber(const std::string& letter) {
    animation->addByPrefix(letter, letter, 24);
    animation->play(letter);
    updateHitbox();
}

void AlphaCharacter::createSymbol(const std::string& letter) {
    struct Row {
        const char* character;
        const char* prefix;
        double dy;
    };
    static const Row rows[] = {
        {" ", "space", 0},   {"!", "exclamation point", 0},
        {"\"", "\"", 0},     {"#", "#", 0},
        {"$", "$", 0},       {"%", "%", 0},
        {"&", "&", 0},       {"(", "(", 0},
        {")", ")", 0},       {"+", "+", 0},
        {"-", "-", 0},       {"@", "@", 0},
        {"^", "^", 0},       {"'", "apostraphie", 0},
        {".", "period", 50}, {"?", "question mark", 0},
        {"_", "_", 50},
    };
    for (const Row& r : rows) {
        if (letter != r.character) continue;
        animation->addByPrefix(letter, r.prefix, 24);
        animation->play(letter);
        // Shifts from the constructor's y, so the period and the underscore sit 50 px lower than
        // the other symbols.
        set_y(y + r.dy);
        break;
    }
    updateHitbox();
}

// Progress of one typed run: loopNum indexes both splitWords and _finalText, xPos is the pen
// position inside the group and curRow counts line breaks.
struct Alphabet::Typing {
    size_t loopNum = 0;
    double xPos = 0;
    int32_t curRow = 0;
};

std::string Alphabet::fitted(const std::string& text) {
    if (text.size() <= kMaxLetters) return text;
    TRACE("Menu text cut to " + std::to_string(kMaxLetters) + " of its " + std::to_string(text.size()) +
          " letters: " + platform::printable(text, 40));
    return text.substr(0, kMaxLetters);
}

Alphabet::Alphabet(double x_, double y_, const std::string& text_, bool bold, bool typed, bool)
    : FlxTypedSpriteGroup<AlphaCharacter>(x_, y_), widthOfWords(FlxG::width), pastX(x_), pastY(y_) {
    _finalText = text = fitted(text_);
    isBold = bold;
    if (text.empty()) return;
    if (typed)
        startTypedText();
    else
        addText();
}

Alphabet::~Alphabet() = default;

void Alphabet::destroy() {
    _typing = nullptr;
    lastSprite = nullptr;
    listOAlphabets.clear();
    FlxTypedSpriteGroup<AlphaCharacter>::destroy();
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    for (char c : _finalText) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
    doSplitWords();
    double xPos = 0;
    for (const std::string& c : splitWords) {
        if (c == " " || c == "-") lastWasSpace = true;
        if (!inSet(AlphaCharacter::alphabet, lower(c))) continue;
        // Members carry the group's position once added, so x is taken off again: with the group
        // at 100 and the last glyph at 140, 40 px wide, the next stands at 80, or at 120 after a
        // space or hyphen.
        if (lastSprite) xPos = lastSprite->x - x + lastSprite->get_width();
        if (lastWasSpace) {
            xPos += 40;
            lastWasSpace = false;
        }
        auto letter = std::make_shared<AlphaCharacter>(xPos, 0);
        listOAlphabets.push_back(letter);
        if (isBold)
            letter->createBold(c);
        else
            letter->createLetter(c);
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::startTypedText() {
    _finalText = text;
    doSplitWords();
    _typing = std::make_shared<Typing>();
    // The run's counters live as long as this text (and its typing): a tick after that does nothing.
    std::weak_ptr<Typing> run = _typing;
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    // One tick per character. FlxTimer takes 0 loops as endless; the constructor returns before
    // this for empty text.
    timer->start(
        0.05,
        [this, run](flixel::util::FlxTimer& t) {
            // Once the text is gone or retyped the lock fails, and && then keeps this from being
            // touched. alive_ also holds the counters until the tick ends.
            if (auto alive_ = run.lock(); alive_ && alive_ == _typing) typeNext(t);
        },
        static_cast<int32_t>(splitWords.size()));
}

void Alphabet::typeNext(flixel::util::FlxTimer& timer) {
    if (!_typing) return;
    Typing& t = *_typing;
    if (t.loopNum >= splitWords.size()) return;
    const std::string& c = splitWords[t.loopNum];
    // A line break draws nothing itself: it moves down a row, and xPosResetted keeps the next
    // glyph from adding the last one's width to the new xPos of 0.
    if (_finalText[t.loopNum] == '\n') {
        yMulti += 1;
        xPosResetted = true;
        t.xPos = 0;
        t.curRow += 1;
    }
    // The space is also in symbols, so it gets its own glyph, and the 20 px gap lands in front of
    // that glyph in the same tick: after a 40 px glyph at 0, the space stands at 63.
    if (c == " ") lastWasSpace = true;
    const bool isNumber = inSet(AlphaCharacter::numbers, c);
    const bool isSymbol = inSet(AlphaCharacter::symbols, c);
    const bool isLetter = inSet(AlphaCharacter::alphabet, lower(c));
    if (isNumber || isSymbol || isLetter) {
        if (lastSprite && !xPosResetted) {
            lastSprite->updateHitbox();
            t.xPos += lastSprite->get_width() + 3;
        } else {
            xPosResetted = false;
        }
        if (lastWasSpace) {
            t.xPos += 20;
            lastWasSpace = false;
        }
        auto letter = std::make_shared<AlphaCharacter>(t.xPos, 55 * yMulti);
        listOAlphabets.push_back(letter);
        letter->row = t.curRow;
        if (isBold) {
            letter->createBold(c);
        } else {
            if (isNumber)
                letter->createNumber(c);
            else if (isSymbol)
                letter->createSymbol(c);
            else
                letter->createLetter(c);
            // t.xPos does not include this shift, so the spacing between glyphs is unaffected.
            letter->set_x(letter->x + 90);
        }
        if (FlxG::random && FlxG::random->float_(0, 100) < 40 && FlxG::sound)
            FlxG::sound->play(Paths::sound("GF_" + std::to_string(FlxG::random->int_(1, 4))));
        // Added after placing: the group offsets a member by its own position on adding, so the
        // coordinates set above are local to the group.
        add(letter);
        lastSprite = letter;
    }
    // Characters without a glyph count too, which keeps the index in step with the timer's loops.
    t.loopNum += 1;
    timer.time = FlxG::random ? FlxG::random->float_(0.04, 0.09) : 0.05;
}

void Alphabet::reType(const std::string& newText) {
    // Removal needs the list, so it comes before the clear. The null lastSprite then starts the
    // layout at 0, and dropping _typing ends a typed run; the new text appears at once even if the
    // old one was being typed.
    for (const auto& glyph : listOAlphabets) remove(glyph);
    _finalText = text = fitted(newText);
    lastSprite = nullptr;
    listOAlphabets.clear();
    _typing = nullptr;
    set_x(pastX);
    set_y(pastY);
    addText();
}

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        const double scaledY = flixel::math::FlxMath::remapToRange(targetY, 0, 1, 0, 1.3);
        // With a height of 720 and targetY 1 the goal is 1.3 * 120 + 345.6 = 501.6; a row at 345.6
        // moves by 46.8 to 392.4 in one update.
        set_y(y + (scaledY * 120 + FlxG::height * 0.48 - y) * 0.3);
        set_x(x + (targetY * 20 + 90 - x) * 0.3);
    }
    FlxTypedSpriteGroup<AlphaCharacter>::update(elapsed);
}

void Alphabet::placeMenuRows(const flixel::group::FlxTypedGroup<Alphabet>& rows, int32_t selected) {
    int32_t place = 0;
    for (const auto& row : rows.members) {
        if (!row) continue;
        // With four rows and selected 2, targetY runs -2, -1, 0, 1.
        row->targetY = place - selected;
        ++place;
        row->set_alpha(0.6);
        if (row->targetY == 0) row->set_alpha(1);
    }
}
