// Writes the seed corpora of the fuzz targets: make_fuzz_corpus <folder> fills <folder>/<target>/
// with small, valid inputs made by the engine's own writers (JSON, store, PNG and Ogg encoders,
// action-set export) and a few hand-written descriptions of each atlas format.
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/addons/ui/Xml.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "platform/Dynamic.h"
#include "platform/assets/ModOverlay.h"
#include "platform/display/PngCodec.h"
#include "platform/media/OggEncoder.h"
#include "platform/net/SharedObject.h"

namespace fs = std::filesystem;
using platform::Dynamic;

namespace {

// Set by main before the first seed function runs; every put() writes below it.
fs::path root;

// Binary mode keeps bytes such as "\r\n" and zeros exactly as given. A seed of the same name is
// replaced, so running the tool again renews the corpus.
void put(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary) << bytes;
}

// The string is built from a range, not from a C string, so zero bytes inside PNG or Ogg data do
// not cut it short.
void put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    put(target, name, std::string(bytes.begin(), bytes.end()));
}

// Values of every kind: numbers at their edges, escapes, nesting, empty containers.
std::vector<Dynamic> sampleValues() {
    Dynamic nested = Dynamic::record();
    nested.set("list",
               Dynamic::array({Dynamic(1), Dynamic(-2.5), Dynamic("three"), Dynamic(), Dynamic(true)}));
    nested.set("empty", Dynamic::record());
    nested.set("none", Dynamic::array());
    // The ends of the 32-bit range, 2^32 just beyond it, the smallest subnormal, negative zero and
    // NaN. The lowest int is spelled as a subtraction because 2147483648 is no int literal.
    Dynamic numbers =
        Dynamic::array({Dynamic(0), Dynamic(-2147483647 - 1), Dynamic(2147483647), Dynamic(4294967296.0),
                        Dynamic(0.1), Dynamic(1e300), Dynamic(-5e-324), Dynamic(2.0), Dynamic(-0.0),
                        Dynamic(std::numeric_limits<double>::quiet_NaN())});
    Dynamic text = Dynamic::record();
    text.set("quote\"back\\slash", "tab\tnew\nline\x01 caf\xc3\xa9 \xf0\x9f\x8e\xb5");
    text.set("", "");
    Dynamic deep = Dynamic::array({Dynamic::array({Dynamic::array({Dynamic::record()})})});
    return {nested, numbers, text, deep, Dynamic("just text"), Dynamic(42), Dynamic(false), Dynamic()};
}

void jsonSeeds() {
    // The number goes up only in the second put, so both forms of a value share it: value0.json
    // and value0-tabs.json.
    int n = 0;
    for (const auto& v : sampleValues()) {
        put("json", "value" + std::to_string(n) + ".json", v.toJson());
        put("json", "value" + std::to_string(n++) + "-tabs.json", v.toJson("\t"));
    }
    // A raw string, so the escapes reach the file as written: a surrogate pair, an escaped zero
    // and an escaped slash.
    put("json", "escapes.json", R"({"u":"\u00e9\ud83c\udfb5\u0000","s":"\/\b\f\r"})");
    // Written by hand for its uneven white space and its exponent forms, such as 2e3 and -0.5E-2.
    put("json", "spacing.json", " [ 1 ,\n\t2e3 , -0.5E-2 , { \"k\" : null } ] ");
}

void storeSeeds() {
    int n = 0;
    for (const auto& v : sampleValues()) {
        Dynamic r = Dynamic::record();
        r.set("v", v);
        // The length is given because the middle byte is zero; without it the string would end
        // after one byte.
        r.set("bytes", std::string("\xff\x00\x7f", 3));
        put("store", "store" + std::to_string(n++) + ".json", platform::SharedObject::encode(r));
    }
}

