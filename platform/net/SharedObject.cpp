#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

const char* const kCannotCreate = "Error #2134: Cannot create SharedObject.";
const char* const kFormat = "qvg-store";
constexpr int kFormatVersion = 1;
constexpr int kMaxDepth = Dynamic::MAX_JSON_DEPTH;
// A record is two JSON levels ({"r": {...}}) inside the two of the document.
constexpr int kMaxTextDepth = 2 * kMaxDepth + 2;
constexpr size_t kMaxStoreBytes = SharedObject::MAX_FILE_BYTES;

JsonLimits storeLimits() {
    return {kMaxStoreBytes, SharedObject::MAX_VALUE_BYTES, kMaxTextDepth};
}

std::map<std::string, std::shared_ptr<SharedObject>>& registry() {
    static std::map<std::string, std::shared_ptr<SharedObject>> stores;
    return stores;
}

void flushAtExit() {
    try {
        SharedObject::flushAll();
    } catch (...) {
        // flushAll logs each failure itself; nothing may escape an exit handler.
    }
}

bool validUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string toHex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string fromHex(const std::string& s) {
    if (s.size() % 2 != 0) throw Error("bad byte string in store");
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw Error("bad byte string in store");
    };
    std::string out;
    out.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2)
        out.push_back(static_cast<char>(nibble(s[i]) * 16 + nibble(s[i + 1])));
    return out;
}

std::string floatText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return shortestNumber(v);
}

double parseFloatText(const std::string& s) {
    if (s == "nan") return std::nan("");
    if (s == "inf") return HUGE_VAL;
    if (s == "-inf") return -HUGE_VAL;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size()) throw Error("bad float in store: " + s);
    return v;
}

void quoteInto(const std::string& s, std::string& out) {
    static const char* digits = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += digits[c >> 4];
                    out += digits[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void newline(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth), ' ');
}

// Every value is tagged so it comes back as the same kind: null and booleans are plain JSON,
// {"i": n} an integer, {"f": "%.17g"} a float, a JSON string a text (or {"b": hex} for bytes that
// are not UTF-8), a JSON array an array and {"r": {...}} a record, fields in order. Written
// straight to text, one space of indent a level; `level` is the text's nesting around v.
void writeTagged(const Dynamic& v, int level, std::vector<const void*>& open, std::string& out);

// Arrays and records being written, outermost first: meeting one again is a cycle.
void writeContainer(const Dynamic& v, const void* self, int level, std::vector<const void*>& open,
                    std::string& out) {
    for (const void* a : open)
        if (a == self) throw Error("store value contains itself");
    if (static_cast<int>(open.size()) >= kMaxDepth) throw Error("store value nested too deeply");
    open.push_back(self);
    if (v.isArray()) {
        const DynamicArray& items = v.asArray();
        if (items.empty()) {
            out += "[]";
        } else {
            out += '[';
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                newline(out, level + 1);
                writeTagged(items[i], level + 1, open, out);
            }
            newline(out, level);
            out += ']';
        }
    } else {
        const auto& entries = v.asRecord().entries();
        out += '{';
        newline(out, level + 1);
        out += "\"r\": ";
        if (entries.empty()) {
            out += "{}";
        } else {
            out += '{';
            for (size_t i = 0; i < entries.size(); ++i) {
                if (i) out += ',';
                newline(out, level + 2);
                if (!validUtf8(entries[i].first)) throw Error("store field name is not UTF-8");
                quoteInto(entries[i].first, out);
                out += ": ";
                writeTagged(entries[i].second, level + 2, open, out);
            }
            newline(out, level + 1);
            out += '}';
        }
        newline(out, level);
        out += '}';
    }
    open.pop_back();
}

void writeTag(const char* tag, const std::string& body, bool quoted, int level, std::string& out) {
    out += '{';
    newline(out, level + 1);
    out += '"';
    out += tag;
    out += "\": ";
    if (quoted)
        quoteInto(body, out);
    else
        out += body;
    newline(out, level);
    out += '}';
}

