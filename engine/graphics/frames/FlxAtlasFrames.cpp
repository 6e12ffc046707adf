/*
 * Reads atlas descriptions (Sparrow XML, sprite sheet packer lines, TexturePacker JSON and XML,
 * LibGDX text) into a collection of named frames over one graphic. The public readers hand their
 * format's body to readAtlas, which gets the image through the bitmap cache, returns a collection
 * the graphic already has, or else loads the text and runs the body. The bodies turn each entry
 * into one call of Read::add, which checks the rectangle and appends the frame. A missing image
 * gives null, while a broken description throws after the half-filled collection is destroyed.
 */
#include "engine/graphics/frames/FlxAtlasFrames.h"

#include <cmath>
#include <functional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;
using math::FlxRectPtr;

namespace {

// The range 9 to 13 covers tab, line feed, vertical tab, form feed and carriage return. Unlike
// std::isspace, this ignores the locale and accepts negative char values, which UTF-8 bytes can
// have.
bool isSpace(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Keeps empty pieces, so "a==b" split at '=' gives "a", "" and "b". The result holds at least one
// piece even for empty text, which is why readPacker may use parts[0] without a test.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t pos = s.find(sep, start);
        if (pos == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// Text that does not parse counts as 0 instead of raising an error; readers that must reject bad
// numbers use number() instead.
int32_t readInt(std::string_view text) {
    return platform::parseInt(text).value_or(0);
}

// Serves messages only. A raw bitmap or a null graphic has no name to show and becomes "bitmap".
std::string imageName(const FlxGraphicAsset& source) {
    if (auto s = std::get_if<std::string>(&source)) return *s;
    if (auto g = std::get_if<FlxGraphicPtr>(&source); g && *g) return (*g)->key;
    return "bitmap";
}

// Whether the source already stands for a cached graphic, so a failed read must keep it.
bool alreadyCached(const FlxGraphicAsset& source) {
    // Decided by the kind of source alone: a graphic was handed in by the caller, so it is not
    // this read's to remove.
    if (std::get_if<FlxGraphicPtr>(&source)) return true;
    if (auto s = std::get_if<std::string>(&source)) return FlxG::bitmap->checkCache(*s);
    if (auto b = std::get_if<std::shared_ptr<platform::BitmapData>>(&source))
        return !FlxG::bitmap->findKeyForBitmap(*b).empty();
    return false;
}

// One read: the graphic, the collection being filled and the name used in messages.
struct Read {
    FlxGraphicPtr graphic;
    std::shared_ptr<FlxAtlasFrames> frames;
    std::string descName;
    // The XML readers parse inside this buffer, so parsing alters it, and it must stay in place
    // for as long as their document is used.
    std::string text;

    // Adds a frame, refusing one that lies far outside the image (a broken description, not a
    // sloppy edge, which the collection clamps).
    void add(double x, double y, double w, double h, double srcW, double srcH, double offX, double offY,
             std::optional<std::string> name, int32_t angle, bool flipX, bool flipY) {
        // The limits leave one image size of slack on each side. In a 100 pixel wide image, x 90
        // with width 20 ends at 110 and passes, while x 190 with width 20 ends at 210 and is
        // refused. Doubles keep the doubled size from overflowing.
        double gw = graphic->width, gh = graphic->height;
        // Written so that a NaN anywhere fails the test.
        if (!(x + w <= 2 * gw && y + h <= 2 * gh && x >= -gw && y >= -gh && w >= 0 && h >= 0) ||
            !std::isfinite(srcW) || !std::isfinite(srcH) || !std::isfinite(offX) || !std::isfinite(offY) ||
            std::fabs(srcW) > platform::BitmapData::kMaxSide ||
            std::fabs(srcH) > platform::BitmapData::kMaxSide) {
            throw platform::Error(descName + ": frame \"" + name.value_or("") + "\" (" +
                                  platform::formatFloat(x) + ", " + platform::formatFloat(y) + ", " +
                                  platform::formatFloat(w) + ", " + platform::formatFloat(h) +
                                  ") lies outside the " + platform::formatInt(graphic->width) + "x" +
                                  platform::formatInt(graphic->height) + " image");
        }
        frames->addAtlasFrame(platform::Rectangle(x, y, w, h), platform::Point(srcW, srcH),
                              platform::Point(offX, offY), std::move(name), angle, flipX, flipY);
    }
};

// The opening steps every reader shares, then the format's body; a failure undoes the read.
std::shared_ptr<FlxAtlasFrames> readAtlas(const FlxGraphicAsset& source,
                                          const std::optional<std::string>& description,
                                          const std::function<void(Read&)>& body,
                                          bool descriptionIsValue = false) {
    // Must come before the add below, which puts the source into the cache; asked afterwards, a
    // new image would look as if it had been there already, and a failed read would leave it
    // behind.
    bool wasCached = alreadyCached(source);
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic) {
        TRACE(platform::printable(imageName(source)) + ": no such image; atlas not read");
        return nullptr;
    }
    // An existing collection wins over the description, which is then not even opened. Reading the
    // same graphic again with another description therefore returns the frames of the first one.
    if (auto found = FlxAtlasFrames::findFrame(graphic)) return found;
    if (!description && !descriptionIsValue) return nullptr;

    Read read;
    read.graphic = graphic;
    if (description) {
        // The description may be an asset path or the text itself. Whatever names an existing
        // asset is taken as a path; everything else is parsed as text, so a mistyped path shows up
        // as a malformed description.
        if (system::FlxAssets::exists(*description)) {
            read.descName = *description;
            auto text = system::FlxAssets::getText(*description);
            if (!text) {
                if (!wasCached) FlxG::bitmap->removeByKey(graphic->key);
                throw platform::Error(*description + ": atlas description could not be read");
            }
            read.text = std::move(*text);
        } else {
            read.descName = "atlas description of " + imageName(source);
            read.text = *description;
        }
    } else {
        read.descName = "atlas description of " + imageName(source);
    }
    read.frames = FlxAtlasFrames::make(graphic);
    try {
        body(read);
    } catch (...) {
        // The collection goes first, and only then is the use count read. A graphic that is still
        // in use, or was cached before this read, stays. The bare throw passes the original
        // exception on unchanged.
        read.frames->destroy();
        if (!wasCached && graphic->get_useCount() <= 0) FlxG::bitmap->removeByKey(graphic->key);
        throw;
    }
    return read.frames;
}

// Returns the first element at the top level, whatever its name. The document belongs to the
// caller because the returned node is only a handle into it, and its strings point into read.text.
pugi::xml_node parseXml(pugi::xml_document& doc, Read& read) {
    // Plain parse: no document type processing, so no entity of a DTD is ever expanded.
    pugi::xml_parse_result result =
        doc.load_buffer_inplace(read.text.data(), read.text.size(), pugi::parse_default);
    if (!result)
        throw platform::Error(read.descName + ": malformed XML (" + result.description() + " at offset " +
                              platform::formatInt(static_cast<int64_t>(result.offset)) + ")");
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    throw platform::Error(read.descName + ": XML holds no element");
}

bool attrIs(const pugi::xml_node& node, const char* name, const char* value) {
    pugi::xml_attribute a = node.attribute(name);
    return a && std::string_view(a.value()) == value;
}

// The attributes of one SubTexture, gathered in one pass (atlases hold thousands of entries).
struct SparrowEntry {
    // These point into the parsed document and are valid only while it lives. Null means the
    // attribute is absent, which differs from one that is present but empty.
    const char* name = nullptr;
    const char* x = nullptr;
    const char* y = nullptr;
    const char* width = nullptr;
    const char* height = nullptr;
    const char* frameX = nullptr;
    const char* frameY = nullptr;
    const char* frameWidth = nullptr;
    const char* frameHeight = nullptr;
    const char* rotated = nullptr;
    const char* flipX = nullptr;
    const char* flipY = nullptr;

    explicit SparrowEntry(const pugi::xml_node& node) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            std::string_view n = a.name();
            const char** slot = nullptr;
            if (n == "name")
                slot = &name;
            else if (n == "x")
                slot = &x;
            else if (n == "y")
                slot = &y;
            else if (n == "width")
                slot = &width;
            else if (n == "height")
                slot = &height;
            else if (n == "frameX")
                slot = &frameX;
            else if (n == "frameY")
                slot = &frameY;
            else if (n == "frameWidth")
                slot = &frameWidth;
            else if (n == "frameHeight")
                slot = &frameHeight;
            else if (n == "rotated")
                slot = &rotated;
            else if (n == "flipX")
                slot = &flipX;
            else if (n == "flipY")
                slot = &flipY;
            // The first of several attributes with the same name is kept, as a lookup with
            // node.attribute would do.
            if (slot && !*slot) *slot = a.value();
        }
    }
};

