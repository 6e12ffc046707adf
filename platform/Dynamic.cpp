#include "platform/Dynamic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Number.h"

namespace platform {
namespace {

const Dynamic& nullValue() {
    static const Dynamic n;
    return n;
}

[[noreturn]] void wrongKind(const char* wanted, Dynamic::Type got) {
    throw Error(std::string("Expected ") + wanted + ", got " + Dynamic::typeName(got));
}

// Builds values straight from the parser's events. Members go into DynamicRecord, whose index
// keeps each look-up constant, so an object of n members costs n (a parsed ordered tree would look
// up every new member among the ones before it). A repeated member keeps its first place and takes
// the last value. The items of the open arrays and objects wait on one stack, so each container is
// made once at its full size.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Dynamic result;

    bool null() override { return put(Dynamic()); }
    bool boolean(bool v) override { return put(Dynamic(v)); }
    bool number_integer(number_integer_t v) override {
        if (v >= INT32_MIN && v <= INT32_MAX) return put(Dynamic(static_cast<int32_t>(v)));
        return put(Dynamic(static_cast<double>(v)));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= INT32_MAX) return put(Dynamic(static_cast<int32_t>(v)));
        return put(Dynamic(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return put(Dynamic(v)); }
    bool string(string_t& v) override { return put(Dynamic(std::move(v))); }
    bool binary(binary_t&) override { return put(Dynamic()); }
    bool start_object(std::size_t) override {
        open_.push_back({values_.size(), keys_.size()});
        return true;
    }
    bool key(string_t& name) override {
        keys_.push_back(std::move(name));
        return true;
    }
    bool end_object() override {
        const Open o = open_.back();
        open_.pop_back();
        auto rec = std::make_shared<DynamicRecord>();
        for (size_t i = o.values, k = o.keys; i < values_.size(); ++i, ++k)
            rec->set(keys_[k], std::move(values_[i]));
        values_.resize(o.values);
        keys_.resize(o.keys);
        return put(Dynamic(std::move(rec)));
    }
    bool start_array(std::size_t) override {
        open_.push_back({values_.size(), keys_.size()});
        return true;
    }
    bool end_array() override {
        const Open o = open_.back();
        open_.pop_back();
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(o.values);
        auto items = std::make_shared<DynamicArray>(std::make_move_iterator(first),
                                                    std::make_move_iterator(values_.end()));
        values_.resize(o.values);
        return put(Dynamic(std::move(items)));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw Error(std::string("Invalid JSON: ") + e.what());
    }

private:
    struct Open {
        size_t values, keys;  // where the container's items and member names start on the stacks
    };
    bool put(Dynamic v) {
        if (open_.empty())
            result = std::move(v);
        else
            values_.push_back(std::move(v));
        return true;
    }
    std::vector<Open> open_;
    std::vector<Dynamic> values_;
    std::vector<std::string> keys_;
};

std::string quote(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The containers being written, outermost first: a value met again inside itself is a cycle.
using Ancestors = std::vector<const void*>;

const void* containerOf(const Dynamic& v) {
    if (v.isArray()) return &v.asArray();
    if (v.isRecord()) return &v.asRecord();
    return nullptr;
}

// Enters a container for writing; raises for a cycle or a value nested past the limit.
void enter(const Dynamic& v, Ancestors& open) {
    const void* c = containerOf(v);
    if (!c) return;
    for (const void* a : open)
        if (a == c) throw Error("Cannot write JSON: a value contains itself");
    if (static_cast<int>(open.size()) >= Dynamic::MAX_JSON_DEPTH)
        throw Error("Cannot write JSON: nested deeper than " + std::to_string(Dynamic::MAX_JSON_DEPTH) +
                    " levels");
    open.push_back(c);
}

// The shortest of "%.15g" and "%.17g" that reads back as the same double.
std::string exactFloat(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    // Whole numbers below 10^15 are exact in 15 digits; others are checked by reading them back.
    if (!(v == std::floor(v) && std::fabs(v) < 1e15) && std::strtod(buf, nullptr) != v)
        std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void writeJson(const Dynamic& v, const std::string& indent, int depth, std::string& out, Ancestors& open,
               bool exact) {
    auto newline = [&](int d) {
        if (indent.empty()) return;
        out += '\n';
        for (int i = 0; i < d; ++i) out += indent;
    };
    switch (v.type()) {
        case Dynamic::Type::Null:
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
            out += std::isfinite(f) ? (exact ? exactFloat(f) : formatFloat(f)) : "null";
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
                writeJson(items[i], indent, depth + 1, out, open, exact);
            }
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
                writeJson(entries[i].second, indent, depth + 1, out, open, exact);
            }
            if (!entries.empty()) newline(depth);
            out += '}';
            open.pop_back();
            break;
        }
    }
}

}  // namespace

bool DynamicRecord::has(const std::string& name) const {
    return index_.count(name) != 0;
}

const Dynamic& DynamicRecord::get(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullValue() : entries_[it->second].second;
}

Dynamic* DynamicRecord::find(const std::string& name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Dynamic* DynamicRecord::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void DynamicRecord::set(const std::string& name, Dynamic value) {
    auto it = index_.find(name);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    index_.emplace(name, entries_.size());
    entries_.emplace_back(name, std::move(value));
}

bool DynamicRecord::remove(const std::string& name) {
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [key, pos] : index_)
        if (pos > at) --pos;
    return true;
}

void DynamicRecord::clear() {
    entries_.clear();
    index_.clear();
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

int32_t Dynamic::asInt() const {
    if (isInt()) return std::get<int32_t>(value_);
    if (isFloat()) return toInt32(std::get<double>(value_));
    wrongKind("Int", type());
}

int32_t Dynamic::intOr(int32_t fallback) const {
    return isNumber() ? asInt() : fallback;
}

double Dynamic::asFloat() const {
    if (isFloat()) return std::get<double>(value_);
    if (isInt()) return std::get<int32_t>(value_);
    wrongKind("Float", type());
}

const std::string& Dynamic::asString() const {
    if (!isString()) wrongKind("String", type());
    return std::get<std::string>(value_);
}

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

std::shared_ptr<DynamicArray> Dynamic::arrayPtr() const {
    return isArray() ? std::get<std::shared_ptr<DynamicArray>>(value_) : nullptr;
}

std::shared_ptr<DynamicRecord> Dynamic::recordPtr() const {
    return isRecord() ? std::get<std::shared_ptr<DynamicRecord>>(value_) : nullptr;
}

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
    if (isNumber() && other.isNumber()) {
        if (isInt() && other.isInt()) return asInt() == other.asInt();
        return asFloat() == other.asFloat();
    }
    if (type() != other.type()) return false;
    return value_ == other.value_;
}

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
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                throw Error("Invalid JSON: nested deeper than " + std::to_string(maxDepth) +
                            " levels at byte " + std::to_string(i));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Dynamic Dynamic::parseJson(std::string_view text) {
    return platform::parseJson(text, MAX_JSON_DEPTH);
}

// Linear in the text: the parser's events build the values, and a record's index finds members.
Dynamic parseJson(std::string_view text, int maxDepth) {
    Dynamic::checkJsonDepth(text, maxDepth);
    Builder builder;
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw Error(std::string("Invalid JSON: ") + e.what());
    }
    return std::move(builder.result);
}

std::string Dynamic::toJson(const std::string& indent) const {
    std::string out;
    Ancestors open;
    writeJson(*this, indent, 0, out, open, false);
    return out;
}

std::string toExactJson(const Dynamic& value) {
    std::string out;
    Ancestors open;
    writeJson(value, "", 0, out, open, true);
    return out;
}

}  // namespace platform