void writeTagged(const Dynamic& v, int level, std::vector<const void*>& open, std::string& out) {
    switch (v.type()) {
        case Dynamic::Type::Null:
        case Dynamic::Type::Function:  // code is not data
            out += "null";
            return;
        case Dynamic::Type::Bool:
            out += v.asBool() ? "true" : "false";
            return;
        case Dynamic::Type::Int:
            writeTag("i", std::to_string(v.asInt()), false, level, out);
            return;
        case Dynamic::Type::Float:
            writeTag("f", floatText(v.asFloat()), true, level, out);
            return;
        case Dynamic::Type::String: {
            const std::string& s = v.asString();
            if (validUtf8(s))
                quoteInto(s, out);
            else
                writeTag("b", toHex(s), true, level, out);
            return;
        }
        case Dynamic::Type::Array:
            writeContainer(v, &v.asArray(), level, open, out);
            return;
        case Dynamic::Type::Record:
            writeContainer(v, &v.asRecord(), level, open, out);
            return;
    }
}

// Names of the values that could not be read, as paths from the top record ("keys.left[2]").
struct Unreadable {
    std::vector<std::string> paths;
    size_t count = 0;
};
constexpr size_t kMaxNamedUnreadable = 16;

// `depth` counts the arrays and records around j. With `bad`, a value that cannot be read is left
// out of its record (or null in its array) and named there, instead of failing the whole.
Dynamic fromTagged(const Dynamic& j, int depth, Unreadable* bad = nullptr, const std::string& path = {}) {
    const bool container = j.isArray() || (j.isRecord() && j.size() == 1 && j.has("r"));
    if (container && depth >= kMaxDepth) throw Error("store value nested too deeply");
    auto note = [&](const std::string& where) {
        if (bad->paths.size() < kMaxNamedUnreadable) bad->paths.push_back(where);
        ++bad->count;
    };
    switch (j.type()) {
        case Dynamic::Type::Null:
            return Dynamic();
        case Dynamic::Type::Bool:
            return Dynamic(j.asBool());
        case Dynamic::Type::String:
            return j;  // shares the text the reader made
        case Dynamic::Type::Array: {
            const DynamicArray& in = j.asArray();
            DynamicArray items;
            items.reserve(in.size());
            for (size_t i = 0; i < in.size(); ++i) {
                if (!bad) {
                    items.push_back(fromTagged(in[i], depth + 1));
                    continue;
                }
                const std::string where = path + "[" + std::to_string(i) + "]";
                try {
                    items.push_back(fromTagged(in[i], depth + 1, bad, where));
                } catch (const Error&) {
                    note(where);
                    items.emplace_back();
                }
            }
            return Dynamic(std::move(items));
        }
        default:
            break;
    }
    if (j.isRecord() && j.size() == 1) {
        const auto& [tag, body] = j.asRecord().entries().front();
        if (tag == "i") {
            if (body.isInt()) return body;
            // Integral text outside 32 bits reads as a float.
            if (body.isFloat() && std::floor(body.asFloat()) == body.asFloat())
                throw Error("integer out of range in store");
        }
        if (tag == "f" && body.isString()) return Dynamic(parseFloatText(body.asString()));
        if (tag == "b" && body.isString()) return Dynamic(fromHex(body.asString()));
        if (tag == "r" && body.isRecord()) {
            Dynamic record = Dynamic::record();
            for (const auto& [key, value] : body.asRecord().entries()) {
                if (!bad) {
                    record.set(key, fromTagged(value, depth + 1));
                    continue;
                }
                const std::string where = path.empty() ? key : path + "." + key;
                try {
                    record.set(key, fromTagged(value, depth + 1, bad, where));
                } catch (const Error&) {
                    note(where);
                }
            }
            return record;
        }
    }
    throw Error("unknown value in store");
}

// The store document's text as values; raises for text that is not JSON or past the limits.
Dynamic parseStore(const std::string& text) {
    try {
        return parseJson(text, storeLimits());
    } catch (const std::exception& e) {
        throw Error(std::string("store is not valid JSON: ") + e.what());
    }
}

bool badName(const std::string& name) {
    if (name.empty()) return true;
    static const char* forbidden = " ~%&\\;:\"',<>?#";
    for (char c : name)
        if (c == '\0' || std::strchr(forbidden, c)) return true;
    return false;
}

