/*
 * Checks the document and path helpers of U together with FontFixer: reading XML and JSON by id,
 * editing and printing elements, writing files, building asset paths and finding fonts. The tests
 * put files into the fixture's content folder and then ask for them by short ids, so they cover
 * both the path rules and the parsing. Missing documents give an empty result, while malformed
 * ones raise an error that names the file. FontFixer keeps a static map from font names to files,
 * which the font tests fill through U::font, through add, or directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/addons/ui/FontFixer.h"
#include "engine/addons/ui/U.h"
#include "platform/Error.h"
#include "platform/text/Font.h"
#include "qvg/SourceRoot.h"
#include "tests/engine/addons/ui/UiContentFixture.h"

using flixel::addons::ui::FontFixer;
using flixel::addons::ui::U;
using flixel::addons::ui::Xml;

namespace {

// Gives nothing when no error is raised. Searching that for a file name finds no match, so the
// checks below also fail if a call wrongly succeeds.
std::string raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

class UDocumentsTest : public UiContentFixture {};

TEST_F(UDocumentsTest, LayoutDocumentsByIdFolderAndRawPath) {
    // The declaration and the comment come before the root; the reader must skip both and return
    // the data element.
    put("xml/ui_main.xml", "<?xml version=\"1.0\"?><!-- top --><data id=\"main\"/>");
    put("xml/b/a.xml", "<data id=\"nested\"/>");
    put("data/x.txt", "<x id=\"raw\"/>");
    put("xml/empty.xml", "<!-- nothing but a comment -->");
    put("secret.xml", "<data id=\"outside\"/>");

    EXPECT_EQ(U::xml("ui_main").get("id"), "main");
    // The raw prefix works in either case here. The rest is a path from the content root, and the
    // second argument gives the extension.
    EXPECT_EQ(U::xml("RAW:data/x", "txt").get("id"), "raw");
    EXPECT_EQ(U::xml("raw:data/x", "txt").get("id"), "raw");
    EXPECT_EQ(U::getXML("a", "b").get("id"), "nested");
    EXPECT_EQ(U::getXML("ui_main").get("id"), "main");
    EXPECT_FALSE(U::xml("nothing_here"));
    // The file exists only in folder b, and without the folder it is not searched for.
    EXPECT_FALSE(U::getXML("a"));
    // A document without any element counts as no document and does not raise an error.
    EXPECT_FALSE(U::xml("empty"));
    // A raw id goes through the content store: nothing outside it, nothing by "..".
    EXPECT_FALSE(U::xml("raw:../assets/secret"));
    EXPECT_FALSE(U::xml("raw:" + (base / "assets" / "secret").string()));
    // The same file opens by its plain path, so the two refusals above come from the form of the
    // path and not from a missing file.
    EXPECT_TRUE(U::xml("raw:secret"));
}

TEST_F(UDocumentsTest, MalformedDocumentsNameTheirFile) {
    put("xml/broken.xml", "<data><button></data>");
    put("json/broken.json", "{\"a\": [1, 2");
    // Correctly closed, but 600 arrays deep, which is more nesting than the parser accepts.
    put("json/deep.json", std::string(600, '[') + std::string(600, ']'));
    put("json/empty.json", "");
    put("json/cfg.json", "{\"size\": 3, \"name\": \"x\"}");

    EXPECT_NE(raised([] { U::xml("broken"); }).find("assets/xml/broken.xml"), std::string::npos);
    EXPECT_NE(raised([] { U::json("broken"); }).find("assets/json/broken.json"), std::string::npos);
    EXPECT_NE(raised([] { U::json("deep"); }).find("assets/json/deep.json"), std::string::npos);
    // An empty file gives null just as a missing one does; only broken content raises an error.
    EXPECT_TRUE(U::json("empty").isNull());
    EXPECT_TRUE(U::json("missing").isNull());
    platform::Dynamic cfg = U::json("cfg");
    ASSERT_TRUE(cfg.isRecord());
    EXPECT_EQ(cfg.get("size").asInt(), 3);

    const auto file = base / "truncated.xml";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(file) << "<data><a x=\"1\"";
    EXPECT_NE(raised([&] { U::readXml(file.string()); }).find(file.string()), std::string::npos);
    EXPECT_FALSE(U::readXml((base / "none.xml").string()));
    // A folder is treated like a missing file.
    EXPECT_FALSE(U::readXml(base.string()));
}

TEST_F(UDocumentsTest, CopiesAreDetachedAndUnparentingKeepsTheElement) {
    Xml doc = Xml::parse("<root><a k=\"1\"><b/></a><c/></root>", "test");
    Xml a = doc.firstElement("a");

    // The copy has no parent and its own attributes, so the change to k below must not reach the
    // original.
    Xml copy = U::copyXml(a);
    EXPECT_FALSE(copy.parent());
    EXPECT_EQ(copy.print(), "<a k=\"1\"><b/></a>");
    copy.set("k", "2");
    EXPECT_EQ(a.get("k"), "1");

    // Unlike copyXml, this takes the element itself out of its parent: the result equals the
    // original, and the document no longer prints it.
    Xml same = U::unparentXML(a);
    EXPECT_EQ(same, a);
    EXPECT_FALSE(a.parent());
    EXPECT_EQ(doc.print(), "<root><c/></root>");
    EXPECT_EQ(a.firstElement("b").parent(), a);  // still whole and usable
    // Without a parent there is nothing to detach, and the element is simply returned.
    EXPECT_EQ(U::unparentXML(a), a);

    Xml c = doc.firstElement("c");
    // The element still belongs to this document, so it is put back itself and not as a copy;
    // index 0 places it before c.
    EXPECT_EQ(doc.insertChild(a, 0), a);
    EXPECT_EQ(doc.print(), "<root><a k=\"1\"><b/></a><c/></root>");
    EXPECT_TRUE(doc.removeChild(c));
    // The second call finds no such child and reports that by returning false.
    EXPECT_FALSE(doc.removeChild(c));
    EXPECT_EQ(doc.print(), "<root><a k=\"1\"><b/></a></root>");
    // An element of another document is copied in.
    Xml other = Xml::create("z");
    Xml added = doc.addChild(other);
    EXPECT_NE(added, other);
    EXPECT_EQ(doc.print(), "<root><a k=\"1\"><b/></a><z/></root>");
    EXPECT_FALSE(a.insertChild(doc, 0));  // never into its own child
}

TEST_F(UDocumentsTest, FormatPutsEachTagAndTextOnItsOwnLine) {
    struct Case {
        std::string xml, formatted;
    };
    // One tab for each level. Text gets its own line, a comment is left out, and in text the
    // less-than sign is escaped again, while the greater-than sign in an attribute is written as
    // it is.
    const Case cases[] = {
        {"<a><b/><c><d/></c></a>", "<a>\n\t<b/>\n\t<c>\n\t\t<d/>\n\t</c>\n</a>\n"},
        {"<a>hello</a>", "<a>\n\thello\n</a>\n"},
        {"<a><b>one</b>two<!--note--></a>", "<a>\n\t<b>\n\t\tone\n\t</b>\n\ttwo\n</a>\n"},
        {"<a t=\"x&gt;y\">1 &lt; 2</a>", "<a t=\"x>y\">\n\t1 &lt; 2\n</a>\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(U::formatXml(Xml::parse(c.xml, "test")), c.formatted) << c.xml;
}

TEST_F(UDocumentsTest, WritingReplacesTheOldFileOnlyWhenTheWriteWorks) {
    Xml doc = Xml::parse("<a><b/></a>", "test");
    const auto file = base / "out.xml";
    // By default the output starts with an XML declaration and is wrapped in a data element; the
    // call with both flags off writes the bare element.
    U::writeXml(doc, file.string());
    EXPECT_EQ(read(file), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<data>\n<a><b/></a></data>");
    U::writeXml(doc, file.string(), false, false);
    EXPECT_EQ(read(file), "<a><b/></a>");
    // Read back, the root is the a element itself, so its first child is b.
    EXPECT_EQ(U::readXml(file.string()).firstElement().nodeName(), "b");

    // The temporary name is taken by a folder: the write fails, says where, and the old file stays.
    std::filesystem::create_directories(base / "out.xml.tmp");
    const std::string error = raised([&] { U::writeXml(Xml::parse("<new/>", "test"), file.string()); });
    EXPECT_NE(error.find(file.string()), std::string::npos);
    // The new content goes to the temporary name first, so a failure there has not touched the
    // finished file.
    EXPECT_EQ(read(file), "<a><b/></a>");
}

TEST_F(UDocumentsTest, AssetPathRules) {
    struct Case {
        std::string got, expected;
    };
    // Image names are lowercased, get underscores for hyphens, and receive .png only without an
    // extension of their own; a RAW: path skips the folder and the renaming. For sounds only the
    // upper-case prefix counts. Font styles become a suffix: b for bold, i for italic, z for both,
    // and none for regular.
    const Case cases[] = {
        {U::gfx("Button"), "assets/gfx/button.png"},
        {U::gfx("button.png"), "assets/gfx/button.png"},
        {U::gfx("photo.jpg"), "assets/gfx/photo.jpg"},
        {U::gfx("icon", "ui", "small"), "assets/gfx/ui/small/icon.png"},
        {U::gfx("icon", "", "small"), "assets/gfx/icon.png"},
        {U::gfx("my-icon"), "assets/gfx/my_icon.png"},
        {U::gfx("RAW:img/my-icon"), "img/my-icon.png"},
        {U::get_gfx("assets/gfx/x"), "assets/gfx/x.png"},
        {U::get_gfx("sheet.stitch.txt"), "assets/gfx/sheet.stitch.txt"},
        {U::sfx("click"), "assets/sfx/click.ogg"},
        {U::sfx("RAW:snd/click"), "snd/click.ogg"},
        {U::sfx("raw:snd/click"), "assets/sfx/raw:snd/click.ogg"},
        {U::fontStr("vera", "Bold"), "assets/fonts/verab"},
        {U::fontStr("vera", "italic-bold"), "assets/fonts/veraz"},
        {U::fontStr("vera", "regular"), "assets/fonts/vera"},
        {U::fontStr("assets/fonts/vera", "i"), "assets/fonts/verai"},
        {U::_font("vera", "ibold"), "assets/fonts/veraz"},
        {U::fixSlash("a\\b\\c"), "a/b/c"},
        {U::fixSlash("a/b"), "a/b"},
        {U::slash, "/"},
        {U::endline, "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(UDocumentsTest, FontsFallBackToOtfAndRegisterTheirFamily) {
    // The shipped font is stored under another name, with no .ttf beside it, so the lookup for
    // vera in italic has to fall back to .otf.
    putShipped("fonts/pixel.otf", "fonts/verai.otf");
    putShipped("fonts/vcr.ttf", "fonts/vcr.ttf");
    put("fonts/fake.ttf", "not a font");

    EXPECT_EQ(U::font("vera", "i"), "assets/fonts/verai.otf");
    EXPECT_EQ(U::font("vcr"), "assets/fonts/vcr.ttf");
    EXPECT_EQ(U::font("nothing"), "assets/fonts/nothing.ttf");  // no such font either way
    // An extension that is asked for is used as given, although only vcr.ttf exists here.
    EXPECT_EQ(U::font("vcr", "", ".otf"), "assets/fonts/vcr.otf");

    // The map learnt the families of the fonts it loaded.
    const std::string family = platform::Font::get("assets/fonts/vcr.ttf")->fontName;
    // Loading through U::font above has stored the family name, so it now leads back to the file.
    EXPECT_EQ(FontFixer::fix(family), "assets/fonts/vcr.ttf");
    EXPECT_EQ(FontFixer::fix("assets/fonts/vcr.ttf"), "assets/fonts/vcr.ttf");
    // The path is returned even though the file cannot be loaded, so the result does not tell
    // whether the name was stored.
    EXPECT_EQ(FontFixer::add("assets/fonts/fake.ttf", "Fake"), "assets/fonts/fake.ttf");
    EXPECT_EQ(FontFixer::fix("Fake"), "Fake");  // not a font: nothing stored
}

TEST_F(UDocumentsTest, FontFixerKeepsTheFirstFileOfAName) {
    putShipped("fonts/vcr.ttf", "fonts/vcr.ttf");
    putShipped("fonts/pixel.otf", "fonts/pixel.otf");
    EXPECT_EQ(FontFixer::add("assets/fonts/vcr.ttf", "Mono"), "assets/fonts/vcr.ttf");
    EXPECT_EQ(FontFixer::fix("Mono"), "assets/fonts/vcr.ttf");
    // The name is taken, so the file already stored for it is returned and the new one is ignored.
    EXPECT_EQ(FontFixer::add("assets/fonts/pixel.otf", "Mono"), "assets/fonts/vcr.ttf");
    EXPECT_FALSE(platform::Font::get("assets/fonts/pixel.otf"));  // not even loaded
    // Only ".ttf" marks a file: an ".otf" name is looked up, a ".ttf" one never is.
    FontFixer::name2File->emplace("x.ttf", "other.ttf");
    FontFixer::name2File->emplace("y.otf", "other.otf");
    EXPECT_EQ(FontFixer::fix("x.ttf"), "x.ttf");
    EXPECT_EQ(FontFixer::fix("y.otf"), "other.otf");
    EXPECT_EQ(FontFixer::fix("unknown"), "unknown");
}

// The game's two fonts as shipped.
TEST(UShippedFonts, VcrIsTtfAndPixelIsOtf) {
    // This test has no fixture, so it points the content root at the real assets folder itself.
    platform::ContentPaths::setRoot(std::filesystem::path(QVG_SOURCE_ROOT) / "assets");
    EXPECT_EQ(U::font("vcr"), "assets/fonts/vcr.ttf");
    EXPECT_EQ(U::font("pixel"), "assets/fonts/pixel.otf");
    // The content root, loaded fonts and learnt names outlive a test, so they are cleared here for
    // the tests that follow.
    platform::ContentPaths::reset();
    platform::Font::reset();
    FontFixer::reset();
}