// Checks presence only: an empty attribute passes and is returned as it is.
const char* required(const char* value, const pugi::xml_node& node, const char* name) {
    if (!value) throw platform::Error(std::string(node.name()) + " is missing attribute " + name);
    return value;
}

// A coordinate attribute: present and a number, else an error naming the attribute.
double number(const char* value, const pugi::xml_node& node, const char* name) {
    const double v = platform::parseFloat(required(value, node, name));
    if (std::isnan(v))
        throw platform::Error(std::string(node.name()) + " has attribute " + name +
                              " that is not a number: \"" + value + "\"");
    return v;
}

// Only the exact lower-case word counts; "True", "1" and a missing attribute all mean false.
bool isTrue(const char* value) {
    return value && std::string_view(value) == "true";
}

void readSparrow(Read& read) {
    pugi::xml_document doc;
    pugi::xml_node root = parseXml(doc, read);
    // Room for every frame up front: large atlases otherwise spend their time regrowing the
    // list and rehashing the names.
    size_t count = 0;
    for (pugi::xml_node tex = root.child("SubTexture"); tex; tex = tex.next_sibling("SubTexture")) ++count;
    read.frames->frames.reserve(read.frames->frames.size() + count);
    read.frames->framesHash.reserve(read.frames->framesHash.size() + count);
    read.frames->reserveFrames(count);
    for (pugi::xml_node tex = root.child("SubTexture"); tex; tex = tex.next_sibling("SubTexture")) {
        SparrowEntry e(tex);
        std::optional<std::string> name(std::in_place, required(e.name, tex, "name"));
        // frameX alone marks a trimmed sprite. Once it is there, the other three frame attributes
        // are required; without it they are ignored, and the source size is the packed size.
        bool trimmed = e.frameX != nullptr;
        bool rotated = isTrue(e.rotated);
        bool flipX = isTrue(e.flipX);
        bool flipY = isTrue(e.flipY);
        double x = number(e.x, tex, "x");
        double y = number(e.y, tex, "y");
        double w = number(e.width, tex, "width");
        double h = number(e.height, tex, "height");
        double sx = 0, sy = 0, sw = w, sh = h;
        if (trimmed) {
            sx = readInt(e.frameX);
            sy = readInt(required(e.frameY, tex, "frameY"));
            sw = readInt(required(e.frameWidth, tex, "frameWidth"));
            sh = readInt(required(e.frameHeight, tex, "frameHeight"));
        }
        double srcW = sw, srcH = sh;
        // For a turned sprite, width and height describe the area as it lies in the atlas, so the
        // upright source size is the reverse: 30x50 in the atlas means a 50x30 source. A trimmed
        // sprite gives its source size in frameWidth and frameHeight, which are used as written.
        if (rotated && !trimmed) {
            srcW = h;
            srcH = w;
        }
        // The signs are turned because the format gives the position of the full frame relative to
        // the trimmed image: frameX -4 and frameY -7 place the image 4 right and 7 down inside its
        // source frame.
        read.add(x, y, w, h, srcW, srcH, -sx, -sy, std::move(name), rotated ? -90 : 0, flipX, flipY);
    }
}

