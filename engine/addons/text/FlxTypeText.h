#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/FlxText.h"

namespace flixel::system {
class FlxSound;
}

namespace flixel::addons::text {

// A text sprite that types its stored text one character at a time and can erase it again: a
// typing sound per step, a flashing cursor, an optional wait and automatic erase, callbacks at
// completion and erasure, and skip keys. Line breaks are put where word wrap would break before
// typing starts, so a word never jumps to the next line while it is being typed. Lengths and
// positions count code points.
class FlxTypeText : public flixel::text::FlxText {
public:
    using SoundPtr = std::shared_ptr<system::FlxSound>;
    using Callback = std::function<void()>;

    double delay = 0.05;
    double eraseDelay = 0.02;
    bool showCursor = false;
    std::string cursorCharacter = "|";
    double cursorBlinkSpeed = 0.5;
    std::string prefix;
    bool autoErase = false;
    double waitTime = 1.0;
    bool paused = false;
    std::optional<std::vector<SoundPtr>> sounds;
    bool useDefaultSound = false;
    bool finishSounds = false;
    std::vector<int32_t> skipKeys;
    Callback completeCallback;
    Callback eraseCallback;

    // Scratch text of every update, shared by all typewriter texts.
    static std::string helperString;

    FlxTypeText(double x, double y, int32_t width, const std::string& text, int32_t size = 8,
                bool embeddedFont = true);

    void start(std::optional<double> delay = std::nullopt, bool forceRestart = false, bool autoErase = false,
               const std::optional<std::vector<int32_t>>& skipKeys = std::nullopt,
               Callback callback = nullptr);
    void erase(std::optional<double> delay = std::nullopt, bool forceRestart = false,
               const std::optional<std::vector<int32_t>>& skipKeys = std::nullopt,
               Callback callback = nullptr);
    void skip();
    void resetText(const std::string& text);
    void setTypingVariation(double amount = 0.5, bool on = true);
    flixel::text::FlxText& applyMarkup(
        const std::string& input,
        const std::vector<flixel::text::FlxTextFormatMarkerPairPtr>& rules) override;
    void update(double elapsed) override;

    const std::string& get_finalText() const { return _finalText; }
    int32_t get_length() const { return _length; }
    bool get_typing() const { return _typing; }
    bool get_erasing() const { return _erasing; }
    bool get_waiting() const { return _waiting; }
    double get_timer() const { return _timer; }
    const SoundPtr& get_sound() const { return _sound; }

    void insertBreakLines();

    // Steps of the typing run, public so scripts reach them by name as well.
    void onComplete();
    void onErased();
    void loadDefaultSound();

private:
    void setFinalText(const std::string& text);
    void playStepSound();
    void stopSounds();
    int32_t finalCount() const { return static_cast<int32_t>(_charStarts.size()) - 1; }

    std::string _finalText;
    std::vector<size_t> _charStarts;  // byte offset of each code point of _finalText, then its size
    double _timer = 0;
    double _waitTimer = 0;
    int32_t _length = 0;
    bool _typing = false;
    bool _erasing = false;
    bool _waiting = false;
    double _cursorTimer = 0;
    bool _typingVariation = false;
    double _typeVarPercent = 0.5;
    SoundPtr _sound;
};

}  // namespace flixel::addons::text