// Splits a caller's name or path into folder components; refuses anything that could climb out
// of the store folder.
std::vector<std::string> components(const std::string& text, bool allowEmpty) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '/')) {
        if (part.empty()) {
            if (allowEmpty) continue;
            throw Error(kCannotCreate);
        }
        if (part == "." || part == ".." || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos)
            throw Error(kCannotCreate);
        parts.push_back(part);
    }
    return parts;
}

// Company and file name become single folder names.
std::string folderName(const std::string& text) {
    std::string out;
    for (char c : text) out.push_back(c == '/' || c == '\\' || c == '\0' ? '_' : c);
    if (out.empty() || out == "." || out == "..") out = "_";
    return out;
}

// Why a store text would not be read back, or empty when it would. The values are checked only
// when `values` (a record just read within the budget holds the same values whatever its spaces).
std::string unreadableWhy(const std::string& text, bool values) {
    if (text.size() > kMaxStoreBytes)
        return "it takes " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxStoreBytes) + " a store may hold";
    if (!values || text.size() <= SharedObject::MAX_VALUE_BYTES / SharedObject::MOST_VALUE_BYTES_PER_BYTE)
        return {};
    try {
        parseJson(text, storeLimits());
    } catch (const std::exception&) {
        return "its values take more than the " + std::to_string(SharedObject::MAX_VALUE_BYTES >> 20) +
               " MiB a store may";
    }
    return {};
}

// The members of the record in a store text ({... "data": {"r": {members}} ...}) as spans of the
// text, found without reading their values; nothing when the text is not laid out so.
struct MemberSpan {
    std::string name;
    std::string_view value;
};

class SpanScanner {
public:
    explicit SpanScanner(std::string_view text) : text_(text) {}

    std::optional<std::vector<MemberSpan>> recordMembers() {
        std::optional<std::string_view> data, format, version;
        // As the whole reader: a byte-order mark before the text, a zero byte ending it.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!members([&](const std::string& name, std::string_view value) {
                if (name == "data") data = value;
                if (name == "format") format = value;
                if (name == "version") version = value;
            }) ||
            !at_end() || !data || !format || !version)
            return std::nullopt;
        try {
            const Dynamic v = parseJson(*version, 1);
            if (parseJson(*format, 1).stringOr("") != kFormat || !v.isInt() || v.asInt() > kFormatVersion)
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        std::optional<std::string_view> record;
        SpanScanner inner(*data);
        size_t count = 0;
        if (!inner.members([&](const std::string& name, std::string_view value) {
                ++count;
                if (name == "r") record = value;
            }) ||
            count != 1 || !record)
            return std::nullopt;
        std::vector<MemberSpan> out;
        SpanScanner body(*record);
        if (!body.members([&](const std::string& name, std::string_view value) {
                out.push_back({name, value});
            }))
            return std::nullopt;
        return out;
    }