// Takes one frame from each line, as in "walk = 10 20 30 40" for x, y, width and height. Nothing
// is trimmed or turned in this format, so the source size equals the packed size. The numbers must
// be parted by single spaces, since split turns a second space into an empty piece that reads as 0
// and shifts the rest.
void readPacker(Read& read) {
    for (const std::string& line : split(trim(read.text), '\n')) {
        auto parts = split(line, '=');
        std::string name = trim(parts[0]);
        std::vector<std::string> nums =
            parts.size() > 1 ? split(trim(parts[1]), ' ') : std::vector<std::string>{};
        // Numbers missing at the end of a line read as 0, which also keeps the index within the
        // list.
        auto num = [&](size_t i) { return i < nums.size() ? readInt(nums[i]) : 0; };
        double x = num(0), y = num(1), w = num(2), h = num(3);
        read.add(x, y, w, h, w, h, 0, 0, name, 0, false, false);
    }
}

const platform::Dynamic& requiredMember(const platform::Dynamic& obj, const char* member,
                                        const std::string& frame, const Read& read) {
    const platform::Dynamic& v = obj.get(member);
    if (!v.isRecord())
        throw platform::Error(read.descName + ": frame \"" + frame + "\" has no \"" + member + "\" object");
    return v;
}

// The three nested objects must exist, but a number missing inside them falls back to 0, and a
// missing "rotated" means upright.
void texturePackerHelper(const std::string& name, const platform::Dynamic& obj, Read& read) {
    if (!obj.isRecord()) throw platform::Error(read.descName + ": frame \"" + name + "\" is not an object");
    bool rotated = obj.get("rotated").boolOr(false);
    const auto& source = requiredMember(obj, "sourceSize", name, read);
    const auto& sprite = requiredMember(obj, "spriteSourceSize", name, read);
    const auto& frame = requiredMember(obj, "frame", name, read);
    double fx = frame.get("x").floatOr(0), fy = frame.get("y").floatOr(0);
    double fw = frame.get("w").floatOr(0), fh = frame.get("h").floatOr(0);
    // The format gives the upright size even for a turned frame, while the collection needs the
    // area in the atlas: w 50 and h 30 become 30 wide and 50 high. Source size and offset stay
    // upright and are not swapped.
    if (rotated) std::swap(fw, fh);
    read.add(fx, fy, fw, fh, source.get("w").floatOr(0), source.get("h").floatOr(0),
             sprite.get("x").floatOr(0), sprite.get("y").floatOr(0), name, rotated ? -90 : 0, false, false);
}

