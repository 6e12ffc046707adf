/*
 * Turns JSON text into Dynamic values and back, and carries out access to, comparison of and
 * printing of those values and the records inside them. The parseJson functions hand the text to a
 * Reader, which keeps finished values and member names on stacks until their container closes, and
 * raises an Error at the first thing it can't accept. Writing goes the other way: toJson recurses
 * through writeJson, with a list of the open containers to catch cycles. Arrays and records are
 * held through shared pointers, so a change made through one Dynamic shows in the others that hold
 * the same container. DynamicRecord keeps its fields in order in a list and adds a name index once
 * the list is long enough.
 */
#include "platform/Dynamic.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Number.h"

namespace platform {
namespace {

// One null that lives to the end of the program, so get() and at() can return a reference even
// when there is nothing to refer to.
const Dynamic& nullValue() {
    static const Dynamic n;
    return n;
}

[[noreturn]] void wrongKind(const char* wanted, Dynamic::Type got) {
    throw Error(std::string("Expected ") + wanted + ", got " + Dynamic::typeName(got));
}

// "line 3, column 14" of the byte at `at`.
std::string textPosition(const char* begin, const char* at) {
    // Both counts start at 1, and the column counts bytes, not characters: an x after a line feed
    // and two spaces is at column 3 of its line.
    size_t line = 1, column = 1;
    for (const char* c = begin; c < at; ++c) {
        if (*c == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The JSON reader: RFC 8259 text nested at most maxDepth arrays and objects deep (an optional UTF-8
// byte-order mark first), strings checked as UTF-8, numbers as the grammar gives them. One pass over the text
// without recursion: the items of the open arrays and objects wait on one stack, so each container is made
// once at its full size, and members go into DynamicRecord, whose index keeps each look-up constant (an
// object of n members costs n). A repeated member keeps its first place and takes the last value. Integral
// numbers within 32 bits are Int; other numbers are the nearest double, and a number too large
// for a double is refused. What the values will take is counted as they are read, at the sizes
// they are kept (an allocation's bookkeeping included), against the limits' memory budget; equal
// short strings share one copy.
class Reader {
public:
    // The reader keeps pointers into the text instead of a copy, so the text must outlive it. The
    // end is a pointer too, so the text needs no terminating zero.
    Reader(std::string_view text, const JsonLimits& limits)
        : begin_(text.data()),
          p_(text.data()),
          end_(text.data() + text.size()),
          maxDepth_(limits.maxDepth),
          maxMemory_(limits.maxMemory),
          maxItems_(limits.maxItems) {}

    // Works as a loop with two states. The outer loop expects a value: an opening bracket with
    // something inside goes round again for the first item, and a finished value falls through to
    // the inner loop. The inner loop reads what follows a value: a comma returns to the outer
    // loop, a closing bracket makes the container itself the finished value and stays, and the end
    // of the text returns the result.
    Dynamic run() {
        // A byte of 0xEF can't begin a JSON value, so it is either the start of the whole
        // three-byte mark or an error.
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
                static_cast<unsigned char>(p_[2]) != 0xBF)
                fail("invalid byte-order mark");
            p_ += 3;
        }
        for (;;) {
            skipSpace();
            // A value is expected here.
            if (p_ == end_) fail("unexpected end of input; expected a value");
            switch (*p_) {
                case '{':
                    enter();
                    open_.push_back({values_.size(), keys_.size(), true});
                    skipSpace();
                    // An empty object is complete at once. The test is made here, right after the
                    // opening brace, and not after a comma, so {"a":1,} still fails in readKey.
                    if (p_ != end_ && *p_ == '}') {
                        ++p_;
                        closeObject();
                        break;
                    }
                    readKey();
                    continue;
                case '[':
                    enter();
                    open_.push_back({values_.size(), keys_.size(), false});
                    skipSpace();
                    if (p_ != end_ && *p_ == ']') {
                        ++p_;
                        closeArray();
                        break;
                    }
                    continue;
                case '"':
                    values_.emplace_back(shared(readString()));
                    break;
                case 't':
                    spend(sizeof(Dynamic));
                    literal("true", 4);
                    values_.emplace_back(true);
                    break;
                case 'f':
                    spend(sizeof(Dynamic));
                    literal("false", 5);
                    values_.emplace_back(false);
                    break;
                case 'n':
                    spend(sizeof(Dynamic));
                    literal("null", 4);
                    values_.emplace_back();
                    break;
                default:
                    // Anything else must be a number; readNumber refuses a character that can't
                    // start one, such as the closing bracket in [1,].
                    spend(sizeof(Dynamic));
                    readNumber();
                    break;
            }
            // After a value: the next item, the end of containers, or the end of the text.
            for (;;) {
                skipSpace();
                if (open_.empty()) {
                    // A zero byte ends the text (files padded with zeros read as their value).
                    if (p_ != end_ && *p_ != '\0') fail("unexpected text after the value");
                    // With no container open, the stack holds exactly this one value.
                    Dynamic out = std::move(values_.back());
                    return out;
                }
                if (p_ == end_) fail("unexpected end of input");
                const bool object = open_.back().object;
                // The character is consumed before it is known to be right; the failing branches
                // step back so that the error gives its position.
                const char c = *p_++;
                if (c == ',') {
                    // Checked at the comma, before the item past the limit is read: with a limit
                    // of 3, the third comma is refused.
                    if (values_.size() - open_.back().values >= maxItems_) {
                        --p_;
                        fail(std::string(object ? "an object of more than " : "an array of more than ") +
                             std::to_string(maxItems_) + (object ? " members" : " items"));
                    }
                    if (object) {
                        skipSpace();
                        readKey();
                    }
                    break;
                }
                if (object && c == '}') {
                    closeObject();
                } else if (!object && c == ']') {
                    closeArray();
                } else {
                    --p_;
                    fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
                }
            }
        }
    }

    // What the values read so far took, as the budget counts them.
    size_t spent() const { return spent_; }

private:
    // An array or object whose closing bracket hasn't come yet. After {"a":[1,2 the object's entry
    // has values 0 and keys 0, and the array's has values 0 and keys 1, with 1 and 2 on values_
    // and "a" on keys_.
    struct Open {
        size_t values, keys;  // where the container's items and member names start on the stacks
        bool object;
    };

    // A text nested too deep is refused as such wherever else it is broken, as a scan of the
    // brackets before reading would.
    [[noreturn]] void fail(const std::string& why) const {
        // Raises its own error if the brackets go too deep, and the reason passed in is then not
        // used; otherwise control comes back here.
        Dynamic::checkJsonDepth(std::string_view(begin_, static_cast<size_t>(end_ - begin_)), maxDepth_);
        throw Error("Invalid JSON: " + why + " at " + textPosition(begin_, p_ < end_ ? p_ : end_));
    }

    // What a value about to be made will take; past the budget the text is refused here.
    void spend(size_t bytes) {
        // The count just grows: a value that a repeated member replaces is not taken off again.
        // Using exactly the whole budget is still allowed.
        spent_ += bytes;
        if (spent_ > maxMemory_)
            fail("its values would take more than " +
                 (maxMemory_ >= (size_t(1) << 20) ? std::to_string(maxMemory_ >> 20) + " MiB"
                                                  : std::to_string(maxMemory_) + " bytes") +
                 " of memory");
    }

    // Heap blocks carry bookkeeping; a std::string keeps up to 15 bytes in itself.
    static constexpr size_t kBlock = 16;
    // A length of 15 costs nothing extra, while 16 costs 16 + 1 for the terminator + 16 for the
    // block = 33.
    static size_t textBytes(size_t length) { return length > 15 ? length + 1 + kBlock : 0; }

    // A string value: short ones met before share their copy.
    Dynamic shared(std::string text) {
        // Longer strings are not looked up, and once 65536 short ones are remembered, new ones are
        // kept without being added, which bounds the table.
        constexpr size_t kSharedLength = 32, kMaxShared = size_t(1) << 16;
        if (text.size() <= kSharedLength) {
            if (auto it = strings_.find(text); it != strings_.end()) {
                // A repeat costs just the handle, since its text was counted the first time.
                spend(sizeof(Dynamic));
                return Dynamic(it->second);
            }
        }
        // An escaped text grew as it was read: it is kept at its length, not with its spare room.
        if (text.capacity() > text.size() && text.size() > 15) text.shrink_to_fit();
        spend(sizeof(Dynamic) + sizeof(std::string) + 2 * kBlock + textBytes(text.capacity()));
        auto kept = std::make_shared<const std::string>(std::move(text));
        // Must come before kept is moved away below: the entry needs both the text, for its key,
        // and a pointer that keeps that text alive.
        if (kept->size() <= kSharedLength && strings_.size() < kMaxShared) strings_.emplace(*kept, kept);
        return Dynamic(std::move(kept));
    }

    // Steps into an array or object: one more level open, within the limit.
    void enter() {
        // The open levels are counted before this one is added, so with a limit of 2 the third
        // bracket is refused.
        if (static_cast<int>(open_.size()) >= maxDepth_) fail("nested too deep");
        ++p_;
    }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    void literal(const char* word, size_t n) {
        // The length is compared first so that memcmp stays within the text. What follows the word
        // is not looked at here: in trueX the X is refused by run().
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) fail("invalid literal");
        p_ += n;
    }

    // A member name, then its colon.
    void readKey() {
        // The callers have already skipped the white space before the name.
        if (p_ == end_ || *p_ != '"') fail("expected a member name");
        // The name waits on keys_ until closeObject pairs it with the value read next, so the
        // order of the two stacks must match.
        keys_.push_back(readString());
        spend(sizeof(std::string) + textBytes(keys_.back().size()));
        skipSpace();
        if (p_ == end_ || *p_ != ':') fail("expected ':' after a member name");
        ++p_;
    }

    // Replaces the array's items, from the position noted at its opening bracket up to the top of
    // the stack, with the one array value they make. A nested array has already been reduced in
    // this way, so it counts as a single item of the outer one.
    void closeArray() {
        spend(sizeof(Dynamic) + sizeof(DynamicArray) + 2 * kBlock);
        // Copied, not referenced, because the entry is gone after pop_back.
        const Open o = open_.back();
        open_.pop_back();
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(o.values);
        const size_t count = values_.size() - o.values;
        const size_t spare = values_.capacity() - values_.size();
        // With 8000 items, up to 500 values may lie below them and up to 2000 slots may be spare.
        if (count >= kAdoptFrom && o.values <= count / 16 && spare <= count / 4) {
            // A large array that is nearly the whole stack (a chart's notes) takes the stack's
            // storage instead of a copy beside it, which would double the peak. The stack's spare
            // room goes with it and is kept as long as the array: it counts. Past a quarter of
            // the items the array is copied at its size instead.
            spend(spare * sizeof(Dynamic));
            // The few values of the enclosing containers are moved out first, because erase shifts
            // the items down over their places.
            DynamicArray before(std::make_move_iterator(values_.begin()), std::make_move_iterator(first));
            values_.erase(values_.begin(), first);
            auto items = std::make_shared<DynamicArray>(std::move(values_));
            // The stack was moved from, so it gets the outer values back, and the finished array
            // goes on top of them as the next item of its parent.
            values_ = std::move(before);
            values_.emplace_back(std::move(items));
            return;
        }
        auto items = std::make_shared<DynamicArray>(std::make_move_iterator(first),
                                                    std::make_move_iterator(values_.end()));
        // Drops the moved-from items, so that the array takes the place of the first one.
        values_.resize(o.values);
        values_.emplace_back(std::move(items));
    }
    static constexpr size_t kAdoptFrom = 4096;

    // Makes a record of the names and values above the object's marks and puts it on the stack in
    // their place. Both runs have the same length, because readKey pushes one name before each
    // value is read and a nested container has shrunk to one value by now.
    void closeObject() {
        const Open o = open_.back();
        const size_t members = keys_.size() - o.keys;
        // The record and its fields (their names and values were counted as they were read); a
        // large one's index holds each name again.
        size_t bytes = sizeof(Dynamic) + sizeof(DynamicRecord) + 2 * kBlock + (members ? kBlock : 0);
        // Goes by the names as read, so a repeated member is counted each time it appears.
        if (members >= DynamicRecord::INDEXED_FROM) {
            // Each name in a node (its link and hash beside it), and up to two buckets a node as
            // the index grows.
            bytes += members * (sizeof(std::string) + 3 * sizeof(void*) + kBlock + 2 * sizeof(void*));
            // Short names fit inside the string objects counted above; longer ones need a block of
            // their own in the index as well.
            for (size_t k = o.keys; k < keys_.size(); ++k) bytes += textBytes(keys_[k].size());
        }
        spend(bytes);
        open_.pop_back();
        auto rec = std::make_shared<DynamicRecord>();
        // The name is looked up before it is added, so {"a":1,"b":2,"a":3} gives a = 3, then b =
        // 2.
        for (size_t i = o.values, k = o.keys; i < values_.size(); ++i, ++k)
            rec->set(keys_[k], std::move(values_[i]));
        // Fields added one by one leave spare room in the record's list, kept as long as it is.
        const size_t room = rec->entries().capacity();
        // Room for 8 with 5 members counts 3 slots. With repeated members the room can be smaller
        // than the count, and the test keeps the unsigned subtraction from wrapping.
        spend((room > members ? room - members : 0) * sizeof(std::pair<std::string, Dynamic>));
        values_.resize(o.values);
        keys_.resize(o.keys);
        values_.emplace_back(std::move(rec));
    }

    // Returns -1 for a character that isn't a hex digit, which readHex4 turns into an error.
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u".
    uint32_t readHex4() {
        if (end_ - p_ < 4) fail("a \\u escape needs four hex digits");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(p_[i]);
            if (d < 0) fail("a \\u escape needs four hex digits");
            // Each digit moves the earlier ones up by four bits, so 00e9 gives 0xE9 and the result
            // can't pass 0xFFFF.
            v = v * 16 + static_cast<uint32_t>(d);
        }
        // The position moves after all four digits are good, so an error points at the first of
        // them.
        p_ += 4;
        return v;
    }

    // Expects a code point that readString has already cleared of lone surrogates. U+00E9 takes
    // the two-byte form: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    static void putUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Checks one UTF-8 sequence starting at p_ (a byte of 0x80 or more) and steps over it: the
    // shortest form of a scalar value (no surrogates, nothing past U+10FFFF).
    void stepUtf8() {
        const auto at = [&](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char b = at(0);
        // The first byte tells how many bytes follow, and for E0, ED, F0 and F4 it also narrows
        // the range of the second.
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b == 0xE0) {
            more = 2;
            // E0 80 to E0 9F would spell a code point below U+0800, which has a shorter form.
            lo = 0xA0;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            more = 2;
        } else if (b == 0xED) {
            more = 2;
            // ED A0 to ED BF would be the surrogates U+D800 to U+DFFF.
            hi = 0x9F;
        } else if (b == 0xF0) {
            more = 3;
            // F0 80 to F0 8F would spell a code point below U+10000, which has a shorter form.
            lo = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            more = 3;
        } else if (b == 0xF4) {
            more = 3;
            // F4 90 and up would pass U+10FFFF.
            hi = 0x8F;
        } else {
            // Reached for a continuation byte with no first byte, for C0 and C1, which could start
            // nothing but overlong forms, and for F5 and up.
            fail("invalid UTF-8 in a string");
        }
        // The last byte needed is p_[more], so this test has to come before the reads below.
        if (end_ - p_ <= more) fail("invalid UTF-8 in a string");
        if (at(1) < lo || at(1) > hi) fail("invalid UTF-8 in a string");
        for (int i = 2; i <= more; ++i)
            if (at(i) < 0x80 || at(i) > 0xBF) fail("invalid UTF-8 in a string");
        p_ += more + 1;
    }

    // A string from its opening quote; p_ ends past the closing one.
    std::string readString() {
        ++p_;
        // Marks the start of text that has been checked but not yet copied. It is copied in one
        // piece at an escape or at the closing quote, so a string without escapes is made in a
        // single step.
        const char* run = p_;
        std::string out;
        bool escaped = false;
        for (;;) {
            // The plain stretch: printable ASCII other than the quote and the backslash.
            while (p_ != end_) {
                const unsigned char c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            if (p_ == end_) fail("unexpected end of input inside a string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (!escaped) {
                    std::string plain(run, p_);
                    ++p_;
                    return plain;
                }
                out.append(run, p_);
                ++p_;
                return out;
            }
            if (c >= 0x80) {
                // The sequence stays in the current run and is copied along with it.
                stepUtf8();
                continue;
            }
            if (c < 0x20) fail("a control character in a string must be escaped");
            // A backslash.
            out.append(run, p_);
            escaped = true;
            ++p_;
            if (p_ == end_) fail("unexpected end of input inside a string");
            const char e = *p_++;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = readHex4();
                    // These values are valid just as the second half of a pair, which is read
                    // below.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("a low surrogate without its high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            fail("a high surrogate without its low one");
                        p_ += 2;
                        const uint32_t low = readHex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without its low one");
                        // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    putUtf8(out, cp);
                    break;
                }
                default:
                    // Steps back so that the error gives the position of the wrong letter.
                    --p_;
                    fail("an invalid escape in a string");
            }
            // The next stretch starts after the escape, whose source text must not be copied as it
            // stands.
            run = p_;
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    void readNumber() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !digit(*p_)) fail("invalid literal");
        uint64_t magnitude = 0;
        bool wide = false;  // more than fits in 64 bits
        // A leading zero stands alone: in 01 the 1 is left unread, and run() refuses it.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && digit(*p_)) {
                const uint64_t d = static_cast<uint64_t>(*p_ - '0');
                // True exactly when magnitude * 10 + d would pass UINT64_MAX. The product then
                // wraps, and magnitude is not used once wide is set.
                if (magnitude > (UINT64_MAX - d) / 10) wide = true;
                magnitude = magnitude * 10 + d;
                ++p_;
            }
        }
        // A fraction or an exponent makes the value a double even when it is whole: 1.0 and 1e2
        // are Float.
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) fail("a fraction needs a digit after the point");
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) fail("an exponent needs a digit");
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (integral && !wide) {
            // Negative numbers reach one further: -2147483648 is an Int and 2147483648 a double.
            // The text -0 becomes Int 0, while -0.0 takes the path below and keeps its sign.
            if (negative ? magnitude <= uint64_t(INT32_MAX) + 1 : magnitude <= uint64_t(INT32_MAX)) {
                // The sign is applied in 64 bits, where 2147483648 can be negated before it is
                // narrowed.
                values_.emplace_back(static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                                                   : static_cast<int64_t>(magnitude)));
            } else {
                const double v = static_cast<double>(magnitude);
                values_.emplace_back(negative ? -v : v);
            }
            return;
        }
        double v = 0;
        // Reads the same way in any locale. The grammar was checked above, so the number is
        // expected to end at p_.
        const auto [end, error] = std::from_chars(start, p_, v);
        if (error == std::errc::result_out_of_range || end != p_) {
            // Past the range of doubles: C's reader tells a number too small (read as zero or
            // a subnormal) from one too large.
            const std::string token(start, p_);
            // Made once and passed by hand, so the decimal point stays a point whatever locale the
            // process has set.
            static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
            v = strtod_l(token.c_str(), nullptr, c);
        }
        // 1e400 arrives here as infinity and is refused; 1e-400 arrives as 0 and is kept.
        if (!std::isfinite(v)) fail("a number too large");
        values_.emplace_back(v);
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const int maxDepth_;
    const size_t maxMemory_;
    const size_t maxItems_;
    size_t spent_ = 0;
    std::vector<Open> open_;
    // Items of the outer containers lie below those of the inner ones, so closing a container
    // touches just the top of the stack. keys_ works the same way.
    std::vector<Dynamic> values_;
    std::vector<std::string> keys_;
    // Keys view the shared strings' own text, which never moves.
    std::unordered_map<std::string_view, std::shared_ptr<const std::string>> strings_;
};