private:
    template <typename Each>
    bool members(Each each) {
        space();
        if (!take('{')) return false;
        space();
        if (take('}')) return true;
        for (;;) {
            space();
            const size_t start = pos_;
            if (!skipString()) return false;
            std::string name;
            try {
                name = parseJson(text_.substr(start, pos_ - start), 1).asString();
            } catch (const std::exception&) {
                return false;
            }
            space();
            if (!take(':')) return false;
            space();
            const size_t from = pos_;
            if (!skipValue()) return false;
            each(name, text_.substr(from, pos_ - from));
            space();
            if (take('}')) return true;
            if (!take(',')) return false;
        }
    }
    bool skipString() {
        if (!take('"')) return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\\')
                ++pos_;
            else if (c == '"')
                return pos_ <= text_.size();
        }
        return false;
    }
    bool skipValue() {
        if (pos_ < text_.size() && text_[pos_] == '"') return skipString();
        int depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                if (!skipString()) return false;
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) return true;
                if (--depth == 0) {
                    ++pos_;
                    return true;
                }
            } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
                return true;
            }
            ++pos_;
        }
        return depth == 0;
    }
    void space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    bool take(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool at_end() {
        space();
        return pos_ == text_.size() || text_[pos_] == '\0';
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// A store text the whole reader refused (its values past the budget, a member nested too deep or
// unreadable), read member by member, smallest first, each charged what it took, while their sum
// stays within the store's budget: the small members (settings, binds, scores) are read, the ones
// that grew or cannot be read are left out and named in `dropped`. Raises when the text is not
// laid out as a store.
Dynamic readByMembers(const std::string& text, Unreadable& bad, std::string& dropped) {
    auto spans = SpanScanner(text).recordMembers();
    if (!spans) throw Error("not a store file");
    std::vector<size_t> order(spans->size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return (*spans)[a].value.size() < (*spans)[b].value.size(); });
    std::vector<std::optional<Dynamic>> read(spans->size());
    size_t left = SharedObject::MAX_VALUE_BYTES;
    for (size_t i : order) {
        const MemberSpan& span = (*spans)[i];
        std::string why;
        try {
            // A member is three levels inside the document ({"data": {"r": {...}}}).
            size_t spent = 0;
            Dynamic value = parseJson(span.value, JsonLimits{SIZE_MAX, left, kMaxTextDepth - 3}, spent);
            read[i] = fromTagged(value, 0, &bad, span.name);
            left -= std::min(spent, left);
            continue;
        } catch (const Error& e) {
            why = e.what();
            if (why.find(" of memory") != std::string::npos) why = "past what was left of the budget";
        }
        dropped += (dropped.empty() ? "" : ", ") + printable(span.name, 120) + " (" +
                   std::to_string(span.value.size()) + " bytes: " + printable(why, 200) + ")";
    }
    Dynamic record = Dynamic::record();
    for (size_t i = 0; i < spans->size(); ++i)
        if (read[i]) record.set((*spans)[i].name, std::move(*read[i]));
    return record;
}

// A pid written by writeFile after ".tmp", or 0.
pid_t temporaryWriter(const std::string& suffix) {
    if (suffix.empty() || suffix.size() > 9 || suffix.front() == '0') return 0;
    long pid = 0;
    for (char c : suffix) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

bool processGone(pid_t pid) {
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::function<void(const std::string&, const char*)> SharedObject::writeHook;

SharedObject::ApplicationRecord& SharedObject::applicationRecord() {
    static ApplicationRecord record;
    return record;
}

std::string SharedObject::storeRoot() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    const ApplicationRecord& app = applicationRecord();
    return (base / folderName(app.company) / folderName(app.file)).string();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name,
                                                     const std::optional<std::string>& localPath, bool) {
    if (badName(name)) throw Error(kCannotCreate);
    std::vector<std::string> nameParts = components(name, false);
    std::vector<std::string> pathParts =
        localPath ? components(*localPath, true) : std::vector<std::string>();

    fs::path file = storeRoot();
    for (const auto& p : pathParts) file /= p;
    for (size_t i = 0; i + 1 < nameParts.size(); ++i) file /= nameParts[i];
    file /= nameParts.back() + ".sol";
    const std::string key = file.lexically_normal().string();

    auto& stores = registry();
    auto found = stores.find(key);
    if (found != stores.end()) return found->second;

    static const bool registered = [] { return std::atexit(flushAtExit) == 0; }();
    (void)registered;

    auto store = std::make_shared<SharedObject>();
    store->_filePath = key;
    store->load();
    stores.emplace(key, store);
    return store;
}

void SharedObject::flushAll() {
    for (auto& [path, store] : registry()) {
        if (store->_cleared) continue;
        try {
            store->flush();
        } catch (const std::exception& e) {
            TRACE(std::string("Could not write the store ") + path + ": " + e.what());
        }
    }
}

void SharedObject::forgetAll() {
    registry().clear();
}

void SharedObject::load() {
    data = Dynamic::record();
    removeStaleTemporaries(_filePath);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(_filePath, ec)) || ec) return;
    // Keeps the file as it was for inspection, under the first free ".corrupt" name.
    auto keepAside = [&](bool move) {
        std::string aside = _filePath + ".corrupt";
        for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
            aside = _filePath + ".corrupt" + std::to_string(n);
        if (move)
            fs::rename(_filePath, aside, ec);
        else
            fs::copy_file(_filePath, aside, ec);
        return ec ? std::string(" and could not be kept aside") : ", the old file was kept as " + aside;
    };
    Unreadable bad;
    try {
        // A folder, a device, a pipe or an oversized file at the store's name is refused unread.
        std::string why;
        {
            auto text = ContentPaths::readFile(_filePath, kMaxStoreBytes, &why);
            if (!text) throw Error(why);
            std::optional<Dynamic> doc;
            std::string wholeWhy;
            try {
                doc = parseStore(*text);
            } catch (const Error& e) {
                // Past the value budget, or one member nested too deep or unreadable: what can be
                // read of it is read member by member below.
                wholeWhy = e.what();
            }
            if (doc) {
                text.reset();
                if (!doc->isRecord() || (*doc)["format"].stringOr("") != kFormat)
                    throw Error("not a store file");
                if (!(*doc)["version"].isInt() || (*doc)["version"].asInt() > kFormatVersion)
                    throw Error("unknown store version");
                const Dynamic& body = (*doc)["data"];
                if (!(body.isRecord() && body.size() == 1 && body["r"].isRecord()))
                    throw Error("store data is not a record");
                data = fromTagged(body, 0, &bad);
            } else {
                std::string dropped;
                try {
                    data = readByMembers(*text, bad, dropped);
                } catch (const Error&) {
                    throw Error(wholeWhy);  // not laid out as a store: the whole reader's word
                }
                text.reset();
                const std::string why = wholeWhy.find(" of memory") != std::string::npos
                                            ? " holds more values than the " +
                                                  std::to_string(MAX_VALUE_BYTES >> 20) + " MiB a store may"
                                            : " was read member by member (" + printable(wholeWhy, 200) + ")";
                TRACE("The store " + _filePath + why +
                      (dropped.empty() ? "" : "; left out of it: " + dropped) + keepAside(false));
            }
        }
        // Read from a denser text than the writer makes, it may not fit when written: trimmed
        // now, so every later write of this run succeeds; the file as it was is kept aside.
        const size_t members = data.size();
        encodeForWrite(false);
        if (data.size() < members) TRACE("The store " + _filePath + " was read in part" + keepAside(false));
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection instead of writing over it later.
        const std::string kept = keepAside(true);
        TRACE("The store " + _filePath + " could not be read (" + e.what() + "); it starts empty" + kept);
        data = Dynamic::record();
        return;
    }
    if (bad.count == 0) return;
    // The readable values are kept; the others take their defaults when the game next reads them.
    std::string names;
    for (const std::string& p : bad.paths) names += (names.empty() ? "" : ", ") + printable(p, 120);
    if (bad.count > bad.paths.size())
        names += " and " + std::to_string(bad.count - bad.paths.size()) + " more";
    const std::string kept = keepAside(false);
    TRACE("The store " + _filePath + " has " + std::to_string(bad.count) +
          (bad.count == 1 ? " value" : " values") + " that could not be read (" + names +
          "); they take their defaults" + kept);
}