// Takes either a value the caller has already parsed or, when that is null, the text in the read.
void readTexturePackerJson(Read& read, const platform::Dynamic* parsed) {
    platform::Dynamic data;
    if (parsed) {
        data = *parsed;
    } else {
        try {
            data = platform::Dynamic::parseJson(read.text);
        } catch (const platform::Error& e) {
            // Thrown again so that the message names the description, which the parser does not
            // know.
            throw platform::Error(read.descName + ": malformed JSON (" + e.what() + ")");
        }
    }
    const platform::Dynamic& frames = data.get("frames");
    // Two layouts are accepted: an array whose entries carry their name in "filename", and an
    // object whose member names are the frame names. Frames are added in the order of the
    // container.
    if (frames.isArray()) {
        for (size_t i = 0; i < frames.size(); ++i) {
            const platform::Dynamic& f = frames.at(i);
            const platform::Dynamic& filename = f.get("filename");
            // There is no name to report here, so the message gives the position in the array,
            // counted from 0.
            if (filename.isNull())
                throw platform::Error(read.descName + ": frame " +
                                      platform::formatInt(static_cast<int64_t>(i)) + " has no \"filename\"");
            texturePackerHelper(filename.toString(), f, read);
        }
    } else if (frames.isRecord()) {
        for (const auto& [name, f] : frames.asRecord().entries()) texturePackerHelper(name, f, read);
    } else {
        throw platform::Error(read.descName + ": no \"frames\" array or object");
    }
}