// A PNG of the given colour type and depth through libpng, so every decoder path has a seed.
std::vector<uint8_t> pngOf(int w, int h, int colourType, int depth, bool interlaced, bool palette) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The structs are then freed and the
    // caller gets an empty vector, which put() stores as an empty file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // The vector is handed over as the I/O pointer, and the callback appends each piece libpng
    // emits, so no file is involved.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Two-bit pixels can name four colours, and all four are defined. The alpha list covers the
    // first two: index 0 is transparent, 1 half transparent, and the others stay opaque. Both
    // chunks have to be set before png_write_info, which writes them out.
    if (palette) {
        png_color colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        png_set_PLTE(png, info, colours, 4);
        png_byte alpha[2] = {0, 128};
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    // Rounds the bits of a row up to whole bytes. Nine grey pixels at depth 1 give (9 + 7) / 8 = 2
    // bytes, the last 7 bits unused.
    const size_t rowBytes = (static_cast<size_t>(w) * channels * depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(rowBytes));
    // A fixed pattern, so each run writes the same pixels. With a palette the mask 0x33 leaves
    // two-bit indices: y = 1, i = 0 gives 37 & 0x33 = 0x21, the pixels 0, 2, 0, 1.
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            rows[y][i] = static_cast<png_byte>((y * 37 + i * 11) & (palette ? 0x33 : 0xFF));
    // The pointers lead into rows, which must not be resized until the image is written.
    // png_write_image makes the interlace passes itself.
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void pngSeeds() {
    std::vector<uint32_t> pixels(6 * 5);
    // The factor steps each of the three low bytes on its own. At the last pixel, i = 29, they are
    // 0xCB, 0x91 and 0x57, so nothing carries over and the top byte stays 0x80.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 0x070503);
    put("png", "rgba8.png", platform::png::encode(6, 5, pixels.data()));
    put("png", "grey1.png", pngOf(9, 3, PNG_COLOR_TYPE_GRAY, 1, false, false));
    put("png", "grey16-interlaced.png", pngOf(5, 7, PNG_COLOR_TYPE_GRAY, 16, true, false));
    put("png", "grey-alpha8.png", pngOf(4, 4, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false));
    put("png", "rgb16.png", pngOf(3, 2, PNG_COLOR_TYPE_RGB, 16, false, false));
    // Nine by nine pixels reach past one 8 x 8 interlace block, so the passes also have to deal
    // with a partial block.
    put("png", "rgba16-interlaced.png", pngOf(9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false));
    // Seven pixels of two bits fill 14 bits, so each row ends inside its second byte.
    put("png", "palette2-trns.png", pngOf(7, 3, PNG_COLOR_TYPE_PALETTE, 2, false, true));
}

void oggSeeds() {
    using platform::OggEncoder;
    // Besides ordinary short tones there are a stream of a single frame and one with no frames at
    // all.
    struct Seed {
        const char* name;
        int64_t frames;
        int channels, rate;
        const char* title;
    } seeds[] = {
        {"mono-8k", 400, 1, 8000, ""},
        {"stereo-22k-titled", 1200, 2, 22050, "Seed tone"},
        {"stereo-44k-one-frame", 1, 2, 44100, ""},
        {"mono-44k-empty", 0, 1, 44100, ""},
    };
    for (const auto& s : seeds) {
        // The maker tag is passed only with a title, so an untitled seed has neither.
        auto bytes = OggEncoder::encode(OggEncoder::tone(s.frames, s.channels, s.rate, 330, .4, .2),
                                        s.channels, s.rate, 0.0f, s.title, s.title[0] ? "Seed maker" : "");
        put("ogg", std::string(s.name) + ".ogg", bytes);
    }
}

void atlasSeeds() {
    // Every reader reads every input; each seed is in one of the formats.
    put("atlas", "sparrow.xml", R"(<?xml version="1.0"?>
<TextureAtlas imagePath="a.png">
  <SubTexture name="idle0000" x="0" y="0" width="16" height="16"/>
  <SubTexture name="idle0001" x="16" y="0" width="12" height="14" frameX="-2" frameY="-1" frameWidth="16" frameHeight="16"/>
  <SubTexture name="turned" x="32" y="0" width="8" height="20" rotated="true" flipX="true"/>
  <SubTexture name="down" x="0" y="32" width="30.5" height="10" flipY="true"/>
</TextureAtlas>)");
    // The spacing differs on purpose: blanks around the equals sign, none around it, and blanks at
    // both ends of a line.
    put("atlas", "packer.txt", std::string("a = 0 0 16 16\nb = 16 0 16 16\n  c=32 32 8 8  \n"));
    // The array form. "one" is trimmed: 16 x 8 pixels placed at (1, 2) in an 18 x 12 source. "two"
    // is rotated, so its 8 x 16 area in the picture stands for a 16 x 8 sprite.
    put("atlas", "texturepacker-array.json", R"({"frames": [
  {"filename": "one", "frame": {"x": 0, "y": 0, "w": 16, "h": 8}, "rotated": false, "trimmed": true,
   "spriteSourceSize": {"x": 1, "y": 2, "w": 16, "h": 8}, "sourceSize": {"w": 18, "h": 12}},
  {"filename": "two", "frame": {"x": 16, "y": 0, "w": 8, "h": 16}, "rotated": true,
   "spriteSourceSize": {"x": 0, "y": 0, "w": 16, "h": 8}, "sourceSize": {"w": 16, "h": 8}}],
 "meta": {"image": "a.png"}})");
    // The hash form: the names are the keys of "frames" instead of a member of each entry, and the
    // rotated and trimmed flags are left out.
    put("atlas", "texturepacker-hash.json", R"({"frames": {
  "a": {"frame": {"x": 0, "y": 0, "w": 32, "h": 32}, "spriteSourceSize": {"x": 0, "y": 0}, "sourceSize": {"w": 32, "h": 32}},
  "b": {"frame": {"x": 32, "y": 32, "w": 32, "h": 32}, "spriteSourceSize": {"x": 0, "y": 0}, "sourceSize": {"w": 32, "h": 32}}}})");
    // One plain sprite, one trimmed with offsets and an original size, and one marked as rotated.
    put("atlas", "texturepacker.xml", R"(<TextureAtlas imagePath="a.png" width="64" height="64">
  <sprite n="a" x="0" y="0" w="16" h="16"/>
  <sprite n="b" x="16" y="0" w="10" h="12" oX="3" oY="2" oW="16" oH="16"/>
  <sprite n="c" x="32" y="0" w="8" h="16" r="y"/>
</TextureAtlas>)");
    // The text begins with an empty line, as the raw string opens with a line break. "jump"
    // combines rotation, an offset and an index of -1.
    put("atlas", "libgdx.atlas", R"(
a.png
format: RGBA8888
filter: Linear,Linear
repeat: none
walk
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: 1
jump
  rotate: true
  xy: 16, 0
  size: 8, 20
  orig: 10, 24
  offset: 1, 2
  index: -1
)");
}

