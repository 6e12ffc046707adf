#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/util/FlxColor.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Dynamic.h"
#include "platform/Number.h"

namespace platform {
class BitmapData;
}

namespace flixel::graphics {
struct FlxBitmapClass;
}

namespace flixel::util {

// Static text helpers: time, money and byte formatting, markup, class names, web addresses, number
// lists, tile CSV and the one-line debug form of engine objects.
class FlxStringUtil {
public:
    // "2.5s" for (1000, 3500).
    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    // "1:15.45"; minutes are not padded nor capped.
    static std::string formatTime(double seconds, bool showMS = false);
    // The elements of an array value joined by ", "; empty for anything else.
    static std::string formatArray(const platform::Dynamic& array);
    template <class T>
    static std::string formatArray(const std::vector<T>& array) {
        std::string out;
        for (size_t i = 0; i < array.size(); ++i) {
            if (i) out += ", ";
            out += platform::Dynamic(array[i]).toString();
        }
        return out;
    }
    // The keys of a map joined by ", ", in the map's order.
    template <class Map>
    static std::string formatStringMap(const Map& map) {
        std::string out;
        for (const auto& entry : map) out += std::string(entry.first) + ", ";
        if (out.size() >= 2) out.resize(out.size() - 2);
        return out;
    }
    // "1,234,567.89"; the cents are rounded to the nearest.
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    // "1.5kB"; "1023Bytes".
    static std::string formatBytes(double bytes, int32_t precision = 2);
    static std::string filterDigits(std::string_view input);
    static std::string htmlFormat(std::string_view text, int32_t size = 12, std::string_view color = "FFFFFF",
                                  bool bold = false, bool italic = false, bool underlined = false);

    // The full dotted name of an object's class ("flixel.FlxSprite"), or the last part of it when
    // simple; empty for a null object.
    template <class T>
    static std::string getClassName(const T& objectOrPointer, bool simple = false) {
        if constexpr (std::is_pointer_v<T> || IsSmartPointer<T>::value) {
            if (!objectOrPointer) return std::string();
            return nameOfType(typeid(*objectOrPointer), simple);
        } else {
            return nameOfType(typeid(objectOrPointer), simple);
        }
    }
    static std::string getClassName(const std::type_info& type, bool simple = false) {
        return nameOfType(type, simple);
    }
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    static std::string getEnumName(E, bool simple = false) {
        return nameOfType(typeid(E), simple);
    }
    // "::" becomes "."; simple keeps what follows the last ".".
    static std::optional<std::string> formatPackage(const std::optional<std::string>& name, bool simple);
    template <class A, class B>
    static bool sameClassName(const A& a, const B& b, bool simple = true) {
        return getClassName(a, simple) == getClassName(b, simple);
    }

    static std::string getHost(std::string_view url);
    static std::string getDomain(std::string_view url);

    // Comma-separated numbers; nothing for an empty text. Unreadable pieces give 0 (NaN for floats).
    static std::optional<std::vector<int32_t>> toIntArray(std::string_view data);
    static std::optional<std::vector<double>> toFloatArray(std::string_view data);

    static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
    // Black pixels are solid (1) by default; a colour map gives each pixel the index of its colour
    // (its entries are cut to 24 bits in place).
    static std::string bitmapToCSV(const std::shared_ptr<platform::BitmapData>& bitmap, bool invert = false,
                                   int32_t scale = 1, std::vector<FlxColor>* colorMap = nullptr);

    // bitmapToCSV of an image asset (read without caching), or of a bitmap class's image; empty
    // when there is no such image.
    static std::string imageToCSV(const std::string& assetId, bool invert = false, int32_t scale = 1,
                                  std::vector<FlxColor>* colorMap = nullptr);
    static std::string imageToCSV(const graphics::FlxBitmapClass& imageClass, bool invert = false,
                                  int32_t scale = 1, std::vector<FlxColor>* colorMap = nullptr);

    // "(label: value | label: value)"; numbers rounded to the debugger's precision. Every pair goes
    // back to its pool.
    static std::string getDebugString(const std::vector<std::shared_ptr<LabelValuePair>>& labelValuePairs);

    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);

    static bool isNullOrEmpty(const std::string* text) { return !text || text->empty(); }
    static bool isNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool contains(std::string_view s, std::string_view str) {
        return s.find(str) != std::string_view::npos;
    }
    static std::string insert(std::string_view s, int32_t pos, std::string_view insertion);
    static std::string remove(std::string_view s, std::string_view part);

private:
    template <class T>
    struct IsSmartPointer : std::false_type {};
    template <class T>
    struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
    template <class T, class D>
    struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

    static std::string nameOfType(const std::type_info& type, bool simple);
};

}  // namespace flixel::util