void readTexturePackerXml(Read& read) {
    pugi::xml_document doc;
    pugi::xml_node root = parseXml(doc, read);
    // Each child element is taken as a sprite whatever its tag; other nodes are skipped.
    for (pugi::xml_node sprite = root.first_child(); sprite; sprite = sprite.next_sibling()) {
        if (sprite.type() != pugi::node_element) continue;
        // Stays unset when there is no "n" attribute, so the frame is added without a name instead
        // of being refused.
        std::optional<std::string> name;
        if (auto n = sprite.attribute("n")) name = n.value();
        // A missing attribute yields an empty string in pugixml and so ends up as 0; no attribute
        // is mandatory in this format.
        auto intAttr = [&](const char* a) {
            return static_cast<double>(readInt(sprite.attribute(a).value()));
        };
        // Either offset is enough to switch to the original size, so oW and oH are then expected
        // as well; a missing one reads as 0.
        bool trimmed = sprite.attribute("oX") || sprite.attribute("oY");
        bool rotated = attrIs(sprite, "r", "y");
        double x = intAttr("x"), y = intAttr("y"), w = intAttr("w"), h = intAttr("h");
        double ox = 0, oy = 0, sw = w, sh = h;
        if (trimmed) {
            ox = intAttr("oX");
            oy = intAttr("oY");
            sw = intAttr("oW");
            sh = intAttr("oH");
        }
        // The offsets are passed with the sign they have in the text, unlike Sparrow's, and a
        // turned sprite's sizes are not swapped.
        read.add(x, y, w, h, sw, sh, ox, oy, name, rotated ? -90 : 0, false, false);
    }
}

struct Dimensions {
    int32_t x = 0, y = 0;
};

// Reads the pair after the colon, so "size: 64, 32" gives x 64 and y 32. Without a colon both stay
// 0; without a comma only x is set.
Dimensions getDimensions(const std::string& line) {
    Dimensions d;
    size_t colon = line.find(':');
    if (colon == std::string::npos) return d;
    size_t comma = line.find(',', colon + 1);
    if (comma == std::string::npos) {
        d.x = readInt(std::string_view(line).substr(colon + 1));
        return d;
    }
    d.x = readInt(std::string_view(line).substr(colon + 1, comma - colon - 1));
    d.y = readInt(std::string_view(line).substr(comma + 1));
    return d;
}

void readLibGdx(Read& read) {
    auto lines = split(trim(read.text), '\n');
    // The header is four lines long when the fourth holds "repeat:", and otherwise five. A wrong
    // start would shift every region, as the lines after it are taken by position and not by their
    // labels.
    size_t header = (lines.size() > 3 && lines[3].find("repeat:") != std::string::npos) ? 4 : 5;
    // A text with nothing after the header is no error: the collection is returned without frames.
    if (lines.size() <= header) return;
    size_t regions = (lines.size() - header) / 7;
    for (size_t k = 0; k < regions; ++k) {
        // The block's lines are, in order, name, rotation, position, packed size, original size,
        // offset and index. The pointer stays valid because the list no longer changes.
        const std::string* l = &lines[header + 7 * k];
        std::string name = l[0];
        bool rotated = l[1].find("true") != std::string::npos;
        Dimensions pos = getDimensions(l[2]);
        Dimensions size = getDimensions(l[3]);
        Dimensions orig = getDimensions(l[4]);
        Dimensions off = getDimensions(l[5]);
        int32_t index = -1;
        size_t colon = l[6].find(':');
        if (colon != std::string::npos) {
            size_t next = l[6].find(':', colon + 1);
            size_t len = next == std::string::npos ? std::string::npos : next - colon - 1;
            // Only the text up to a second colon, if there is one, is read. A number that does not
            // parse becomes -1, the same as no index.
            index = platform::parseInt(std::string_view(l[6]).substr(colon + 1, len)).value_or(-1);
        }
        // Frames of one animation share a name in this format, so the index sets them apart: "run"
        // with index 3 becomes "run_3".
        if (index != -1) name += "_" + platform::formatInt(index);
        // LibGDX measures the vertical offset from the bottom, the collection from the top. With
        // an original height of 64, an offset of 10 and a packed height of 40, the top offset is
        // 64 - 10 - 40 = 14. Converting to double first keeps the subtraction from overflowing.
        // The angle is 90 here, where the other formats use -90.
        read.add(pos.x, pos.y, size.x, size.y, orig.x, orig.y, off.x,
                 static_cast<double>(orig.y) - off.y - size.y, name, rotated ? 90 : 0, false, false);
    }
}

}  // namespace