void actionSeeds() {
    using namespace flixel::input::actions;
    auto manager = std::make_shared<FlxActionManager>();
    auto menu = std::make_shared<FlxActionSet>("menu");
    menu->add(std::make_shared<FlxActionDigital>("accept"));
    menu->add(std::make_shared<FlxActionDigital>("back"));
    menu->add(std::make_shared<FlxActionAnalog>("cursor"));
    manager->addSet(menu);
    manager->addSet(std::make_shared<FlxActionSet>("empty"));
    // The target reads an input both as a whole manager and as a single set, so each form gets a
    // seed.
    put("actions", "two-sets.json", manager->exportToJson());
    put("actions", "one-set.json", menu->toJson());
    // Holds entries the exporter would hardly write: a number among the action names, a set
    // without a name, a repeated set name and a number in place of a set.
    put("actions", "import.json",
        R"({"actionSets": [{"name": "play", "digitalActions": ["left", "right", 3], "analogActions": ["stick"]},
 {"digitalActions": ["unnamed"]}, {"name": "play"}, 7]})");
    // Comes last, since menu belongs to the manager and is still exported above.
    manager->destroy();
}

// Chart files of the StepMania layout: a double chart, a single chart, CRLF lines, no comment.
void stepmaniaSeeds() {
    // Two tempos, so that readers also meet a change: 120 from beat 0 and 140 from beat 32.
    const std::string header =
        "#TITLE:Seed Song;\n#ARTIST:Seed;\n#OFFSET:-0.050;\n#BPMS:0.000=120.000,32.000=140.000;\n\n";
    // The caller has to pass rows as wide as the type asks for, eight columns for dance-double and
    // four for dance-single. A comma line parts two measures and the semicolon ends the notes.
    auto chart = [](const std::string& type, const std::string& rows) {
        return "//---------------" + type + " - ----------------\n#NOTES:\n     " + type +
               ":\n     :\n     Hard:\n"
               "     9:\n     0.1,0.2,0.3,0.4,0.5:\n" +
               rows;
    };
    put("stepmania", "double.sm",
        header + chart("dance-double", "00000000\n10000000\n,\n00010000\n00000001\n;\n"));
    put("stepmania", "single.sm", header + chart("dance-single", "0000\n1000\n,\n0001\n;\n"));
    std::string crlf;
    // Puts a carriage return before every line feed. The text built above holds none yet, so no
    // line ends up with two.
    for (char c : header + chart("dance-double", "00000000\n,\n;\n")) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    put("stepmania", "crlf.sm", crlf);
    // A file with its tags but no chart at all.
    put("stepmania", "header-only.sm", header);
}

