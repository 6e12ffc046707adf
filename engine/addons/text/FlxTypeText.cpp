/*
 * Types a stored text into the display and erases it again, driven by update. start and erase
 * choose the phase; update turns elapsed time into a change of _length, rebuilds the shown text
 * from the prefix, the first _length characters and the cursor, and calls onComplete or onErased
 * when the phase ends. With autoErase, onComplete leads through an optional wait into erasing.
 * _finalText and _charStarts must change together, because update uses the second to cut the
 * first.
 */
#include "engine/addons/text/FlxTypeText.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/text/TypeSound.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"

namespace flixel::addons::text {

std::string FlxTypeText::helperString;

namespace {

bool isContinuation(unsigned char c) {
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx; in é (C3 A9) only
    // C3 counts as a start.
    return (c & 0xC0) == 0x80;
}

// Byte offsets of the code points of s, followed by s.size().
void codePointStarts(const std::string& s, std::vector<size_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(s[i]))) out.push_back(i);
    // The closing entry makes the count size() - 1 and lets a full-length cut use the same lookup;
    // "aé" gives 0, 1, 3.
    out.push_back(s.size());
}

size_t firstCodePointSize(const std::string& s) {
    if (s.empty()) return 0;
    size_t n = 1;
    while (n < s.size() && isContinuation(static_cast<unsigned char>(s[n]))) ++n;
    return n;
}

}  // namespace

FlxTypeText::FlxTypeText(double x_, double y_, int32_t width, const std::string& text_, int32_t size,
                         bool embeddedFont)
    : flixel::text::FlxText(x_, y_, static_cast<double>(width), std::string(), size, embeddedFont) {
    setFinalText(text_);
}

void FlxTypeText::setFinalText(const std::string& text_) {
    _finalText = text_;
    codePointStarts(_finalText, _charStarts);
}

void FlxTypeText::start(std::optional<double> delay_, bool forceRestart, bool autoErase_,
                        const std::optional<std::vector<int32_t>>& skipKeys_, Callback callback) {
    if (delay_) delay = *delay_;
    _typing = true;
    _erasing = false;
    paused = false;
    _waiting = false;
    if (forceRestart) {
        set_text("");
        _length = 0;
    }
    autoErase = autoErase_;
    if (skipKeys_) skipKeys = *skipKeys_;
    // Assigned even when empty, so a start without a callback drops the earlier one, whereas
    // absent skip keys keep theirs.
    completeCallback = std::move(callback);
    insertBreakLines();
    if (useDefaultSound) loadDefaultSound();
}

void FlxTypeText::erase(std::optional<double> delay_, bool forceRestart,
                        const std::optional<std::vector<int32_t>>& skipKeys_, Callback callback) {
    _erasing = true;
    _typing = false;
    paused = false;
    _waiting = false;
    if (delay_) eraseDelay = *delay_;
    if (forceRestart) {
        _length = finalCount();
        set_text(_finalText);
    }
    if (skipKeys_) skipKeys = *skipKeys_;
    eraseCallback = std::move(callback);
    if (useDefaultSound) loadDefaultSound();
}

void FlxTypeText::skip() {
    if (_erasing || _waiting) {
        _length = 0;
        _waiting = false;
    } else if (_typing) {
        _length = finalCount();
    }
}

void FlxTypeText::resetText(const std::string& value) {
    const std::string next = value;  // may be the displayed text, emptied just below
    set_text("");
    setFinalText(next);
    _typing = false;
    _erasing = false;
    paused = false;
    _waiting = false;
    _length = 0;
}

void FlxTypeText::setTypingVariation(double amount, bool on) {
    _typingVariation = on;
    _typeVarPercent = std::min(std::max(amount, 0.0), 1.0);
}

flixel::text::FlxText& FlxTypeText::applyMarkup(
    const std::string& input, const std::vector<flixel::text::FlxTextFormatMarkerPairPtr>& rules) {
    flixel::text::FlxText::applyMarkup(input, rules);
    // The base class leaves the text without its markers in text; that becomes the text to type,
    // and the display is emptied.
    resetText(text);
    return *this;
}

void FlxTypeText::insertBreakLines() {
    const std::string saved = text;
    size_t pos = _finalText.rfind(' ');
    std::string candidate;
    while (pos != std::string::npos && pos > 0) {
        // Spaces are tried from last to first, with the prefix because it takes up width. If only
        // "one two" of "one two three" fits on a line, the break before three keeps 2 lines and is
        // taken, while the one before two makes 3 and is dropped.
        set_text(prefix + _finalText);
        const int32_t before = textField->get_numLines();
        candidate = _finalText;
        candidate[pos] = '\n';
        set_text(prefix + candidate);
        const int32_t after = textField->get_numLines();
        // The same line count: word wrap already breaks here, so the break keeps the layout.
        if (before == after) _finalText.swap(candidate);
        pos = _finalText.rfind(' ', pos - 1);
    }
    set_text(saved);
    codePointStarts(_finalText, _charStarts);
}