// The library adds the quotes and the escapes. Non-ASCII text is left as it is, and bytes that
// aren't valid UTF-8 are replaced instead of making dump throw.
std::string quote(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The containers being written, outermost first: a value met again inside itself is a cycle.
using Ancestors = std::vector<const void*>;

// The address of the shared container is its identity: two Dynamics that hold the same array give
// the same pointer.
const void* containerOf(const Dynamic& v) {
    if (v.isArray()) return &v.asArray();
    if (v.isRecord()) return &v.asRecord();
    return nullptr;
}

// Enters a container for writing; raises for a cycle or a value nested past the limit.
void enter(const Dynamic& v, Ancestors& open) {
    const void* c = containerOf(v);
    if (!c) return;
    // Just the containers around this one are compared, so an array that appears twice side by
    // side is written twice and is no cycle.
    for (const void* a : open)
        if (a == c) throw Error("Cannot write JSON: a value contains itself");
    if (static_cast<int>(open.size()) >= Dynamic::MAX_JSON_DEPTH)
        throw Error("Cannot write JSON: nested deeper than " + std::to_string(Dynamic::MAX_JSON_DEPTH) +
                    " levels");
    // writeJson takes this off again after the closing bracket.
    open.push_back(c);
}

// Appends v to out. An empty indent gives compact text such as [1,2]; otherwise each item gets a
// line of its own, with the indent repeated once per level.
void writeJson(const Dynamic& v, const std::string& indent, int depth, std::string& out, Ancestors& open) {
    auto newline = [&](int d) {
        if (indent.empty()) return;
        out += '\n';
        for (int i = 0; i < d; ++i) out += indent;
    };
    switch (v.type()) {
        case Dynamic::Type::Null:
        // A function has no JSON form and becomes null, as infinities and NaN do below.
        case Dynamic::Type::Function:
            out += "null";
            break;
        case Dynamic::Type::Bool:
            out += v.asBool() ? "true" : "false";
            break;
        case Dynamic::Type::Int:
            out += formatInt(v.asInt());
            break;
        case Dynamic::Type::Float: {
            double f = v.asFloat();
            out += std::isfinite(f) ? shortestNumber(f) : "null";
            break;
        }
        case Dynamic::Type::String:
            out += quote(v.asString());
            break;
        case Dynamic::Type::Array: {
            enter(v, open);
            const auto& items = v.asArray();
            out += '[';
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                writeJson(items[i], indent, depth + 1, out, open);
            }
            // An empty array stays as [] on one line.
            if (!items.empty()) newline(depth);
            out += ']';
            open.pop_back();
            break;
        }
        case Dynamic::Type::Record: {
            enter(v, open);
            const auto& entries = v.asRecord().entries();
            out += '{';
            for (size_t i = 0; i < entries.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                out += quote(entries[i].first);
                out += indent.empty() ? ":" : ": ";
                writeJson(entries[i].second, indent, depth + 1, out, open);
            }
            if (!entries.empty()) newline(depth);
            out += '}';
            open.pop_back();
            break;
        }
    }
}

}  // namespace