// Replay files as the game writes them, one of an older version and one that is no object.
void replayfileSeeds() {
    Dynamic ana = Dynamic::record();
    ana.set("anaArray", Dynamic::array({Dynamic::record()}));
    Dynamic r = Dynamic::record();
    r.set("timestamp", "2026-01-02 03:04:05");
    r.set("noteSpeed", 2.2);
    r.set("replayGameVer", "1.2");
    // A list of notes, each itself a list: here a single note of four numbers.
    r.set("songNotes", Dynamic::array({Dynamic::array({Dynamic(1500), Dynamic(0), Dynamic(2), Dynamic(2)})}));
    r.set("sf", 10);
    r.set("ana", ana);
    r.set("isDownscroll", false);
    r.set("songDiff", 2);
    r.set("songName", "Night Market");
    r.set("songJudgements", Dynamic::array({Dynamic("sick")}));
    put("replayfile", "current.marroReplay", r.toJson());
    // The same record is changed and written again. This is fine because the first seed is already
    // text by now; the two files differ only in version and songDiff.
    r.set("replayGameVer", "1.1");
    r.set("songDiff", 7);
    put("replayfile", "outdated.marroReplay", r.toJson());
    // Valid JSON that is not a record, so it passes the parser and has to be dealt with by
    // whatever reads the members.
    put("replayfile", "array.marroReplay", "[1,2,3]");
}

// Charts as the chart editor writes them: a shipped song's title (so the scene is the song's
// own), notes of both sides with holds, a tempo change, a section without its length; and one
// of a title nobody ships.
void chartSeeds() {
    // Each note is a triple: time in milliseconds, lane, hold length. A steps value of 0 leaves
    // lengthInSteps out entirely instead of writing a zero.
    auto section = [](bool mustHit, std::initializer_list<std::array<double, 3>> notes, int steps) {
        Dynamic entries = Dynamic::array();
        for (const auto& n : notes)
            entries.push(Dynamic::array({Dynamic(n[0]), Dynamic(n[1]), Dynamic(n[2])}));
        Dynamic s = Dynamic::record();
        s.set("sectionNotes", entries);
        s.set("mustHitSection", mustHit);
        if (steps > 0) s.set("lengthInSteps", steps);
        s.set("typeOfSection", 0);
        return s;
    };
    // The name "song" appears at two levels: the outer record holds the whole chart under it, and
    // inside the chart it is the title.
    auto song = [](const std::string& title, double bpm, Dynamic sections) {
        Dynamic record = Dynamic::record();
        record.set("song", title);
        record.set("notes", sections);
        record.set("bpm", bpm);
        record.set("needsVoices", true);
        record.set("speed", 2.2);
        record.set("player1", "bf");
        record.set("player2", "dad");
        Dynamic file = Dynamic::record();
        file.set("song", record);
        return file.toJson();
    };
    // The times follow the tempo: four beats at 120 bpm last 2000 ms, so the second section's
    // notes start at 2100 and the third section's note lies at 4000. Lanes 5 and 7 lie beyond the
    // first four.
    Dynamic sections = Dynamic::array({section(true, {{0, 0, 0}, {500, 5, 0}, {1000, 2, 375}}, 16),
                                       section(false, {{2100, 1, 0}, {2300, 7, 250}}, 16)});
    // The section without a length, as steps is 0. The tempo change needs two members, the flag
    // and the new bpm.
    Dynamic changed = section(true, {{4000, 3, 0}}, 0);
    changed.set("changeBPM", true);
    changed.set("bpm", 180);
    sections.push(changed);
    put("chart", "night-market.json", song("Night Market", 120, sections));
    put("chart", "unknown-title.json",
        song("Nobody Ships This", 90, Dynamic::array({section(true, {{100, 4, 1000}}, 16)})));
}

