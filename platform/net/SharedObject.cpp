#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

namespace platform {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

const char* const kCannotCreate = "Error #2134: Cannot create SharedObject.";
const char* const kFormat = "qvg-store";
constexpr int kFormatVersion = 1;
constexpr int kMaxDepth = Dynamic::MAX_JSON_DEPTH;
// A record is two JSON levels ({"r": {...}}) inside the two of the document.
constexpr int kMaxTextDepth = 2 * kMaxDepth + 2;
// Far above any real store; a larger file is not read at all.
constexpr size_t kMaxStoreBytes = 32u << 20;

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
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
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

// Every value is tagged so it comes back as the same kind: null and booleans are plain JSON,
// {"i": n} an integer, {"f": "%.17g"} a float, a JSON string a text (or {"b": hex} for bytes that
// are not UTF-8), a JSON array an array and {"r": {...}} a record, fields in order.
Json toTagged(const Dynamic& v, int depth, std::vector<const void*>& open);

// Arrays and records being written, outermost first: meeting one again is a cycle.
Json toTaggedContainer(const Dynamic& v, const void* self, int depth, std::vector<const void*>& open) {
    for (const void* a : open)
        if (a == self) throw Error("store value contains itself");
    if (static_cast<int>(open.size()) >= kMaxDepth) throw Error("store value nested too deeply");
    open.push_back(self);
    Json out;
    if (v.isArray()) {
        out = Json::array();
        for (const Dynamic& item : v.asArray()) out.push_back(toTagged(item, depth + 1, open));
    } else {
        Json fields = Json::object();
        for (const auto& [key, value] : v.asRecord().entries())
            fields[key] = toTagged(value, depth + 1, open);
        out = Json{{"r", std::move(fields)}};
    }
    open.pop_back();
    return out;
}

Json toTagged(const Dynamic& v, int depth, std::vector<const void*>& open) {
    switch (v.type()) {
        case Dynamic::Type::Null:
            return nullptr;
        case Dynamic::Type::Bool:
            return v.asBool();
        case Dynamic::Type::Int:
            return Json{{"i", v.asInt()}};
        case Dynamic::Type::Float:
            return Json{{"f", floatText(v.asFloat())}};
        case Dynamic::Type::String: {
            const std::string& s = v.asString();
            if (validUtf8(s)) return s;
            return Json{{"b", toHex(s)}};
        }
        case Dynamic::Type::Array:
            return toTaggedContainer(v, &v.asArray(), depth, open);
        case Dynamic::Type::Record:
            return toTaggedContainer(v, &v.asRecord(), depth, open);
        case Dynamic::Type::Function:
            return nullptr;  // code is not data
    }
    return nullptr;
}

// `depth` counts the arrays and records around j.
Dynamic fromTagged(const Json& j, int depth) {
    const bool container = j.is_array() || (j.is_object() && j.size() == 1 && j.begin().key() == "r");
    if (container && depth >= kMaxDepth) throw Error("store value nested too deeply");
    if (j.is_null()) return Dynamic();
    if (j.is_boolean()) return Dynamic(j.get<bool>());
    if (j.is_string()) return Dynamic(j.get<std::string>());
    if (j.is_array()) {
        DynamicArray items;
        items.reserve(j.size());
        for (const Json& item : j) items.push_back(fromTagged(item, depth + 1));
        return Dynamic(std::move(items));
    }
    if (j.is_object() && j.size() == 1) {
        auto it = j.begin();
        const std::string& tag = it.key();
        const Json& body = it.value();
        if (tag == "i" && body.is_number_integer()) {
            // Unsigned JSON numbers above 2^63 would wrap to negatives if read as signed.
            if (body.is_number_unsigned() && body.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
                throw Error("integer out of range in store");
            const int64_t n = body.get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) throw Error("integer out of range in store");
            return Dynamic(static_cast<int32_t>(n));
        }
        if (tag == "f" && body.is_string()) return Dynamic(parseFloatText(body.get<std::string>()));
        if (tag == "b" && body.is_string()) return Dynamic(fromHex(body.get<std::string>()));
        if (tag == "r" && body.is_object()) {
            Dynamic record = Dynamic::record();
            for (auto f = body.begin(); f != body.end(); ++f)
                record.set(f.key(), fromTagged(f.value(), depth + 1));
            return record;
        }
    }
    throw Error("unknown value in store");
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

}  // namespace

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
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(_filePath, ec)) || ec) return;
    try {
        // A folder, a device, a pipe or an oversized file at the store's name is refused unread.
        std::string why;
        auto text = ContentPaths::readFile(_filePath, kMaxStoreBytes, &why);
        if (!text) throw Error(why);
        Dynamic::checkJsonDepth(*text, kMaxTextDepth);
        Json doc = Json::parse(*text);
        if (!doc.is_object() || doc.value("format", "") != kFormat) throw Error("not a store file");
        if (!doc.contains("version") || !doc["version"].is_number_integer() ||
            doc["version"].get<int>() > kFormatVersion)
            throw Error("unknown store version");
        Dynamic value = fromTagged(doc.at("data"), 0);
        if (!value.isRecord()) throw Error("store data is not a record");
        data = value;
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection instead of writing over it later.
        std::string aside = _filePath + ".corrupt";
        for (int n = 1; fs::exists(aside, ec); ++n) aside = _filePath + ".corrupt" + std::to_string(n);
        fs::rename(_filePath, aside, ec);
        TRACE("The store " + _filePath + " could not be read (" + e.what() + "); it starts empty" +
              (ec ? std::string(" and could not be moved aside") : ", the old file was kept as " + aside));
        data = Dynamic::record();
    }
}

std::string SharedObject::encode(const Dynamic& value) {
    Json doc = Json::object();
    doc["format"] = kFormat;
    doc["version"] = kFormatVersion;
    std::vector<const void*> open;
    doc["data"] = toTagged(value, 0, open);
    return doc.dump(1);
}

Dynamic SharedObject::decode(const std::string& text) {
    Json doc;
    try {
        Dynamic::checkJsonDepth(text, kMaxTextDepth);
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        throw Error(std::string("store is not valid JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("data")) throw Error("not a store file");
    return fromTagged(doc["data"], 0);
}

SharedObject::~SharedObject() {
    waitForWrite();
}

void SharedObject::waitForWrite() {
    if (_writer.joinable()) _writer.join();
}

void SharedObject::flushLater() {
    waitForWrite();
    _cleared = false;
    if (!data.isRecord()) data = Dynamic::record();
    _writer = std::thread([path = _filePath, text = encode(data)] {
        try {
            writeFile(path, text);
        } catch (const std::exception& e) {
            TRACE(std::string("Could not write the store ") + path + ": " + e.what());
        }
    });
}

SharedObjectFlushStatus SharedObject::flush(int32_t) {
    waitForWrite();
    _cleared = false;
    if (!data.isRecord()) data = Dynamic::record();
    writeFile(_filePath, encode(data));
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
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw Error("cannot replace " + filePath + ": " + std::strerror(err));
    }
}

void SharedObject::clear() {
    waitForWrite();
    data = Dynamic::record();
    _cleared = true;
    std::error_code ec;
    fs::remove(_filePath, ec);
}

}  // namespace platform