std::string SharedObject::encode(const Dynamic& value) {
    std::string out = "{\n \"format\": \"";
    out += kFormat;
    out += "\",\n \"version\": " + std::to_string(kFormatVersion) + ",\n \"data\": ";
    std::vector<const void*> open;
    writeTagged(value, 1, open, out);
    out += "\n}";
    return out;
}

Dynamic SharedObject::decode(const std::string& text) {
    Dynamic doc = parseStore(text);
    if (!doc.isRecord() || !doc.has("data")) throw Error("not a store file");
    return fromTagged(doc["data"], 0);
}

SharedObject::~SharedObject() {
    waitForWrite();
}

void SharedObject::waitForWrite() {
    // Only the main thread starts writers: the one joined here also writes what was queued for it.
    if (_writer.joinable()) _writer.join();
}

std::string SharedObject::encodeForWrite(bool checkValues) {
    std::string text = encode(data);
    std::string why = unreadableWhy(text, checkValues);
    if (why.empty()) return text;
    // Written, it would not be read back at the next start: the whole store would be lost. The
    // largest members go first, so the small ones (settings, binds, scores) stay.
    DynamicRecord& record = data.asRecord();
    std::vector<std::pair<size_t, std::string>> bySize;
    for (const auto& [key, value] : record.entries()) bySize.emplace_back(encode(value).size(), key);
    std::sort(bySize.begin(), bySize.end(), std::greater<>());
    std::string dropped;
    for (const auto& [size, key] : bySize) {
        record.remove(key);
        dropped +=
            (dropped.empty() ? "" : ", ") + printable(key, 120) + " (" + std::to_string(size) + " bytes)";
        text = encode(data);
        if (unreadableWhy(text, checkValues).empty()) break;
    }
    TRACE("The store " + _filePath + " would not be read back (" + why + "); left out of it: " + dropped);
    return text;
}