// A null border means 0 by 0. The comparison allows a tiny difference because borders are sums of
// floating-point values, and the first match is returned. The graphic itself must not be null.
FlxAtlasFramesPtr FlxAtlasFrames::findFrame(const FlxGraphicPtr& graphic, const FlxPointPtr& border) {
    double bx = border ? border->get_x() : 0, by = border ? border->get_y() : 0;
    for (const auto& c : graphic->getFramesCollections(FlxFrameCollectionType::ATLAS)) {
        auto atlas = std::dynamic_pointer_cast<FlxAtlasFrames>(c);
        if (atlas && atlas->border && std::fabs(atlas->border->get_x() - bx) <= 1e-7 &&
            std::fabs(atlas->border->get_y() - by) <= 1e-7)
            return atlas;
    }
    return nullptr;
}

FlxAtlasFramesPtr FlxAtlasFrames::fromSparrow(const FlxGraphicAsset& source,
                                              const std::optional<std::string>& description) {
    return readAtlas(source, description, readSparrow);
}

FlxAtlasFramesPtr FlxAtlasFrames::fromSpriteSheetPacker(const FlxGraphicAsset& source,
                                                        const std::optional<std::string>& description) {
    return readAtlas(source, description, readPacker);
}

// A string is a path or JSON text, and any other value except null is used as already parsed data.
// Null can only fetch a collection made earlier: readAtlas returns before the body, so the empty
// one given here does not run. Capturing the description by reference works because readAtlas
// calls the body before it returns.
FlxAtlasFramesPtr FlxAtlasFrames::fromTexturePackerJson(const FlxGraphicAsset& source,
                                                        const platform::Dynamic& description) {
    if (description.isString())
        return readAtlas(source, description.asString(), [](Read& r) { readTexturePackerJson(r, nullptr); });
    if (description.isNull()) return readAtlas(source, std::nullopt, [](Read&) {});
    return readAtlas(
        source, std::nullopt, [&](Read& r) { readTexturePackerJson(r, &description); }, true);
}

FlxAtlasFramesPtr FlxAtlasFrames::fromTexturePackerXml(const FlxGraphicAsset& source,
                                                       const std::optional<std::string>& description) {
    return readAtlas(source, description, readTexturePackerXml);
}

FlxAtlasFramesPtr FlxAtlasFrames::fromLibGdx(const FlxGraphicAsset& source,
                                             const std::optional<std::string>& description) {
    return readAtlas(source, description, readLibGdx);
}

// Borders add up, and the collection is looked up and made under the total. The frames get only
// the new part, since they already carry the old one: with a border of 1, adding 2 searches for 3
// but passes 2 to setBorderTo.
std::shared_ptr<FlxFramesCollection> FlxAtlasFrames::addBorder(const FlxPointPtr& b) {
    auto wanted = FlxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    if (auto found = findFrame(parent, wanted)) {
        // The pooled point goes back only when a collection was found; otherwise it is handed to
        // make and must not be recycled here.
        wanted->put();
        return found;
    }
    auto atlas = make(parent, wanted);
    for (const auto& f : frames) atlas->pushFrame(f->setBorderTo(b));
    return atlas;
}

}  // namespace flixel::graphics::frames
