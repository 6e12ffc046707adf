#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Dynamic;
using DynamicArray = std::vector<Dynamic>;
using DynamicFunction = std::function<Dynamic(const std::vector<Dynamic>& args)>;

// A record of named fields that keeps the order in which fields were first set, so JSON written
// from it comes out in a stable, meaningful order.
class DynamicRecord {
public:
    bool has(const std::string& name) const;
    // Null when absent.
    const Dynamic& get(const std::string& name) const;
    Dynamic* find(const std::string& name);
    const Dynamic* find(const std::string& name) const;
    void set(const std::string& name, Dynamic value);
    bool remove(const std::string& name);
    void clear();
    size_t size() const;
    bool empty() const;
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, Dynamic>>& entries() const { return entries_; }

    DynamicRecord() = default;
    DynamicRecord(const DynamicRecord& other);
    DynamicRecord& operator=(const DynamicRecord& other);
    DynamicRecord(DynamicRecord&& other) noexcept;
    DynamicRecord& operator=(DynamicRecord&& other) noexcept;
    ~DynamicRecord();

    // Records of up to this many fields are searched in order; a larger one keeps an index of its
    // names, so a look-up stays constant however many fields it has.
    static constexpr size_t INDEXED_FROM = 9;

private:
    using Index = std::unordered_map<std::string, size_t>;
    // Position of a field, or entries_.size().
    size_t position(const std::string& name) const;
    void buildIndex();

    std::vector<std::pair<std::string, Dynamic>> entries_;
    std::unique_ptr<Index> index_;  // only past INDEXED_FROM - 1 fields
};

// The tagged value for everything typed at run time: parsed JSON, save-slot values, Lua values,
// fields read by name. Arrays, records and functions are shared by reference, as objects are; a
// string is held once and shared by the copies of its value (it never changes), so a value takes
// 24 bytes whatever it holds.
class Dynamic {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Record, Function };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool v) : value_(v) {}
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    Dynamic(T v) : value_(static_cast<int32_t>(v)) {}
    Dynamic(double v) : value_(v) {}
    Dynamic(float v) : value_(static_cast<double>(v)) {}
    Dynamic(const char* v) : value_(std::make_shared<const std::string>(v)) {}
    Dynamic(std::string v) : value_(std::make_shared<const std::string>(std::move(v))) {}
    Dynamic(std::string_view v) : value_(std::make_shared<const std::string>(v)) {}
    Dynamic(std::shared_ptr<const std::string> v) : value_(std::move(v)) {}
    Dynamic(DynamicArray v) : value_(std::make_shared<DynamicArray>(std::move(v))) {}
    Dynamic(std::shared_ptr<DynamicArray> v) : value_(std::move(v)) {}
    Dynamic(std::shared_ptr<DynamicRecord> v) : value_(std::move(v)) {}
    Dynamic(DynamicFunction f) : value_(std::make_shared<DynamicFunction>(std::move(f))) {}

    static Dynamic array(DynamicArray items = {}) { return Dynamic(std::move(items)); }
    static Dynamic record() { return Dynamic(std::make_shared<DynamicRecord>()); }
    static Dynamic function(DynamicFunction f) { return Dynamic(std::move(f)); }

    Type type() const { return static_cast<Type>(value_.index()); }
    static const char* typeName(Type t);
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isRecord() const { return type() == Type::Record; }
    bool isFunction() const { return type() == Type::Function; }

    // Strict accessors: raise platform::Error naming the kinds when the value is of another kind.
    bool asBool() const;
    int32_t asInt() const;   // an Int, or a Float truncated as the number rules say
    double asFloat() const;  // a Float or an Int
    const std::string& asString() const;
    DynamicArray& asArray() const;
    DynamicRecord& asRecord() const;
    const DynamicFunction& asFunction() const;
    std::shared_ptr<DynamicArray> arrayPtr() const;
    std::shared_ptr<DynamicRecord> recordPtr() const;

    // Lenient readers with a fallback for absent or mistyped values.
    bool boolOr(bool fallback) const { return isBool() ? std::get<bool>(value_) : fallback; }
    int32_t intOr(int32_t fallback) const;
    double floatOr(double fallback) const { return isNumber() ? asFloat() : fallback; }
    std::string stringOr(const std::string& fallback) const { return isString() ? asString() : fallback; }

    // Record fields; get() on a non-record or a missing field gives null.
    bool has(const std::string& name) const;
    const Dynamic& get(const std::string& name) const;
    void set(const std::string& name, Dynamic value) const;  // value must be a record
    const Dynamic& operator[](const std::string& name) const { return get(name); }
    const Dynamic& operator[](const char* name) const { return get(name); }

    // Array items.
    size_t size() const;
    const Dynamic& at(size_t i) const;  // null when out of range
    void push(Dynamic value) const;

    Dynamic call(const std::vector<Dynamic>& args = {}) const;

    // Same kind and value; numbers compare by value across Int and Float; arrays, records and
    // functions by identity.
    bool operator==(const Dynamic& other) const;
    bool operator!=(const Dynamic& other) const { return !(*this == other); }

    // Text as the runtime shows values: "null", "true", 12, 0.5, strings as they are,
    // "[a,b]" and "{ x : 1, y : 2 }".
    std::string toString() const;

    // JSON. Parse errors raise platform::Error with the line and column (callers add the file
    // name). Integral numbers that fit in 32 bits come back as Int, others as Float. Text nested
    // deeper than MAX_JSON_DEPTH arrays and objects is refused when the reader opens the level past
    // it, and text whose values would take more memory than the reader's budget when it reaches
    // that point (platform::JsonLimits in DynamicJson.h: this one reads as a text file of the
    // largest size a loader reads). Floats are written as the shortest text that reads back as
    // the same double, non-finite ones as null; writing refuses a value nested deeper than the
    // limit or one holding itself.
    static Dynamic parseJson(std::string_view text);
    std::string toJson(const std::string& indent = "") const;

    // The one nesting limit of JSON text and of the save store.
    static constexpr int MAX_JSON_DEPTH = 512;
    // Raises platform::Error when JSON text opens more than maxDepth arrays and objects at once;
    // a scan of the text, so the limit holds before any parser recurses.
    static void checkJsonDepth(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

private:
    using Value = std::variant<std::monostate, bool, int32_t, double, std::shared_ptr<const std::string>,
                               std::shared_ptr<DynamicArray>, std::shared_ptr<DynamicRecord>,
                               std::shared_ptr<DynamicFunction>>;
    Value value_;
};

static_assert(sizeof(Dynamic) <= 24, "parsed values are kept by the million: keep Dynamic small");

// Defined here, where Dynamic is complete: the entry pairs hold it by value.
inline size_t DynamicRecord::size() const {
    return entries_.size();
}
inline bool DynamicRecord::empty() const {
    return entries_.empty();
}

}  // namespace platform
