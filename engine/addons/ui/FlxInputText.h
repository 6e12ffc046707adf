#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/FlxRect.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxColor.h"
#include "platform/Dynamic.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class KeyboardEvent;
class Stage;
class TextEvent;
}  // namespace platform

namespace flixel::util {
class FlxRegex;
class FlxTimer;
}  // namespace flixel::util

namespace flixel::addons::ui {

// An editable one-line (or wrapped) text: a caret that blinks while the field has the keyboard,
// an optional background with a border frame, focus by mouse click, filters, forced case, a
// length limit and password display. There is no selection and no clipboard.
//
// The field listens to the stage itself: editing keys come from "keyDown", typed characters
// from "textInput" (so they arrive after keyboard layout and input method, each once). The text
// is UTF-8; caretIndex, maxLength and the character boxes count characters (code points).
class FlxInputText : public text::FlxText {
public:
    static constexpr int32_t NO_FILTER = 0;
    static constexpr int32_t ONLY_ALPHA = 1;
    static constexpr int32_t ONLY_NUMERIC = 2;
    static constexpr int32_t ONLY_ALPHANUMERIC = 3;
    static constexpr int32_t CUSTOM_FILTER = 4;
    static constexpr int32_t ALL_CASES = 0;
    static constexpr int32_t UPPER_CASE = 1;
    static constexpr int32_t LOWER_CASE = 2;
    static constexpr const char* BACKSPACE_ACTION = "backspace";
    static constexpr const char* DELETE_ACTION = "delete";
    static constexpr const char* ENTER_ACTION = "enter";
    static constexpr const char* INPUT_ACTION = "input";
    // Backtracking steps a custom filter may take per match before it gives up.
    static constexpr uint32_t CUSTOM_FILTER_MATCH_LIMIT = 100000;

    using Callback = std::function<void(const std::string& text, const std::string& action)>;

    std::shared_ptr<util::FlxRegex> customFilterPattern;  // written through set_customFilterPattern
    Callback callback;
    bool background = false;
    util::FlxColor caretColor = util::FlxColor(0xFF000000u);  // written through set_caretColor
    int32_t caretWidth = 1;                                   // written through set_caretWidth
    platform::Dynamic params;                                 // written through set_params
    bool hasFocus = false;                                    // written through set_hasFocus
    int32_t caretIndex = 0;                                   // written through set_caretIndex
    std::function<void()> focusGained;
    std::function<void()> focusLost;
    int32_t forceCase = ALL_CASES;                                  // written through set_forceCase
    int32_t maxLength = 0;                                          // written through set_maxLength
    int32_t lines = 1;                                              // written through set_lines
    int32_t filterMode = NO_FILTER;                                 // written through set_filterMode
    util::FlxColor fieldBorderColor = util::FlxColor(0xFF000000u);  // written through its setter
    int32_t fieldBorderThickness = 1;                               // written through its setter
    util::FlxColor backgroundColor = util::FlxColor(0xFFFFFFFFu);   // written through its setter
    std::shared_ptr<FlxSprite> backgroundSprite;
    std::shared_ptr<util::FlxTimer> _caretTimer;
    std::shared_ptr<FlxSprite> caret;
    std::shared_ptr<FlxSprite> fieldBorderSprite;
    std::vector<math::FlxRectPtr> _charBoundaries;
    int32_t lastScroll = 0;

    FlxInputText(double x = 0, double y = 0, int32_t width = 150,
                 const std::optional<std::string>& text = std::nullopt, int32_t size = 8,
                 util::FlxColor textColor = util::FlxColor(0xFF000000u),
                 util::FlxColor backgroundColor = util::FlxColor(0xFFFFFFFFu), bool embeddedFont = true);
    ~FlxInputText() override;

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    void calcFrame(bool runOnCpp = false) override;
    const std::string& set_text(const std::string& value) override;
    int32_t set_size(int32_t value) override;
    double set_x(double value) override;
    double set_y(double value) override;

    void onKeyDown(const platform::KeyboardEvent& event);
    // Typed text: each character goes in as one "input" edit.
    void onTextInput(const platform::TextEvent& event);
    virtual void onChange(const std::string& action);

    // forceCase, then filterMode. Raises platform::Error for an unknown filterMode, and for a
    // custom pattern that gives up on the text.
    std::string filter(const std::string& text) const;
    // The first `index` characters of source, then insert, then the rest.
    static std::string insertSubstring(const std::string& source, const std::string& insert, int32_t index);
    int32_t getCaretIndex();
    int32_t getCharIndexAtPoint(double x, double y) const;
    std::optional<platform::Rectangle> getCharBoundaries(int32_t charIndex) const;
    void prepareCharBoundaries(int32_t numChars);
    void onSetTextCheck();
    void toggleCaret();
    void drawSprite(const std::shared_ptr<FlxSprite>& sprite);
    std::string getAlignStr() const;

    // The number of characters of the text.
    int32_t textLength() const { return static_cast<int32_t>(_chars.size()); }

    util::FlxColor set_caretColor(util::FlxColor value);
    int32_t set_caretWidth(int32_t value);
    util::FlxColor set_backgroundColor(util::FlxColor value);
    util::FlxColor set_fieldBorderColor(util::FlxColor value);
    int32_t set_fieldBorderThickness(int32_t value);
    bool get_passwordMode() const;
    bool set_passwordMode(bool value);
    int32_t set_filterMode(int32_t value);
    int32_t set_forceCase(int32_t value);
    std::shared_ptr<util::FlxRegex> set_customFilterPattern(std::shared_ptr<util::FlxRegex> pattern);
    // Compiles the pattern once with the custom filter's match limit.
    static std::shared_ptr<util::FlxRegex> compileFilter(const std::string& pattern);
    int32_t set_caretIndex(int32_t index);
    bool set_hasFocus(bool value);
    int32_t set_maxLength(int32_t value);
    int32_t set_lines(int32_t value);
    // Keeps one {"name": "value", "value": text} record in the list, refreshed on every call.
    const platform::Dynamic& set_params(const platform::Dynamic& value);

    // The caret's bitmap cache key for its current look.
    std::string caretKey() const;

private:
    std::string substring(int32_t from, int32_t to) const;
    void measureCharBoundaries();
    void insertTyped(const std::string& character);
    void listenToStage();
    void stopListening();

    std::vector<uint32_t> _chars;
    // Scratch of the measurement, kept between text changes.
    std::vector<double> _prefixWidths;
    std::string _scratch;
    platform::Stage* _stage = nullptr;
    platform::ListenerId _keyListener = 0;
    platform::ListenerId _textListener = 0;
    // Cleared when the field goes; stage and timer callbacks check it.
    std::shared_ptr<FlxInputText*> _self;
    // A key the field ignores may still produce text right after it (Backslash does).
    bool _dropNextText = false;
};

using FlxInputTextPtr = std::shared_ptr<FlxInputText>;

}  // namespace flixel::addons::ui
