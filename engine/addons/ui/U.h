#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/addons/ui/Xml.h"
#include "engine/core/FlxBasic.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxColor.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/Dynamic.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace platform {
class BitmapData;
}

namespace flixel {
class FlxObject;
class FlxSprite;
}  // namespace flixel

namespace flixel::addons::ui {

class FlxUISprite;

// The size bounds a layout computes for a widget; an unset field imposes nothing.
struct MaxMinSize {
    std::optional<double> min_width;
    std::optional<double> min_height;
    std::optional<double> max_width;
    std::optional<double> max_height;
};

// The UI library's static helpers: attribute readers, documents, conversions, comparisons, asset
// paths, scaled bitmaps, tile layers, key names, geometry and housekeeping.
//
// Number text is read the same way everywhere: integers as platform::parseInt reads them ("0x"
// hex stored as a signed 32-bit value, else an optional sign and decimal digits; the longest
// leading number counts), floats as platform::parseFloat (NaN when there is none).
class U {
public:
    U() = delete;

    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

    // --- attribute readers (an absent attribute takes the default; an empty one is present) ---

    static std::string xml_str(const Xml& data, const std::string& att, bool lower_case = false,
                               const std::string& default_ = "");
    // The "name" attribute lower-cased, else the "id" attribute lower-cased, else empty.
    static std::string xml_name(const Xml& element);
    static bool xml_bool(const Xml& data, const std::string& att, bool default_ = false);
    static int32_t xml_i(const Xml& data, const std::string& att, int32_t default_ = 0);
    static double xml_f(const Xml& data, const std::string& att, double default_ = 0);
    // None for an absent or empty attribute (or the default); raises "U.parseHex() unable to
    // parse hex String <text>" for text that is no colour.
    static std::optional<util::FlxColor> xml_color(const Xml& data, const std::string& att, bool cast = true,
                                                   std::optional<util::FlxColor> default_ = std::nullopt);
    static math::FlxPointPtr xml_pt(const Xml& data, const std::string& att,
                                    math::FlxPointPtr default_ = nullptr);
    // Split at every ","; pieces are neither trimmed nor dropped.
    static std::optional<std::vector<std::string>> xml_strArray(
        const Xml& data, const std::string& att, bool lower_case = true,
        std::optional<std::vector<std::string>> default_ = std::nullopt);
    static std::optional<std::vector<int32_t>> xml_iArray(const Xml& data, const std::string& att);
    static std::optional<std::vector<double>> xml_fArray(const Xml& data, const std::string& att);
    static std::optional<std::vector<util::FlxColor>> xml_colorArray(const Xml& data, const std::string& att,
                                                                     bool cast = true);
    static std::string xml_gfx(const Xml& data, const std::string& att, bool test = true);
    static platform::BlendMode xml_blend(const Xml& data, const std::string& att);
    static platform::BlendMode blendModeFromString(const std::string& str);
    // "(10, 20)", "10,20" or "10x20" as a new point (outside the pool); null unless two pieces.
    static math::FlxPointPtr pointify(const std::optional<std::string>& str);

    // --- documents ---

    // folder + id + "." + extension read as a text asset; an id starting "raw:" or "RAW:" loses
    // the prefix and uses no folder. Null when no such asset exists; a malformed document raises
    // platform::Error naming the file. The access flag is kept for callers: both forms are Xml.
    static Xml xml(const std::string& id, const std::string& extension = "xml", bool getAccess = true,
                   const std::string& folder = "assets/xml/");
    // assets/xml/<folder>/<id>.xml (assets/xml/<id>.xml for an empty folder).
    static Xml getXML(const std::string& id, const std::string& folder = "");
    // A file of the file system (no folder or extension added); null when there is none.
    static Xml readXml(const std::string& path);
    static Xml readAccess(const std::string& path) { return readXml(path); }
    // Printed and parsed again: a copy sharing nothing, without parent.
    static Xml copyXml(const Xml& data);
    static Xml copyAccess(const Xml& data) { return copyXml(data); }
    static Xml unparentXML(Xml data);
    static void disposeXML(const Xml&) {}
    // Writes beside the file and renames over it, so a failed write keeps the old file; raises
    // platform::Error naming the file when it fails.
    static void writeXml(const Xml& data, const std::string& path, bool addDataWrapper = true,
                         bool addHeader = true);
    // One tag or text run per line, indented by a tab per level (so the text grows with the
    // square of the depth).
    static std::string formatXml(const Xml& data);
    // folder + id + "." + extension read as a text asset and parsed; null when it is missing or
    // empty. Malformed or too deeply nested text raises platform::Error naming the file.
    static platform::Dynamic json(const std::string& id, const std::string& extension = "json",
                                  const std::string& folder = "assets/json/");

    // --- conversions ---