void SharedObject::flushLater() {
    _cleared = false;
    if (!data.isRecord()) data = Dynamic::record();
    writeLater(encodeForWrite(), nullptr, nullptr);
}

void SharedObject::writeLater(std::string text, WriteStep before, std::function<void()> after) {
    std::lock_guard lock(_laterMutex);
    if (_writing) {
        // The running worker takes it after its write.
        _queued = std::move(text);
        return;
    }
    if (_writer.joinable()) _writer.join();  // done already
    _writing = true;
    _before = std::move(before);
    _after = std::move(after);
    _writer = std::thread([this, path = _filePath, first = std::move(text)]() mutable {
        std::string text = std::move(first);
        WriteStep before;
        std::function<void()> after;
        {
            std::lock_guard lock(_laterMutex);
            before = std::move(_before);
            after = std::move(_after);
        }
        for (;;) {
            try {
                if (!before || before()) {
                    writeFile(path, text);
                    if (after) after();
                }
            } catch (const std::exception& e) {
                TRACE(std::string("Could not write the store ") + path + ": " + e.what());
            }
            before = nullptr;
            after = nullptr;
            std::lock_guard lock(_laterMutex);
            if (!_queued) {
                _writing = false;
                return;
            }
            text = std::move(*_queued);
            _queued.reset();
        }
    });
}

void SharedObject::flushWithSteps(bool later, WriteStep before, std::function<void()> after) {
    // The steps are the first of their write: nothing asked for earlier may come between them.
    waitForWrite();
    _cleared = false;
    if (!data.isRecord()) data = Dynamic::record();
    std::string text = encodeForWrite();
    if (later) {
        writeLater(std::move(text), std::move(before), std::move(after));
        return;
    }
    if (before && !before()) return;
    writeFile(_filePath, text);
    if (after) after();
}

SharedObjectFlushStatus SharedObject::flush(int32_t) {
    waitForWrite();
    _cleared = false;
    if (!data.isRecord()) data = Dynamic::record();
    writeFile(_filePath, encodeForWrite());
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::writeFile(const std::string& filePath, const std::string& text) {
    fs::path target(filePath);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw Error("cannot create the folder of " + filePath + ": " + ec.message());

    // A temporary name of this process's own: several processes may write the same store.
    const std::string temp = filePath + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Error("cannot write " + temp + ": " + std::strerror(errno));
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw Error("cannot write " + temp + ": " + std::strerror(err));
        }
        written += static_cast<size_t>(n);
    }
    // The data reaches the disk before the rename makes it the store.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw Error("cannot write " + temp + ": " + std::strerror(err));
    }
    if (writeHook) writeHook(filePath, "temporary");
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw Error("cannot replace " + filePath + ": " + std::strerror(err));
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (writeHook) writeHook(filePath, "renamed");
}

size_t SharedObject::removeStaleTemporaries(const std::string& path) {
    const fs::path file(path);
    // The store's own file and the files kept beside it under its name ("<stem>.<...>").
    const std::string prefix = file.stem().string() + ".";
    std::error_code ec;
    size_t removed = 0;
    fs::directory_iterator it(file.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t tmp = name.rfind(".tmp");
        if (tmp == std::string::npos || tmp < prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const pid_t writer = temporaryWriter(name.substr(tmp + 4));
        std::error_code kind;
        if (writer <= 0 || !processGone(writer) || !it->is_regular_file(kind)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    if (removed)
        TRACE("Removed " + std::to_string(removed) + " temporary " + (removed == 1 ? "file" : "files") +
              " of " + path + " that a stopped write left");
    return removed;
}

void SharedObject::clear() {
    waitForWrite();
    data = Dynamic::record();
    _cleared = true;
    std::error_code ec;
    fs::remove(_filePath, ec);
}

}  // namespace platform