// Save slots of the defaults and of the settings' other kinds and edges, as the store writes them.
void saveSeeds() {
    Dynamic defaults = Dynamic::record();
    // Switches that are off in this slot; the next loop writes those that are on.
    for (const char* key : {"downscroll", "dfjk", "songPosition", "fps", "changedHit", "botplay", "optimize"})
        defaults.set(key, false);
    for (const char* key : {"accuracyDisplay", "watermark", "ghost", "distractions", "flashing", "camzoom"})
        defaults.set(key, true);
    defaults.set("offset", 0);
    defaults.set("changedHitX", -1);
    defaults.set("changedHitY", -1);
    defaults.set("fpsCap", 120);
    defaults.set("scrollSpeed", 1);
    defaults.set("frames", 10);
    defaults.set("accuracyMod", 1);
    put("save", "defaults.sol", platform::SharedObject::encode(defaults));
    // Only some of the keys are present, so a reader also meets settings that are absent.
    Dynamic edges = Dynamic::record();
    edges.set("offset", -12.5);
    // Fractions where the defaults slot holds a whole number, here and in the offset above.
    edges.set("frames", 20.9);
    edges.set("fpsCap", 290);
    // The next double above 4, so a comparison with exactly 4 sees it as larger.
    edges.set("scrollSpeed", 4.000000000000001);
    // A string where the defaults slot has a number.
    edges.set("accuracyMod", "0");
    edges.set("changedHit", true);
    edges.set("upBind", "W");
    put("save", "edges.sol", platform::SharedObject::encode(edges));
}