// The index is owned through a unique_ptr, so a copy needs its own. It holds names and positions,
// which fit the copied list unchanged.
DynamicRecord::DynamicRecord(const DynamicRecord& other)
    : entries_(other.entries_), index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

DynamicRecord& DynamicRecord::operator=(const DynamicRecord& other) {
    if (this != &other) {
        entries_ = other.entries_;
        index_ = other.index_ ? std::make_unique<Index>(*other.index_) : nullptr;
    }
    return *this;
}

DynamicRecord::DynamicRecord(DynamicRecord&& other) noexcept = default;
DynamicRecord& DynamicRecord::operator=(DynamicRecord&& other) noexcept = default;
DynamicRecord::~DynamicRecord() = default;

// Returns entries_.size() for a missing name, and the callers test for that value. Until there is
// an index, the fields are searched in order.
size_t DynamicRecord::position(const std::string& name) const {
    if (index_) {
        auto it = index_->find(name);
        return it == index_->end() ? entries_.size() : it->second;
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == name) return i;
    return entries_.size();
}

void DynamicRecord::buildIndex() {
    index_ = std::make_unique<Index>();
    index_->reserve(entries_.size());
    // Positions are stored, not pointers, so they stay right when the list grows and its fields
    // move in memory.
    for (size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
}

bool DynamicRecord::has(const std::string& name) const {
    return position(name) != entries_.size();
}

// A missing field and a field that holds null look the same here; has() and find() tell them
// apart.
const Dynamic& DynamicRecord::get(const std::string& name) const {
    const size_t at = position(name);
    return at == entries_.size() ? nullValue() : entries_[at].second;
}

// The pointer leads into the list of fields, so it must not be kept across a call that adds or
// removes one.
Dynamic* DynamicRecord::find(const std::string& name) {
    const size_t at = position(name);
    return at == entries_.size() ? nullptr : &entries_[at].second;
}

const Dynamic* DynamicRecord::find(const std::string& name) const {
    const size_t at = position(name);
    return at == entries_.size() ? nullptr : &entries_[at].second;
}

void DynamicRecord::set(const std::string& name, Dynamic value) {
    const size_t at = position(name);
    if (at != entries_.size()) {
        entries_[at].second = std::move(value);
        return;
    }
    // The position found above was the size of the list, so it is now the place of the new field
    // and can go straight into the index.
    entries_.emplace_back(name, std::move(value));
    if (index_)
        index_->emplace(name, at);
    else if (entries_.size() >= INDEXED_FROM)
        buildIndex();
}

bool DynamicRecord::remove(const std::string& name) {
    const size_t at = position(name);
    if (at == entries_.size()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    if (index_) {
        index_->erase(name);
        // Fields after the removed one move down by one: with a, b, c at 0, 1, 2, removing a
        // leaves b at 0 and c at 1. The pass covers the whole index, so a removal costs more as
        // the record grows.
        for (auto& [key, pos] : *index_)
            if (pos > at) --pos;
    }
    return true;
}

void DynamicRecord::clear() {
    entries_.clear();
    // Back to plain searching; set() builds a new index if the record grows long again.
    index_.reset();
}

std::vector<std::string> DynamicRecord::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

const char* Dynamic::typeName(Type t) {
    switch (t) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "Bool";
        case Type::Int:
            return "Int";
        case Type::Float:
            return "Float";
        case Type::String:
            return "String";
        case Type::Array:
            return "Array";
        case Type::Record:
            return "Object";
        case Type::Function:
            return "Function";
    }
    return "?";
}

bool Dynamic::asBool() const {
    if (!isBool()) wrongKind("Bool", type());
    return std::get<bool>(value_);
}

// A Float is converted through toInt32; the other kinds, Bool and strings of digits included,
// raise an Error.
int32_t Dynamic::asInt() const {
    if (isInt()) return std::get<int32_t>(value_);
    if (isFloat()) return toInt32(std::get<double>(value_));
    wrongKind("Int", type());
}

// Gives the fallback for a value that isn't a number, where asInt would raise.
int32_t Dynamic::intOr(int32_t fallback) const {
    return isNumber() ? asInt() : fallback;
}

double Dynamic::asFloat() const {
    if (isFloat()) return std::get<double>(value_);
    // Every 32-bit integer is exact as a double.
    if (isInt()) return std::get<int32_t>(value_);
    wrongKind("Float", type());
}

const std::string& Dynamic::asString() const {
    if (!isString()) wrongKind("String", type());
    return *std::get<std::shared_ptr<const std::string>>(value_);
}

// The const covers the handle, not the items: the caller can change the array, and its other
// holders see the change.
DynamicArray& Dynamic::asArray() const {
    if (!isArray()) wrongKind("Array", type());
    return *std::get<std::shared_ptr<DynamicArray>>(value_);
}

DynamicRecord& Dynamic::asRecord() const {
    if (!isRecord()) wrongKind("Object", type());
    return *std::get<std::shared_ptr<DynamicRecord>>(value_);
}

const DynamicFunction& Dynamic::asFunction() const {
    if (!isFunction()) wrongKind("Function", type());
    return *std::get<std::shared_ptr<DynamicFunction>>(value_);
}

// Shares ownership, so the array can outlive this Dynamic. Another kind gives a null pointer
// instead of an error.
std::shared_ptr<DynamicArray> Dynamic::arrayPtr() const {
    return isArray() ? std::get<std::shared_ptr<DynamicArray>>(value_) : nullptr;
}

std::shared_ptr<DynamicRecord> Dynamic::recordPtr() const {
    return isRecord() ? std::get<std::shared_ptr<DynamicRecord>>(value_) : nullptr;
}

// Reading by name, by position or for the size accepts any kind and answers false, null or 0,
// while set, push and call raise on the wrong one.
bool Dynamic::has(const std::string& name) const {
    return isRecord() && asRecord().has(name);
}

const Dynamic& Dynamic::get(const std::string& name) const {
    return isRecord() ? asRecord().get(name) : nullValue();
}

void Dynamic::set(const std::string& name, Dynamic value) const {
    asRecord().set(name, std::move(value));
}

size_t Dynamic::size() const {
    if (isArray()) return asArray().size();
    if (isRecord()) return asRecord().size();
    // This counts the bytes of the string, not its characters.
    if (isString()) return asString().size();
    return 0;
}

const Dynamic& Dynamic::at(size_t i) const {
    if (!isArray()) return nullValue();
    const auto& items = asArray();
    return i < items.size() ? items[i] : nullValue();
}

void Dynamic::push(Dynamic value) const {
    asArray().push_back(std::move(value));
}

Dynamic Dynamic::call(const std::vector<Dynamic>& args) const {
    return asFunction()(args);
}

bool Dynamic::operator==(const Dynamic& other) const {
    // Int and Float compare by value, so 1 equals 1.0, and NaN does not equal itself.
    if (isNumber() && other.isNumber()) {
        if (isInt() && other.isInt()) return asInt() == other.asInt();
        return asFloat() == other.asFloat();
    }
    if (type() != other.type()) return false;
    // Compared by text, because equal strings may be held in separate copies.
    if (isString()) return asString() == other.asString();
    // Containers and functions compare by pointer here: two arrays with the same items are equal
    // just when they are the same array.
    return value_ == other.value_;
}

// The result is not JSON: strings have no quotes, so an array of "a" and 1 gives [a,1], and a
// record gives { a : 1 }.
std::string Dynamic::toString() const {
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return asBool() ? "true" : "false";
        case Type::Int:
            return formatInt(asInt());
        case Type::Float:
            return formatFloat(asFloat());
        case Type::String:
            return asString();
        case Type::Function:
            return "<function>";
        case Type::Array: {
            std::string out = "[";
            const auto& items = asArray();
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ",";
                out += items[i].toString();
            }
            return out + "]";
        }
        case Type::Record: {
            const auto& entries = asRecord().entries();
            if (entries.empty()) return "{}";
            std::string out = "{ ";
            for (size_t i = 0; i < entries.size(); ++i) {
                if (i) out += ", ";
                out += entries[i].first + " : " + entries[i].second.toString();
            }
            return out + " }";
        }
    }
    return "";
}