void FlxTypeText::loadDefaultSound() {
    _sound = FlxG::sound ? FlxG::sound->load(TypeSound::create()) : nullptr;
}

void FlxTypeText::playStepSound() {
    if (sounds && !useDefaultSound) {
        // Unless sounds may finish, running ones are cut so that the new one is heard from its
        // start.
        if (!finishSounds)
            for (const auto& s : *sounds)
                if (s) s->stop();
        if (const SoundPtr* pick = FlxG::random ? FlxG::random->getObject(*sounds) : nullptr)
            if (*pick) (*pick)->play(!finishSounds);
    } else if (useDefaultSound) {
        if (_sound) _sound->play(!finishSounds);
    }
}

void FlxTypeText::stopSounds() {
    if (useDefaultSound) {
        if (_sound) _sound->stop();
    } else if (sounds) {
        for (const auto& s : *sounds)
            if (s) s->stop();
    }
}

void FlxTypeText::update(double elapsed) {
    if (!skipKeys.empty() && FlxG::keys && FlxG::keys->anyJustPressed(skipKeys)) skip();

    if (_waiting && !paused) {
        _waitTimer -= elapsed;
        if (_waitTimer <= 0) {
            _waiting = false;
            _erasing = true;
        }
    }

    const int32_t count = finalCount();
    if (!_waiting && !paused) {
        if (_length < count && _typing) _timer += elapsed;
        if (_length > 0 && _erasing) _timer += elapsed;
    }

    if (_typing || _erasing) {
        const double d = _typing ? delay : eraseDelay;
        if (_timer >= d) {
            // A delay of 0 or less covers everything that is left in one step.
            const double steps = d > 0 ? std::trunc(_timer / d) : static_cast<double>(count);
            // The cap precedes the cast, as a tiny delay can give more steps than int32_t holds.
            const int32_t n = static_cast<int32_t>(std::min(steps, static_cast<double>(count)));
            // With delay 0.05 and 0.12 on the timer, two characters are typed and, without
            // variation, 0.02 carries over to the next update.
            _length = _typing ? std::min(_length + n, count) : std::max(_length - n, 0);
            if (_typingVariation) {
                // With delay 0.05 and a variation of 0.5, the timer restarts between -0.0125 and
                // 0.0125, so the next step is due after 0.0375 to 0.0625 seconds.
                const double half = d * _typeVarPercent * 0.5;
                _timer = FlxG::random ? FlxG::random->float_(-half, half) : 0;
            } else {
                _timer = d > 0 ? std::fmod(_timer, d) : 0;
            }
            playStepSound();
        }
    }

    helperString.assign(prefix);
    helperString.append(_finalText, 0, _charStarts[static_cast<size_t>(std::clamp(_length, 0, count))]);

    if (showCursor) {
        _cursorTimer += elapsed;
        const bool atBreak =
            _length >= 0 && _length < count &&
            (_finalText[_charStarts[_length]] == '\n' || _finalText[_charStarts[_length]] == '\r');
        // At a blink speed of 0.5 the cursor is hidden for the first 0.25 seconds and shown for
        // the next 0.25; before a line break it is left out.
        if (_cursorTimer > cursorBlinkSpeed * 0.5 && !atBreak)
            helperString.append(cursorCharacter, 0, firstCodePointSize(cursorCharacter));
        if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
    }

    // An empty text never changes the display; it completes (or is erased) at once instead of
    // leaving its phase open for good.
    const bool changed = helperString != text;
    if (changed) set_text(helperString);
    if (changed || count == 0) {
        if (_length >= finalCount() && _typing && !_waiting && !_erasing) onComplete();
        // onComplete may just have set _erasing, so an empty text with autoErase and no wait
        // completes and is erased within one update.
        if (_length == 0 && _erasing && !_typing && !_waiting) onErased();
    }

    flixel::text::FlxText::update(elapsed);
}

void FlxTypeText::onComplete() {
    _timer = 0;
    _typing = false;
    stopSounds();
    if (completeCallback) completeCallback();
    // autoErase and waitTime are read after the callback, so it can still change them.
    if (autoErase) {
        if (waitTime <= 0) {
            _erasing = true;
        } else {
            _waitTimer = waitTime;
            _waiting = true;
        }
    }
}

void FlxTypeText::onErased() {
    _timer = 0;
    _erasing = false;
    // The callback comes last, so a start made in it is not undone by the lines above.
    if (eraseCallback) eraseCallback();
}

}  // namespace flixel::addons::text