    static int32_t parseHex(const std::string& str, bool cast = false, bool safe = false,
                            int32_t default_ = 0);
    static int32_t hex2dec(const std::string& hex_str);
    static int32_t hexChar2dec(const std::string& hex_char);
    static std::vector<int32_t> hex2rgb(int32_t hex);
    static int32_t rgb2hex(int32_t r, int32_t g, int32_t b);
    static int32_t interpolate(int32_t color1, int32_t color2, double amount = 0);
    static bool isStrNum(const std::string& str);
    static bool isStrInt(const std::string& str);
    static bool isStrFloat(const std::string& str);
    static double perc_to_float(const std::string& str);
    static std::string padDigits(int32_t number, int32_t digits, const std::string& pad = "0");
    // "1,3-5" gives 1, 3, 4, 5.
    static std::vector<int32_t> intStr_to_arr(const std::string& str);
    static std::vector<std::string> intStr_to_arrStr(const std::string& str);
    static bool boolify(const std::string& str);
    static std::string strCase(const std::string& str, const std::string& code);
    static std::string FU(const std::string& str);
    static std::string FUL(const std::string& str);
    static std::string FU_(const std::string& str);

    // --- comparisons ---

    // a against b read as "bool", "float", "int" or "string" (exact type names) with "==", "=",
    // "!=", "!==" and, for numbers, "<", ">", "<=", ">="; anything else answers false.
    static bool compareStringVars(const std::optional<std::string>& a, const std::optional<std::string>& b,
                                  const std::string& type, const std::string& op = "==");
    static bool test_int(int32_t a, const std::string& op, int32_t b);
    static bool test_float(double a, const std::string& op, int32_t b);
    // Whether a build define holds for this build (a fixed table; unknown names are false).
    static bool checkBuildDefine(const std::string& str);
    static bool checkQuarndef(const std::string& str) { return checkBuildDefine(str); }

    // --- asset paths ---

    static std::string gfx(const std::string& id, const std::string& dir1 = "", const std::string& dir2 = "",
                           const std::string& dir3 = "", const std::string& dir4 = "",
                           bool suppressError = false);
    static std::string get_gfx(const std::string& id);
    static std::string sfx(const std::string& id);
    // assets/fonts/<name><style letter><extension>; a ".ttf" that is no font asset falls back to
    // the ".otf" of the same name when that one is.
    static std::string font(const std::string& str, const std::string& style = "",
                            const std::string& extension = ".ttf");
    static std::string fontStr(const std::string& str, const std::string& style = "");
    static std::string _font(const std::string& str, const std::string& style = "") {
        return fontStr(str, style);
    }
    // The style letter of a style word: "b", "i", "z" or empty.
    static std::string fontStyleLetter(const std::string& style);
    static std::string fixSlash(const std::string& path);
    static inline const std::string slash = "/";
    static inline const std::string endline = "\n";

    // --- bitmaps ---

    static platform::Matrix& getMatrix();
    // A bitmap itself; a key's (or a graphic's key's) cached bitmap, else the asset's.
    static BitmapDataPtr getBmp(const graphics::FlxGraphicAsset& asset);
    // The key of a copy scaled to width x height (a negative size keeps the source's), or the path
    // itself when no scaling is needed; none when the image is missing or a size is 0 or less.
    static std::optional<std::string> loadScaledImage(const std::string& id, double width, double height,
                                                      bool smooth = true);
    // Raises "Error! Scale must be positive & > 0! (Scale was = <scale>)" for a scale of 0 or less.
    static std::optional<std::string> loadMonoScaledImage(const std::string& id, double scale,
                                                          bool smooth = true, bool checkFlxBitmap = false,
                                                          bool blackMatte = false);
    static std::optional<std::string> loadImageScaleToHeight(const std::string& id, double height,
                                                             bool smooth = true, bool checkFlxBitmap = false);
    // A sheet scaled tile by tile, so no tile bleeds into its neighbours; none when the sheet is
    // missing, a tile size is 0 or less, or the scale is not positive.
    static BitmapDataPtr scaleTileBmp(const std::string& orig_id, double scale, int32_t origW, int32_t origH,
                                      int32_t W = -1, int32_t H = -1, bool smooth = true);
    static std::string scaleAndStoreTileset(const std::string& orig_id, double scale, int32_t origW,
                                            int32_t origH, int32_t W = -1, int32_t H = -1,
                                            bool smooth = true);
    // Fits width x height to a width-to-height ratio: axis 1 keeps the width, any other the height.
    static math::FlxPointPtr applyResize(double resize_ratio, int32_t resize_ratio_axis, double w, double h,
                                         math::FlxPointPtr pt = nullptr);
    static platform::Point& conformToBounds(platform::Point& pt, const std::optional<MaxMinSize>& bounds);

    // --- tile layers ---

    static std::vector<int32_t> bmpToArrayIntLayer(int32_t color, const platform::BitmapData& bd);
    static std::string bmpToCSVLayer(int32_t color, const platform::BitmapData& bd);
    static std::vector<int32_t> splitBitString(const std::string& str);
    static platform::Point bitStringDimensions(const std::string& str);