void Dynamic::checkJsonDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside a string don't count. A backslash skips the next byte, so an escaped
        // quote doesn't end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                throw Error("Invalid JSON: nested deeper than " + std::to_string(maxDepth) + " levels at " +
                            textPosition(text.data(), text.data() + i));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Dynamic Dynamic::parseJson(std::string_view text) {
    // The qualifier is needed, since a plain parseJson would find this class's own member first.
    return platform::parseJson(text, JsonLimits::forCap(JsonLimits::LARGEST_TEXT));
}

Dynamic parseJson(std::string_view text, const JsonLimits& limits) {
    std::size_t spent = 0;
    return parseJson(text, limits, spent);
}

Dynamic parseJson(std::string_view text, const JsonLimits& limits, std::size_t& spent) {
    // The size is checked before any of the text is read.
    if (text.size() > limits.maxBytes)
        throw Error("Invalid JSON: " + std::to_string(text.size()) + " bytes of text, more than the " +
                    std::to_string(limits.maxBytes) + " this reader takes");
    Reader reader(text, limits);
    Dynamic out = reader.run();
    // Set after a successful read; if run() raises, the caller's number stays as it was.
    spent = reader.spent();
    return out;
}

Dynamic parseJson(std::string_view text, int maxDepth) {
    JsonLimits limits;
    limits.maxDepth = maxDepth;
    // The caller chooses the depth, and the limits on memory and items keep the defaults of
    // JsonLimits.
    return Reader(text, limits).run();
}