// The smallest font the tests hold (a face of a few glyphs); fonts are not written by our code.
void fontSeeds() {
    // A relative path, so the seed is found only when the tool is started in the source folder.
    const fs::path from = "tests/data/font-any-text-draw-pointer-overflow.ttf";
    std::ifstream in(from, std::ios::binary);
    // A missing font is reported and skipped. The later seed functions still run, and main still
    // returns 0.
    if (!in) {
        std::fprintf(stderr, "make_fuzz_corpus: run from the source folder (no %s)\n", from.c_str());
        return;
    }
    // Stream buffer iterators copy every byte; formatted reading would skip those that look like
    // white space.
    put("font", "small.ttf",
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Layout documents printed by the layout document model: fonts, borders, lists, text and nesting.
void layoutSeeds() {
    using flixel::addons::ui::Xml;
    Xml data = Xml::create("data");
    Xml text = Xml::create("text");
    text.set("name", "title");
    text.set("font", "vcr");
    text.set("style", "bold");
    text.set("size", "16");
    // The colours come in several notations: 0x with six digits here, a leading # for the border,
    // and 0x with eight digits in the label's shadow below.
    text.set("color", "0xff3366");
    text.set("align", "right");
    text.set("border", "outline");
    text.set("border_color", "#000000");
    data.addChild(text);
    Xml button = Xml::create("button");
    button.set("id", "Play");
    // The target passes "pos" to U::pointify and "value" to U::xml_iArray, so both are filled
    // here. The value list mixes spacing and has a hexadecimal entry.
    button.set("pos", "(10, 20)");
    button.set("value", "1, 2,0x1F");
    Xml label = Xml::create("text");
    label.set("shadow", "0x80ff0000");
    label.set("outline_fast", "None");
    button.addChild(label);
    data.addChild(button);
    put("layout", "fonts-and-borders.xml", data.print());
    // Text before, between and after child elements, with an escaped ampersand, to check that
    // mixed content prints and parses back.
    put("layout", "text-between-tags.xml",
        "<data><group name=\"g\">caption<sprite src=\"ui/knob\"/>more &amp; less</group></data>");
    put("layout", "declaration.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<data>\n\t<box width=\"50%\"/>\n</data>");
    // Uses many features that refer to each other: a definition, a variable tested by load_if, a
    // group, and positions relative to another widget. The mode is named "a" because the target
    // calls setMode("a") after loading.
    put("layout", "whole-document.xml",
        "<data><definition name=\"d\" width=\"30\"/><default name=\"block\" height=\"12\"/>"
        "<variable name=\"v\" value=\"3\"/><group name=\"g\"/>"
        "<mode name=\"a\" is_default=\"1\"><hide name=\"*\"/><show name=\"b,c\"/></mode>"
        "<block name=\"b\" use_def=\"d\" group=\"g\" tags=\"x,y\"><anchor x=\"right\" x-flush=\"right\"/>"
        "<min_size width=\"40\"/></block>"
        "<load_if variable=\"v&gt;=2\" type=\"int\"><block name=\"c\" x=\"b.right+4pt\" "
        "width=\"stretch:b.left,right\" send_to=\"back\"/></load_if>"
        "<align axis=\"horizontal\" resize=\"true\" spacing=\"2\"><bounds left=\"0\" right=\"100\"/>"
        "<objects value=\"b,c\"/></align><change name=\"c\" height=\"50%\"/>"
        "<failure target=\"b\" property=\"w\" compare=\"&gt;\" value=\"10\"/></data>");
}

// Merge parts as mods hand them over: a chart member, atlas frames, list lines.
void modmergeSeeds() {
    put("modmerge", "chart.json", R"({"song":{"speed":2.5,"stage":"mall","notes":[]}})");
    // The first entry gives only a name and x, as a change to an existing frame would; the second
    // is complete.
    put("modmerge", "atlas.xml",
        R"(<TextureAtlas imagePath="b.png"><SubTexture name="idle0000" x="4"/><SubTexture name="new0000" x="8" y="0" width="4" height="4"/></TextureAtlas>)");
    // One text element has an id inside a group with an id, while the button has none to be
    // matched by.
    put("modmerge", "layout.xml",
        R"(<data><group id="g"><text id="t" x="1">new</text></group><button/></data>)");
    // Starts with a blank line and has another in the middle, so empty lines are part of the
    // input.
    put("modmerge", "list.txt", "\nExtra:bf:2\n\nMore:gf:3\n");
    // At the merge's bounds and just past them: nesting and many attributes on one element.
    auto nested = [](int depth) {
        // The depth counts the inner elements without the root: nested(2) gives the root with two
        // elements inside one another.
        std::string text = "<TextureAtlas>";
        for (int i = 0; i < depth; ++i) text += "<e id=\"" + std::to_string(i) + "\">";
        for (int i = 0; i < depth; ++i) text += "</e>";
        return text + "</TextureAtlas>";
    };
    // The depths come from the merger's own constant, so the two seeds stay on either side of the
    // limit if it changes.
    put("modmerge", "nested-at-limit.xml", nested(platform::ModOverlay::MAX_MERGE_DEPTH));
    put("modmerge", "nested-past-limit.xml", nested(platform::ModOverlay::MAX_MERGE_DEPTH + 1));
    std::string attributes = "<TextureAtlas";
    for (int i = 0; i < 2000; ++i) attributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    put("modmerge", "many-attributes.xml", attributes + "/>");
}

// Frames as the presence program sends them: opcode and length words, then the payload.
std::string frame(uint32_t opcode, const std::string& payload) {
    // Both words are written lowest byte first, whatever the machine's own order. Opcode 3 with
    // the 7-byte payload {"n":1} starts 03 00 00 00 07 00 00 00 and is 15 bytes long.
    std::string out;
    for (uint32_t v : {opcode, static_cast<uint32_t>(payload.size())})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out + payload;
}

void presenceSeeds() {
    const std::string ready = frame(1, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})");
    put("presence", "ready.bin", ready);
    // Three frames back to back, so the reader has to find each start from the length before it.
    put("presence", "ready-ping-error.bin",
        ready + frame(3, R"({"n":1})") +
            frame(1, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4002,"message":"bad"}})"));
    put("presence", "close.bin", frame(2, R"({"code":4000,"message":"Invalid Client ID"})"));
    // A payload of 70000 blanks followed by a well-formed frame, which shows how the reader goes
    // on after an oversized one.
    put("presence", "over-the-cap.bin", frame(1, std::string(70000, ' ')) + ready);
}

