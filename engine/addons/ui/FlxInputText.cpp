/*
 * Turns a text sprite into an editable field: stage events and mouse clicks change the text or
 * move the caret, and border, background and caret are drawn around it as separate sprites. A text
 * change goes through set_text, which decodes the characters, measures one box for each, scrolls
 * the caret's character into view and, unless the text is empty, ends in calcFrame. The same boxes
 * serve the click test, the caret's place and the scrolling. Positions count characters, not
 * bytes. Stage and timer callbacks reach the field through a shared cell that is emptied when the
 * field dies.
 */
#include "engine/addons/ui/FlxInputText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxRegex.h"
#include "engine/util/FlxTimer.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TextEvent.h"
#include "platform/text/Utf8.h"

namespace flixel::addons::ui {

namespace {

// A picture side in whole pixels, truncated and held within the Int range (NaN gives 0): the text
// size, border and thickness are members a script may set to anything an Int holds, and a side
// past what a picture can take reaches the picture's own refusal instead of wrapping.
int32_t side(double v) {
    // Tested first because clamp lets NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp<double>(v, INT32_MIN, INT32_MAX));
}

// The most characters a field holds (see set_text).
constexpr size_t MOST_CHARS = 1 << 16;

// Key codes of the keys the field handles.
constexpr uint32_t KEY_BACKSPACE = 8;
constexpr uint32_t KEY_ENTER = 13;
constexpr uint32_t KEY_SHIFT = 16;
constexpr uint32_t KEY_CONTROL = 17;
constexpr uint32_t KEY_ESCAPE = 27;
constexpr uint32_t KEY_END = 35;
constexpr uint32_t KEY_HOME = 36;
constexpr uint32_t KEY_LEFT = 37;
constexpr uint32_t KEY_RIGHT = 39;
constexpr uint32_t KEY_DELETE = 46;
constexpr uint32_t KEY_BACKSLASH = 220;

// Case mapping that keeps the number of characters: ASCII, Latin-1, Greek and Cyrillic letters.
uint32_t upper(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, not a letter. 0xFF is left out because its capital lies outside
    // Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // 0x3C2 is the final sigma: 32 below it there is no letter, so it stays as it is.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    // This Cyrillic row lies 80 from its capitals, not 32: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}
// Mirrors upper() range by range; 0xD7 is the multiplication sign and 0x3A2 the gap among the
// Greek capitals.
uint32_t lower(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Works on decoded characters, since the mapped letters outside ASCII take more than one byte. One
// character in gives one out, so caret positions stay valid.
std::string mapCase(const std::string& s, uint32_t (*f)(uint32_t)) {
    std::vector<uint32_t> cps;
    platform::text::decodeUtf8(s, cps);
    for (uint32_t& c : cps) c = f(c);
    std::string out;
    platform::text::encodeUtf8(cps.data(), cps.size(), out);
    return out;
}

// Characters, not bytes: "é" as one code point counts 1 although it takes two bytes.
int32_t countChars(const std::string& s) {
    std::vector<uint32_t> cps;
    platform::text::decodeUtf8(s, cps);
    return static_cast<int32_t>(cps.size());
}

// The filters' patterns, each compiled once.
const util::FlxRegex& builtInFilter(int32_t mode) {
    // The classes are negated: a match is what filter() takes out, not what it keeps.
    static const util::FlxRegex alpha("[^a-zA-Z]*");
    static const util::FlxRegex numeric("[^0-9]*");
    static const util::FlxRegex alphanumeric("[^a-zA-Z0-9]*");
    switch (mode) {
        case FlxInputText::ONLY_ALPHA:
            return alpha;
        case FlxInputText::ONLY_NUMERIC:
            return numeric;
        default:
            return alphanumeric;
    }
}

// The border style's constructor name, as the caret key writes it.
std::string styleName(text::FlxTextBorderStyle style) {
    // Keeps what follows the dot. Without a dot find gives npos, and npos + 1 wraps to 0, so the
    // whole name is returned.
    const std::string full = text::toString(style);
    return full.substr(full.find('.') + 1);
}

}  // namespace

FlxInputText::FlxInputText(double x_, double y_, int32_t width_, const std::optional<std::string>& text_,
                           int32_t size, util::FlxColor textColor, util::FlxColor backgroundColor_,
                           bool embeddedFont)
    : text::FlxText(x_, y_, width_, text_ ? *text_ : std::string(), size, embeddedFont),
      _self(std::make_shared<FlxInputText*>(this)) {
    // The field starts plain; the background follows from the colour given.
    set_backgroundColor(backgroundColor_);
    // A colour of exactly 0 means no background; the border and background sprites below are then
    // not made, and later code skips the null pointers.
    if (backgroundColor_.bits() != 0) background = true;

    set_color(textColor);
    caretColor = textColor;
    dirty = true;

    caret = std::make_shared<FlxSprite>(0, 0);
    // The caret is two pixels taller than the font size: size 8 gives 10. This white picture is a
    // start; calcFrame makes the one in the caret's colour.
    caret->makeGraphic(caretWidth, side(size + 2.0), util::FlxColor(0xFFFFFFFFu));
    _caretTimer = std::make_shared<util::FlxTimer>();
    set_caretIndex(0);

    // Unfocused.
    caret->visible = false;
    _caretTimer->cancel();
    hasFocus = false;

    if (background) {
        fieldBorderSprite = std::make_shared<FlxSprite>(x_, y_);
        backgroundSprite = std::make_shared<FlxSprite>(x_, y_);
    }

    textField->set_wordWrap(false);
    textField->set_multiline(false);
    set_lines(1);

    listenToStage();

    // The base constructor cannot reach this class's set_text, so the characters and their boxes
    // are first built here.
    set_text(text_ ? *text_ : std::string());
    // With an empty text there is no box, and onSetTextCheck returns before its own calcFrame;
    // this call covers that case.
    calcFrame();
}

FlxInputText::~FlxInputText() {
    // Listeners go first, then the cell is emptied, so a callback that still finds the cell reads
    // null and not the address of a dead field.
    stopListening();
    *_self = nullptr;
    if (_caretTimer) _caretTimer->cancel();
}

void FlxInputText::listenToStage() {
    _stage = FlxG::get_stage();
    if (!_stage) return;
    // The callbacks hold the cell weakly and never the bare address: both a freed cell and an
    // emptied one make them do nothing.
    std::weak_ptr<FlxInputText*> self = _self;
    _keyListener = _stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [self](platform::Event& e) {
        if (auto cell = self.lock(); cell && *cell)
            if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) (*cell)->onKeyDown(*key);
    });
    _textListener = _stage->addEventListener(platform::TextEvent::TEXT_INPUT, [self](platform::Event& e) {
        if (auto cell = self.lock(); cell && *cell)
            if (auto* typed = dynamic_cast<platform::TextEvent*>(&e)) (*cell)->onTextInput(*typed);
    });
}

void FlxInputText::stopListening() {
    // The stage of a closed window may be gone; only the one still current can be asked.
    if (_stage && _stage == FlxG::get_stage()) {
        if (_keyListener) _stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
        if (_textListener) _stage->removeEventListener(platform::TextEvent::TEXT_INPUT, _textListener);
    }
    // Clearing the stage and both handles makes a second call harmless; destroy() and the
    // destructor each make one.
    _stage = nullptr;
    _keyListener = 0;
    _textListener = 0;
}

// --- input ---

void FlxInputText::update(double elapsed) {
    text::FlxText::update(elapsed);
    if (!FlxG::mouse || !FlxG::mouse->get_justPressed()) return;
    // Remembered before set_hasFocus overwrites it, so the callbacks report a change of focus and
    // not each click.
    const bool hadFocus = hasFocus;
    // shared_from_this needs the field to be owned by a shared_ptr already.
    if (FlxG::mouse->overlaps(shared_from_this())) {
        // The clicked position lasts if the field already had focus; on gaining focus,
        // set_hasFocus moves the caret to the end of the text.
        set_caretIndex(getCaretIndex());
        set_hasFocus(true);
        if (!hadFocus && focusGained) focusGained();
    } else {
        set_hasFocus(false);
        if (hadFocus && focusLost) focusLost();
    }
}

void FlxInputText::onKeyDown(const platform::KeyboardEvent& event) {
    if (!hasFocus) return;
    // A new key ends any pending drop, so a backslash key that brought no text event cannot
    // swallow the next key's character.
    _dropNextText = false;
    const int32_t len = textLength();
    switch (event.keyCode) {
        case KEY_SHIFT:
        case KEY_CONTROL:
        case KEY_ESCAPE:
            return;
        case KEY_BACKSLASH:
            // The character itself arrives in a later text event; this flag makes onTextInput
            // discard that event.
            _dropNextText = true;
            return;
        case KEY_LEFT:
            if (caretIndex > 0) {
                set_caretIndex(caretIndex - 1);
                // Setting the same text again runs the scroll check for the new caret position. A
                // copy is passed because set_text takes a reference and writes to `text` itself.
                set_text(std::string(text));
            }
            return;
        case KEY_RIGHT:
            if (caretIndex < len) {
                set_caretIndex(caretIndex + 1);
                set_text(std::string(text));
            }
            return;
        case KEY_END:
            set_caretIndex(len);
            set_text(std::string(text));
            return;
        case KEY_HOME:
            set_caretIndex(0);
            set_text(std::string(text));
            return;
        case KEY_BACKSPACE:
            if (caretIndex > 0) {
                set_caretIndex(caretIndex - 1);
                // The caret has already stepped back, so it stands on the character to remove:
                // "abcd" with the caret at 3 goes to 2 and becomes "ab" + "d". Both pieces are cut
                // from the old characters before set_text replaces them.
                set_text(substring(0, caretIndex) + substring(caretIndex + 1, len));
                onChange(BACKSPACE_ACTION);
            }
            return;
        case KEY_DELETE:
            if (len > 0 && caretIndex < len) {
                // Removes the character after the caret, which keeps its index: "abcd" at 2
                // becomes "abd".
                set_text(substring(0, caretIndex) + substring(caretIndex + 1, len));
                onChange(DELETE_ACTION);
            }
            return;
        case KEY_ENTER:
            // Enter adds no line break, even in a field of several lines; it is only reported.
            onChange(ENTER_ACTION);
            return;
        default:
            // Characters come with the text event that follows the key.
            return;
    }
}

void FlxInputText::onTextInput(const platform::TextEvent& event) {
    if (!hasFocus) return;
    if (_dropNextText) {
        _dropNextText = false;
        return;
    }
    std::vector<uint32_t> cps;
    platform::text::decodeUtf8(event.text, cps);
    std::string one;
    // One event may carry several characters. Each is filtered, checked against the limit and
    // reported by itself, so a long input can be taken in part.
    for (uint32_t c : cps) {
        // Control characters, among them tab, line breaks and delete, never enter the text this
        // way.
        if (c < 0x20 || c == 0x7F) continue;
        one.clear();
        platform::text::encodeUtf8(&c, 1, one);
        insertTyped(one);
        if (!hasFocus) return;  // a callback may take the focus away
    }
}

void FlxInputText::insertTyped(const std::string& character) {
    std::string filtered;
    try {
        filtered = filter(character);
    } catch (const platform::Error& e) {
        // A custom pattern from a layout that gives up refuses the key; an unknown mode is the
        // caller's fault and goes on.
        if (filterMode != CUSTOM_FILTER) throw;
        TRACE(std::string("FlxInputText: ") + e.what());
        return;
    }
    if (filtered.empty()) return;
    const int32_t added = countChars(filtered);
    // A limit of 0 means none. What counts is the filtered text: at 5 of 5 characters one more is
    // refused whole, with no callback.
    if (maxLength != 0 && textLength() + added > maxLength) return;
    // Text before caret: the caret index still points at the inserted character, so set_text
    // scrolls that one into view, and its box exists when the caret moves past it. "abc" at 1 with
    // "x" gives "axbc" and caret 2.
    set_text(insertSubstring(text, filtered, caretIndex));
    set_caretIndex(caretIndex + added);
    onChange(INPUT_ACTION);
}

void FlxInputText::onChange(const std::string& action) {
    if (callback) callback(text, action);
}

// --- text ---

std::string FlxInputText::filter(const std::string& value) const {
    std::string out = value;
    // Case comes before the filter, so a custom pattern sees mapped letters: one that removes
    // capitals leaves nothing to type under UPPER_CASE.
    if (forceCase == UPPER_CASE)
        out = mapCase(out, upper);
    else if (forceCase == LOWER_CASE)
        out = mapCase(out, lower);
    switch (filterMode) {
        case NO_FILTER:
            return out;
        case ONLY_ALPHA:
        case ONLY_NUMERIC:
        case ONLY_ALPHANUMERIC:
            return builtInFilter(filterMode).replace(out, "");
        case CUSTOM_FILTER:
            // Custom mode without a pattern lets the text through unchanged.
            return customFilterPattern ? customFilterPattern->replace(out, "") : out;
        default:
            throw platform::Error("FlxInputText: Unknown filterMode (" + platform::formatInt(filterMode) +
                                  ")");
    }
}

// The index counts characters: inserting "x" at 2 in "añc" gives "añxc", though the byte offset
// there is 3. A negative index counts as 0, and one at or past the end appends.
std::string FlxInputText::insertSubstring(const std::string& source, const std::string& insert,
                                          int32_t index) {
    std::vector<uint32_t> cps;
    platform::text::decodeUtf8(source, cps);
    if (index < 0) index = 0;
    if (static_cast<size_t>(index) >= cps.size()) return source + insert;
    std::string out;
    // encodeUtf8 adds to the end of its output, so head, insertion and tail are joined in one
    // string.
    platform::text::encodeUtf8(cps.data(), static_cast<size_t>(index), out);
    out += insert;
    platform::text::encodeUtf8(cps.data() + index, cps.size() - static_cast<size_t>(index), out);
    return out;
}

std::string FlxInputText::substring(int32_t from, int32_t to) const {
    const int32_t len = textLength();
    // Both ends are held inside the text and `to` never falls below `from`, so callers may ask for
    // (len + 1, len) and get an empty string.
    from = std::clamp(from, 0, len);
    to = std::clamp(to, from, len);
    std::string out;
    platform::text::encodeUtf8(_chars.data() + from, static_cast<size_t>(to - from), out);
    return out;
}

const std::string& FlxInputText::set_text(const std::string& value) {
    // Every character has a box measured at every change: a field keeps the first MOST_CHARS of
    // a longer text (megabytes by name or from a chart took seconds and gigabytes each time).
    if (textField) lastScroll = textField->scrollH;
    _chars.clear();
    platform::text::decodeUtf8(value, _chars);
    if (_chars.size() > MOST_CHARS) {
        _chars.resize(MOST_CHARS);
        // The kept text is encoded from the cut list so that `text` and _chars hold the same
        // characters; the boxes and substring() rely on that.
        std::string kept;
        platform::text::encodeUtf8(_chars.data(), _chars.size(), kept);
        text::FlxText::set_text(kept);
    } else {
        text::FlxText::set_text(value);
    }
    if (!textField) return text;
    // The boxes must be there first: measuring writes to one box per character without checking
    // the count.
    prepareCharBoundaries(textLength());
    measureCharBoundaries();
    // Measuring may leave the text field with only the characters it appended, so the full text is
    // put back before scroll and frame are worked out.
    textField->set_text(text);
    onSetTextCheck();
    return text;
}

void FlxInputText::prepareCharBoundaries(int32_t numChars) {
    if (numChars < 0) numChars = 0;
    // One box per character: a count by name past the text and past any field's length is refused
    // rather than made (2^31 boxes would fill the memory).
    constexpr int32_t MOST_SPARE_BOXES = 1 << 16;
    if (numChars > MOST_SPARE_BOXES && numChars > textLength())
        throw platform::Error("FlxInputText: " + std::to_string(numChars) +
                              " character boxes for a text of " + std::to_string(textLength()) +
                              " characters");
    // Boxes come from a pool; a surplus one is handed back before its pointer is dropped.
    while (_charBoundaries.size() > static_cast<size_t>(numChars)) {
        if (_charBoundaries.back()) _charBoundaries.back()->put();
        _charBoundaries.pop_back();
    }
    while (_charBoundaries.size() < static_cast<size_t>(numChars))
        _charBoundaries.push_back(math::FlxRect::get(0, 0, 0, 0));
}

// Box i spans the growth of the text's width when character i is appended. One layout of the
// whole text gives every prefix's width where the text stays on one line; elsewhere the
// characters are appended one at a time, as the widths are defined. Each append lays the text
// out again, so that is done for the first characters only: past them a text of any length
// (one by name, a chart's) would take minutes; the later boxes are empty at the end of the last
// one measured.
void FlxInputText::measureCharBoundaries() {
    constexpr size_t MOST_APPENDED = 1024;
    const size_t n = _chars.size();
    if (n == 0) return;
    double height = 0;
    textField->set_text(text);
    if (!textField->prefixTextWidths(_prefixWidths, height)) {
        _prefixWidths.resize(n);
        textField->set_text("");
        for (size_t i = 0; i < n; ++i) {
            if (i >= MOST_APPENDED) {
                _prefixWidths[i] = _prefixWidths[i - 1];
                continue;
            }
            _scratch.clear();
            platform::text::encodeUtf8(&_chars[i], 1, _scratch);
            textField->appendText(_scratch);
            _prefixWidths[i] = textField->get_textWidth();
            if (i == 0) height = textField->get_textHeight();
        }
    }
    // Each box starts where the one before it ends, 2 pixels in from the field's edge. Prefix
    // widths 7, 12 and 20 give boxes at x 2, 9 and 14, with widths 7, 5 and 8.
    double previous = 0;
    for (size_t i = 0; i < n; ++i) {
        math::FlxRect& box = *_charBoundaries[i];
        box.x = previous + 2;
        box.y = 2;
        box.width = _prefixWidths[i] - previous;
        box.height = height;
        previous = _prefixWidths[i];
    }
}

void FlxInputText::onSetTextCheck() {
    // A caret index of -1 stands for the last character. An index equal to the length also ends up
    // there, since getCharBoundaries holds it to the last box.
    const int32_t index = caretIndex == -1 ? textLength() - 1 : caretIndex;
    auto box = getCharBoundaries(index);
    if (!box) return;
    const double w = textField->get_width();
    // Starts from the scroll saved before the text was replaced, and keeps it while the caret's
    // character is already in view.
    int32_t scroll = lastScroll;
    // Scrolls just far enough, leaving 2 pixels. Width 100, scroll 0 and a right edge at 130 give
    // 32, which shows that edge at 98. Going back, scroll 32 and a left edge at 12 give 10.
    if (box->right() > w + lastScroll - 2)
        scroll = -platform::toInt32(w - 2 - box->right());
    else if (lastScroll > box->left())
        scroll = platform::toInt32(box->left() - 2);
    if (textField->scrollH != scroll) {
        textField->scrollH = scroll;
        _regen = true;  // the text is drawn at its new scroll
    }
    calcFrame();
}

std::optional<platform::Rectangle> FlxInputText::getCharBoundaries(int32_t charIndex) const {
    // An index past the end gets the last box; a negative one or an empty text gets none.
    if (_charBoundaries.empty() || charIndex < 0) return std::nullopt;
    const size_t i = std::min(static_cast<size_t>(charIndex), _charBoundaries.size() - 1);
    const math::FlxRect& box = *_charBoundaries[i];
    return platform::Rectangle(box.x, box.y, box.width, box.height);
}

int32_t FlxInputText::getCaretIndex() {
    if (!FlxG::mouse) return 0;
    auto point = math::FlxPoint::get(FlxG::mouse->x - x, FlxG::mouse->y - y);
    const int32_t index = getCharIndexAtPoint(point->get_x(), point->get_y());
    point->put();
    return index;
}

int32_t FlxInputText::getCharIndexAtPoint(double px, double) const {
    if (_charBoundaries.empty() || !textField) return 0;
    // The boxes are measured in unscrolled text, so the scroll is added to the point. The vertical
    // position plays no part.
    double p = px + textField->scrollH + 2;
    const double w = textField->get_width();
    const double tw = textField->get_textWidth();
    // The boxes are laid out from the left, so for a text that fits, the shift of its alignment is
    // taken off. Width 100, text 40, centred: a click at 50 becomes 52, then 22, the middle of
    // boxes running from 2 to 42.
    if (w >= tw) {
        const std::string align = getAlignStr();
        if (align == "center")
            p = p - w * 0.5 + tw * 0.5;
        else if (align == "right")
            p = p - w + tw;
    }
    for (size_t i = 0; i < _charBoundaries.size(); ++i) {
        const math::FlxRect& box = *_charBoundaries[i];
        // Neighbouring boxes share an edge; a point exactly on it goes to the left one.
        if (p >= box.x && p <= box.x + box.width) return static_cast<int32_t>(i);
    }
    // Right of the text means after the last character, so the result can equal the number of
    // boxes. Left of it gives 0.
    if (p > tw) return static_cast<int32_t>(_charBoundaries.size());
    return 0;
}

std::string FlxInputText::getAlignStr() const {
    // The text's own default format is the one its field was given; reading it here copies no
    // format (the caret is placed every frame).
    if (!textField) return "left";
    return get_alignment();
}

// --- caret ---

int32_t FlxInputText::set_caretIndex(int32_t index) {
    double offset_ = 0;
    const double w = textField ? textField->get_width() : 0;
    const double tw = textField ? textField->get_textWidth() : 0;
    const double scroll = textField ? textField->scrollH : 0;
    const std::string align = getAlignStr();
    if (align == "center") {
        // Half the free room in front of a centred text: width 100 and text 40 give 29 at scroll
        // 0. A shift of 1 or less is dropped.
        offset_ = (w - 2 - tw) * 0.5 + scroll * 0.5;
        if (offset_ <= 1) offset_ = 0;
    } else if (align == "right") {
        offset_ = std::max(0.0, w - 2 - tw - 2);
    }

    const int32_t len = textLength();
    caretIndex = index;
    if (!caret) return caretIndex;
    if (index > len + 1) {
        // An index more than one past the end is stored as -1 and not as given.
        caretIndex = -1;
    } else if (index != -1) {
        auto box = getCharBoundaries(index);
        // Three cases: before a character the caret takes its left edge, at the end the right edge
        // of the last character, and in an empty text a spot 2 pixels in.
        if (index < len && box) {
            caret->set_x(box->left() + offset_ + x);
            caret->set_y(box->y + y);
        } else if (auto last_ = index > 0 ? getCharBoundaries(index - 1) : std::nullopt) {
            caret->set_x(last_->right() + offset_ + x);
            caret->set_y(last_->y + y);
        } else if (len == 0) {
            caret->set_x(x + offset_ + 2);
            caret->set_y(y + 2);
        }
    }
    // The places above are in unscrolled text; taking off the scroll gives the place on screen.
    caret->set_x(caret->x - scroll);
    // Keeps the caret of a one-line field inside its right edge: x 10 and width 100 put a caret
    // that would stick out at 108.
    if (lines == 1 && caret->x + caret->get_width() > x + get_width()) caret->set_x(x + get_width() - 2);
    return caretIndex;
}

bool FlxInputText::set_hasFocus(bool value) {
    if (value) {
        // Skipped when the field already has focus; otherwise a click inside it would restart the
        // blinking and throw the caret to the end.
        if (!hasFocus) {
            if (_caretTimer) _caretTimer->cancel();
            _caretTimer = std::make_shared<util::FlxTimer>();
            std::weak_ptr<FlxInputText*> self = _self;
            // Flips the caret every half second; the loop count of 0 repeats until the timer is
            // cancelled.
            _caretTimer->start(
                0.5,
                [self](util::FlxTimer& timer) {
                    if (auto cell = self.lock(); cell && *cell)
                        (*cell)->toggleCaret();
                    else
                        timer.cancel();
                },
                0);
            if (caret) caret->visible = true;
            set_caretIndex(textLength());
        }
    } else {
        if (caret) caret->visible = false;
        // The timer must stop as well as the caret being hidden, or its next tick would show the
        // caret again.
        if (_caretTimer) _caretTimer->cancel();
    }
    if (value != hasFocus) calcFrame();
    hasFocus = value;
    return hasFocus;
}

void FlxInputText::toggleCaret() {
    if (caret) caret->visible = !caret->visible;
}

// Names the caret's picture in the bitmap cache, so fields that look alike share one. calcFrame
// paints only when the key is new, so whatever changes the pixels has to be part of it. A white
// caret 1 wide at size 8 starts with "caret1x10c:-1".
std::string FlxInputText::caretKey() const {
    const int32_t ch = side(get_size() + 2.0);
    const uint32_t c = caretColor.bits() | 0xFF000000u;
    const uint32_t b = borderColor.bits() | 0xFF000000u;
    return "caret" + platform::formatInt(caretWidth) + "x" + platform::formatInt(ch) +
           "c:" + platform::formatInt(static_cast<int32_t>(c)) + "b:" + styleName(borderStyle) + "," +
           platform::formatFloat(borderSize) + "," + platform::formatInt(static_cast<int32_t>(b));
}

// --- frame and drawing ---

void FlxInputText::calcFrame(bool runOnCpp) {
    text::FlxText::calcFrame(runOnCpp);

    const double w = get_width();
    const double h = get_height();
    // Gathers what the pictures depend on. The sprites' addresses belong to it, so a replaced
    // sprite gets its picture even when sizes and colours stay the same.
    const Look look{w,
                    h,
                    borderSize,
                    caretWidth,
                    get_size(),
                    fieldBorderThickness,
                    static_cast<int32_t>(borderStyle),
                    caretColor.bits(),
                    borderColor.bits(),
                    fieldBorderColor.bits(),
                    backgroundColor.bits(),
                    background,
                    {fieldBorderSprite.get(), backgroundSprite.get(), caret.get()}};
    if (_lookMade && look == _look && caret && caret->graphic) {
        // Same pictures: only the positions may have moved.
        const int32_t t = fieldBorderThickness;
        if (fieldBorderSprite && t > 0) {
            fieldBorderSprite->set_x(x - t);
            fieldBorderSprite->set_y(y - t);
        }
        if (backgroundSprite && background) {
            backgroundSprite->set_x(x);
            backgroundSprite->set_y(y);
        }
        // The caret is placed again because the text, its scroll or the field's position may have
        // changed without changing the look.
        set_caretIndex(caretIndex);
        return;
    }
    _look = look;
    _lookMade = true;
    if (fieldBorderSprite) {
        const int32_t t = fieldBorderThickness;
        if (t > 0) {
            // The border is a larger plain picture behind the field: 100 x 20 with thickness 2
            // makes 104 x 24, placed 2 up and 2 left.
            fieldBorderSprite->makeGraphic(side(w + 2.0 * t), side(h + 2.0 * t), fieldBorderColor);
            fieldBorderSprite->set_x(x - t);
            fieldBorderSprite->set_y(y - t);
        } else if (t == 0) {
            fieldBorderSprite->visible = false;
        }
    }
    if (backgroundSprite) {
        if (background) {
            backgroundSprite->makeGraphic(side(w), side(h), backgroundColor);
            backgroundSprite->set_x(x);
            backgroundSprite->set_y(y);
        } else {
            backgroundSprite->visible = false;
        }
    }

    if (!caret) return;
    int32_t cw = caretWidth;
    int32_t ch = side(get_size() + 2.0);
    const uint32_t c = caretColor.bits() | 0xFF000000u;
    const uint32_t b = borderColor.bits() | 0xFF000000u;
    const std::string key = caretKey();
    // Asked before makeGraphic, which stores a picture under this key. A cached picture is already
    // painted and is left alone.
    const bool cached = FlxG::bitmap && FlxG::bitmap->checkCache(key);
    double offsetX = 0, offsetY = 0;
    switch (borderStyle) {
        case text::FlxTextBorderStyle::SHADOW: {
            cw = side(cw + std::trunc(borderSize));
            ch = side(ch + std::trunc(borderSize));
            caret->makeGraphic(cw, ch, util::FlxColor(0u), false, key);
            if (!cached && caret->graphic && caret->graphic->bitmap) {
                auto& bmp = *caret->graphic->bitmap;
                // The shadow goes first and the caret over it. Width 1, size 8 and border 2 make a
                // 3 x 12 picture, shadow at (2, 2) and caret at (0, 0).
                bmp.fillRect(platform::Rectangle(borderSize, borderSize, caretWidth, get_size() + 2.0), b);
                bmp.fillRect(platform::Rectangle(0, 0, caretWidth, get_size() + 2.0), c);
            }
            break;
        }
        case text::FlxTextBorderStyle::OUTLINE:
        case text::FlxTextBorderStyle::OUTLINE_FAST: {
            // An outline needs room on both sides: a 1 x 10 caret with border 2 becomes 5 x 14,
            // filled with the border colour, and the caret is painted at (2, 2).
            cw = side(cw + std::trunc(borderSize * 2));
            ch = side(ch + std::trunc(borderSize * 2));
            caret->makeGraphic(cw, ch, util::FlxColor(b), false, key);
            if (!cached && caret->graphic && caret->graphic->bitmap)
                caret->graphic->bitmap->fillRect(
                    platform::Rectangle(borderSize, borderSize, caretWidth, get_size() + 2.0), c);
            // Shifts the picture so that the caret itself, and not its outline, sits on the text
            // position.
            offsetX = offsetY = borderSize;
            break;
        }
        default:
            caret->makeGraphic(cw, ch, util::FlxColor(c), false, key);
            break;
    }
    caret->offset->set(offsetX, offsetY);
    caret->set_width(cw);
    caret->set_height(ch);
    // Comes after the width is set, because the right-edge check in set_caretIndex reads it.
    set_caretIndex(caretIndex);
}

// Drawn from back to front; a later sprite covers an earlier one, so the caret comes last.
void FlxInputText::draw() {
    drawSprite(fieldBorderSprite);
    drawSprite(backgroundSprite);
    text::FlxText::draw();
    if (caret) {
        if (caret->color != caretColor || caret->get_height() != get_size() + 2.0)
            caret->set_color(caretColor);
        drawSprite(caret);
    }
}

void FlxInputText::drawSprite(const std::shared_ptr<FlxSprite>& sprite) {
    // A sprite handed in by name may have been destroyed: its points are gone.
    if (!sprite || !sprite->visible || !sprite->scrollFactor || !scrollFactor) return;
    // Taken over at each draw, so the sprites scroll with the text and show on the same cameras
    // even when the field's own settings change.
    sprite->scrollFactor->set(scrollFactor->get_x(), scrollFactor->get_y());
    if (sprite->get_cameras() != get_cameras()) sprite->set_cameras(_cameras);
    sprite->draw();
}

// --- setters ---

util::FlxColor FlxInputText::set_caretColor(util::FlxColor value) {
    // No picture is made here; the caret changes when calcFrame next runs and finds a different
    // look.
    caretColor = value;
    dirty = true;
    return caretColor;
}

int32_t FlxInputText::set_caretWidth(int32_t value) {
    caretWidth = value;
    dirty = true;
    return caretWidth;
}

util::FlxColor FlxInputText::set_backgroundColor(util::FlxColor value) {
    backgroundColor = value;
    calcFrame();
    return backgroundColor;
}

util::FlxColor FlxInputText::set_fieldBorderColor(util::FlxColor value) {
    fieldBorderColor = value;
    calcFrame();
    return fieldBorderColor;
}

int32_t FlxInputText::set_fieldBorderThickness(int32_t value) {
    fieldBorderThickness = value;
    calcFrame();
    return fieldBorderThickness;
}

bool FlxInputText::get_passwordMode() const {
    // The text field alone keeps this flag; without one the answer is false and setting it has no
    // effect.
    return textField && textField->get_displayAsPassword();
}

bool FlxInputText::set_passwordMode(bool value) {
    if (textField) textField->set_displayAsPassword(value);
    calcFrame();
    return value;
}

int32_t FlxInputText::set_filterMode(int32_t value) {
    filterMode = value;
    // The text already there is filtered too, without calling the callback. Characters removed
    // this way do not come back when the filter is lifted.
    set_text(filter(text));
    return filterMode;
}

int32_t FlxInputText::set_forceCase(int32_t value) {
    forceCase = value;
    set_text(filter(text));
    return forceCase;
}

std::shared_ptr<util::FlxRegex> FlxInputText::set_customFilterPattern(
    std::shared_ptr<util::FlxRegex> pattern) {
    customFilterPattern = std::move(pattern);
    // Giving a pattern also switches the mode, even when the pattern is null; the text then passes
    // unfiltered.
    filterMode = CUSTOM_FILTER;
    set_text(filter(text));
    return customFilterPattern;
}

std::shared_ptr<util::FlxRegex> FlxInputText::compileFilter(const std::string& pattern) {
    // The match limit makes a costly pattern give up. insertTyped catches that while typing;
    // set_customFilterPattern passes it on to its caller.
    return std::make_shared<util::FlxRegex>(pattern, false, CUSTOM_FILTER_MATCH_LIMIT);
}

int32_t FlxInputText::set_maxLength(int32_t value) {
    maxLength = value;
    // Cuts a longer text at once, keeping its start. A negative limit empties the text and then
    // refuses typed characters; 0 removes the limit.
    if (maxLength != 0 && maxLength < textLength()) set_text(substring(0, maxLength));
    return maxLength;
}

int32_t FlxInputText::set_lines(int32_t value) {
    // 0 is ignored: the field keeps its line count, though the call returns 0.
    if (value == 0) return 0;
    if (textField) {
        // Wrapping and line breaks go together and are on from two lines up.
        textField->set_wordWrap(value > 1);
        textField->set_multiline(value > 1);
    }
    lines = value;
    calcFrame();
    return lines;
}

const platform::Dynamic& FlxInputText::set_params(const platform::Dynamic& value) {
    // The list is shared with the caller, as a record list is; its value record is kept once.
    params = value.isArray() ? value : platform::Dynamic::array();
    for (size_t i = 0; i < params.size(); ++i) {
        const platform::Dynamic& entry = params.at(i);
        if (entry.isRecord() && entry.has("name") && entry["name"].isString() &&
            entry["name"].asString() == "value") {
            // The record takes the text as it is now; set_text does not update it later.
            entry.set("value", text);
            return params;
        }
    }
    platform::Dynamic record = platform::Dynamic::record();
    record.set("name", "value");
    record.set("value", text);
    params.push(record);
    return params;
}

int32_t FlxInputText::set_size(int32_t value) {
    text::FlxText::set_size(value);
    if (caret) caret->makeGraphic(1, side(value + 2.0), util::FlxColor(0xFFFFFFFFu));
    return value;
}

double FlxInputText::set_x(double value) {
    // Border and background follow at once, under the same conditions as in calcFrame: x 50 with
    // thickness 2 puts the border at 48. The caret is not moved here; set_caretIndex works out its
    // place from x.
    if (fieldBorderSprite && fieldBorderThickness > 0) fieldBorderSprite->set_x(value - fieldBorderThickness);
    if (backgroundSprite && background) backgroundSprite->set_x(value);
    return text::FlxText::set_x(value);
}

double FlxInputText::set_y(double value) {
    if (fieldBorderSprite && fieldBorderThickness > 0) fieldBorderSprite->set_y(value - fieldBorderThickness);
    if (backgroundSprite && background) backgroundSprite->set_y(value);
    return text::FlxText::set_y(value);
}

void FlxInputText::destroy() {
    // First, so that no key reaches a field that is half taken down.
    stopListening();
    if (backgroundSprite) backgroundSprite->destroy();
    backgroundSprite = nullptr;
    if (fieldBorderSprite) fieldBorderSprite->destroy();
    fieldBorderSprite = nullptr;
    callback = nullptr;
    focusGained = nullptr;
    focusLost = nullptr;
    // A destroyed field neither blinks nor keeps its caret.
    if (_caretTimer) _caretTimer->cancel();
    if (caret) caret->destroy();
    caret = nullptr;
    // Asking for zero boxes hands all of them back to the pool.
    prepareCharBoundaries(0);
    _chars.clear();
    // The base goes last, after this class has let go of its own sprites, callbacks and boxes.
    text::FlxText::destroy();
}

}  // namespace flixel::addons::ui