std::string shortestNumber(double v) {
    // Zero is handled first to keep its sign: a plain -0 would be read back as Int 0, while -0.0
    // is read as a negative double.
    if (v == 0) return std::signbit(v) ? "-0.0" : "0";
    char buf[64];
    // Without a format or a precision, to_chars writes the fewest digits that read back as the
    // same double.
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
    if (error != std::errc()) return "null";
    std::string out(buf, end);
    // "1e+14" and "1e-05" are "1e14" and "1e-5".
    const size_t e = out.find('e');
    if (e != std::string::npos) {
        // In 1e-05 this starts at the minus, steps over it and the 0 and stops at the 5, which
        // gives 1e-5. The last digit is kept whatever it is.
        size_t digits = e + 1;
        const bool negative = out[digits] == '-';
        if (out[digits] == '+' || out[digits] == '-') ++digits;
        while (digits + 1 < out.size() && out[digits] == '0') ++digits;
        out = out.substr(0, e + 1) + (negative ? "-" : "") + out.substr(digits);
    }
    return out;
}

std::string Dynamic::toJson(const std::string& indent) const {
    std::string out;
    Ancestors open;
    writeJson(*this, indent, 0, out, open);
    return out;
}

std::string toExactJson(const Dynamic& value) {
    return value.toJson();
}

}  // namespace platform