void gameserviceSeeds() {
    // The last line has no line break here, while the next seed ends with one.
    put("gameservice", "success.txt", "success:\"true\"\r\nmessage:\"ok\"");
    // The value itself contains a colon, so the line must be split at the right one: the target
    // rejects a key with a colon in it.
    put("gameservice", "image.txt", "success:\"true\"\r\nimage_url:\"https://example.invalid/t.png\"\r\n");
    // A line without a colon, lone carriage returns, a stray tab and quotes, an empty key, and a
    // line with two colons.
    put("gameservice", "odd.txt", "nocolon\r\t\"\r:\"\"\r\n\rk:v:w");
}

void modchartSeeds() {
    // start sets the global x that update reads later, so the script relies on its state lasting
    // between hooks.
    put("modchart", "hooks.lua",
        "function start(song) x = 1 end\nfunction update(dt) setActorX(x, 'dad') end\n"
        "function beatHit(b) if b % 4 == 0 then tweenCameraZoom(1.1, 0.2, 'done') end end\n");
    put("modchart", "tables.lua", "local t = {} for i = 1, 100 do t[i] = {i, tostring(i)} end return #t");
    // An error raised in the inner loop is caught by pcall, and the outer loop then enters it
    // again, so one raised error does not end the script.
    put("modchart", "loop.lua", "while true do pcall(function() while true do end end) end");
    // Asks for a gigabyte in a single library call, not in many small steps.
    put("modchart", "memory.lua", "local s = string.rep('x', 1e9)");
    // Names libraries and loaders a script might reach for, and passes load a string that starts
    // like LuaJIT bytecode instead of source.
    put("modchart", "sandbox.lua", "return io, os, debug, jit, ffi, require('../x'), load('\\27LJ')");
    put("modchart", "syntax.lua", "function (");
    // The sandbox's limits: C functions calling back into Lua, a backtracking pattern, a global
    // table whose metamethods raise when the host looks up a hook.
    put("modchart", "recursion-gsub.lua",
        "local function f(s) return (string.gsub('ab', '.', f)) end return pcall(f, 'x')");
    // Every level starts another coroutine inside the last one, so the depth is spread over many
    // Lua stacks instead of growing on one.
    put("modchart", "recursion-coroutine.lua",
        "local function f() return coroutine.resume(coroutine.create(f)) end return f()");
    // The subject has no b, so the thirty repeats try one way after another of sharing out the
    // letters before the match can fail.
    put("modchart", "pattern.lua", "return string.find(string.rep('a', 1e5), string.rep('a*', 30) .. 'b')");
    // Once this has run, reading any undefined global raises an error, even when the host merely
    // asks whether a hook exists.
    put("modchart", "globals-metatable.lua",
        "setmetatable(_G, {__index = function(t, k) error('no ' .. k) end})");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the seed functions, which all write below root. The default is relative
    // to the current folder.
    root = argc > 1 ? argv[1] : "tools/fuzz/corpus";
    jsonSeeds();
    storeSeeds();
    pngSeeds();
    oggSeeds();
    atlasSeeds();
    actionSeeds();
    stepmaniaSeeds();
    replayfileSeeds();
    chartSeeds();
    saveSeeds();
    fontSeeds();
    layoutSeeds();
    modmergeSeeds();
    presenceSeeds();
    gameserviceSeeds();
    modchartSeeds();
    std::printf("seeds written to %s\n", root.c_str());
    return 0;
}