    // --- key names ---

    static std::string getFlxKeyTextFromShortText(const std::string& str);
    static std::string getShortTextFromFlxKeyText(const std::string& str);

    // --- buttons ---

    // The text of a label button's label, or of the first text in a sprite button's group label;
    // anything else is left alone.
    static void setButtonLabel(const std::shared_ptr<FlxSprite>& button, const std::string& text);

    // --- geometry ---

    static bool aabb_test(const FlxObject& obj1, const FlxObject& obj2);
    static bool aabb_test_mult(const FlxObject& obj1, const FlxObject& obj2, double mult1 = 1,
                               double mult2 = 1);
    // Overlapping or touching circles.
    static bool circle_test(double x1 = 0, double y1 = 0, double r1 = 0, double x2 = 0, double y2 = 0,
                            double r2 = 0);
    static bool point_circle_test(double px = 0, double py = 0, double cx = 0, double cy = 0, double r = 0);
    static void center(const FlxObject& obj1, FlxObject& obj2, bool centerX = true, bool centerY = true);
    // A pooled point of signs pointing from b toward a.
    static math::FlxPointPtr obj_direction(const FlxObject& a, const FlxObject& b);
    static std::string dirStr(int32_t ix = 0, int32_t iy = 0);
    static std::vector<math::FlxPointPtr> getLocList(int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0,
                                                     int32_t y2 = 0);
    static std::shared_ptr<FlxSprite> fs(const graphics::FlxGraphicAsset& graphic);
    // A UI sprite at (0, 0) with the graphic loaded (and remembered as its source).
    static std::shared_ptr<FlxUISprite> fsx(const graphics::FlxGraphicAsset& graphic);

    // --- housekeeping ---

    // Arrays are cleared (their elements destroyed), destroyable objects and basics destroyed,
    // variants by what they hold; anything else is left alone.
    template <class T>
    static void destroyThing(T& thing);
    // Empties the array in place, last element first, destroying each.
    template <class T>
    static void clearArray(std::vector<T>& array);
    template <class T>
    static void clearArray(std::optional<std::vector<T>>& array) {
        if (array) clearArray(*array);
    }
    // Empties the array in place without destroying anything.
    template <class T>
    static void clearArraySoft(std::vector<T>& array) {
        for (size_t i = array.size(); i-- > 0;) {
            array[i] = T{};
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    template <class T>
    static void clearArraySoft(std::optional<std::vector<T>>& array) {
        if (array) clearArraySoft(*array);
    }
    template <class T>
    static std::optional<std::vector<T>> copy_shallow_arr(const std::optional<std::vector<T>>& src) {
        return src;
    }
    static std::optional<std::vector<int32_t>> copy_shallow_arr_i(
        const std::optional<std::vector<int32_t>>& src) {
        return src;
    }
    static std::optional<std::vector<std::string>> copy_shallow_arr_str(
        const std::optional<std::vector<std::string>>& src) {
        return src;
    }
    static std::optional<std::vector<std::vector<int32_t>>> copy_arr_arr_i(
        const std::optional<std::vector<std::vector<int32_t>>>& src) {
        return src;
    }
    // The object's field read by name, or the default when it has none or it holds null; null for
    // a null object.
    static reflect::Value field(const reflect::ObjectRef& object, const std::string& name,
                                const reflect::Value& default_ = reflect::Value());

private:
    template <class>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class>
    struct IsSharedPtr : std::false_type {};
    template <class E>
    struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};
    template <class>
    struct IsVariant : std::false_type {};
    template <class... E>
    struct IsVariant<std::variant<E...>> : std::true_type {};
    template <class>
    struct IsOptional : std::false_type {};
    template <class E>
    struct IsOptional<std::optional<E>> : std::true_type {};
};

template <class T>
void U::destroyThing(T& thing) {
    if constexpr (IsVector<T>::value) {
        clearArray(thing);
    } else if constexpr (IsOptional<T>::value) {
        if (thing) destroyThing(*thing);
    } else if constexpr (IsVariant<T>::value) {
        std::visit([](auto& held) { destroyThing(held); }, thing);
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (!thing) return;
        if constexpr (std::is_base_of_v<util::IFlxDestroyable, E>) {
            thing->destroy();
        } else if constexpr (std::is_base_of_v<FlxBasic, E>) {
            thing->destroy();
        } else if constexpr (std::is_polymorphic_v<E>) {
            if (auto* d = dynamic_cast<util::IFlxDestroyable*>(thing.get()))
                d->destroy();
            else if (auto* b = dynamic_cast<FlxBasic*>(thing.get()))
                b->destroy();
        }
    }
}

template <class T>
void U::clearArray(std::vector<T>& array) {
    for (size_t i = array.size(); i-- > 0;) {
        destroyThing(array[i]);
        array[i] = T{};
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace flixel::addons::ui
