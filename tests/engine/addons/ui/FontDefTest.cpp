/*
 * Exercises the small objects that describe how UI text looks, from layout attributes to the text
 * they are applied to. Attributes are parsed into a border or font definition, which is then
 * applied to a text object whose fields are compared with exact values. Font lookups follow the
 * files that exist, so those tests first place a font under the names they need. The translation
 * test also needs a running game with a UI screen, because names and sizes are translated through
 * that screen. Its tongue is static state that must be cleared afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/ButtonLabelStyle.h"
#include "engine/addons/ui/CheckStyle.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/Rounding.h"
#include "engine/addons/ui/interfaces/ICursorPointable.h"
#include "engine/core/FlxG.h"
#include "engine/core/GameFixture.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "platform/Error.h"
#include "platform/text/TextField.h"
#include "tests/engine/addons/ui/UiContentFixture.h"

using flixel::FlxG;
using flixel::addons::ui::BorderDef;
using flixel::addons::ui::ButtonLabelStyle;
using flixel::addons::ui::CheckStyle;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIState;
using flixel::addons::ui::FontDef;
using flixel::addons::ui::Rounding;
using flixel::addons::ui::Xml;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using flixel::util::FlxColor;
using platform::TextFormatAlign;

namespace {

// Wraps the attributes, pasted in as written, in a single tag. An empty string gives a bare tag,
// which is how the tests reach the defaults.
Xml element(const std::string& attributes) {
    return Xml::parse("<text " + attributes + "/>", "test");
}

}  // namespace

// Each row pairs attributes with the style and colour they must give. A recognised border
// attribute decides the style and takes its colour from border_color, so border="outline" with
// shadow="0xff0000" keeps colour 0. Without it, shadow, outline and outline_fast name a style and
// carry its colour as their value: "true" means on with colour 0, while "none" or "false" lets
// another attribute decide. The last row shows that border_color is read even when the style ends
// up as NONE.
TEST(BorderDefTest, ReadFromLayoutAttributes) {
    struct Case {
        std::string attributes;
        FlxTextBorderStyle style;
        uint32_t color;
    };
    const Case cases[] = {
        {"", FlxTextBorderStyle::NONE, 0},
        {"border=\"Outline\"", FlxTextBorderStyle::NONE, 0},  // compared as written
        {"border=\"outline\" border_color=\"#00ff00\"", FlxTextBorderStyle::OUTLINE, 0xFF00FF00u},
        {"border=\"outline_fast\"", FlxTextBorderStyle::OUTLINE_FAST, 0},
        {"border=\"shadow\"", FlxTextBorderStyle::SHADOW, 0},
        {"border=\"outline\" shadow=\"0xff0000\"", FlxTextBorderStyle::OUTLINE, 0},
        {"shadow=\"0xFF0000\"", FlxTextBorderStyle::SHADOW, 0xFFFF0000u},
        {"shadow=\"none\" outline=\"0xff000000\"", FlxTextBorderStyle::OUTLINE, 0xFF000000u},
        {"shadow=\"true\"", FlxTextBorderStyle::SHADOW, 0},
        {"shadow=\"FALSE\" outline_fast=\"red\"", FlxTextBorderStyle::OUTLINE_FAST, 0xFFFF0000u},
        {"outline_fast=\"None\"", FlxTextBorderStyle::OUTLINE_FAST, 0},  // not lower-cased
        {"outline_fast=\"none\" border_color=\"blue\"", FlxTextBorderStyle::NONE, 0xFF0000FFu},
    };
    for (const Case& c : cases) {
        auto b = BorderDef::fromXML(element(c.attributes));
        EXPECT_EQ(b->style, c.style) << c.attributes;
        // The colour passes through a signed integer and then an unsigned one, so values with full
        // alpha, such as 0xFFFF0000, compare by their bits and not as negative numbers.
        EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(b->color)), c.color) << c.attributes;
    }
    // Read from a layout, a missing quality is 0, whereas a border built directly starts at 1, as
    // the next test shows.
    auto plain = BorderDef::fromXML(element(""));
    EXPECT_EQ(plain->size, 1);
    EXPECT_EQ(plain->quality, 0);
    auto sized = BorderDef::fromXML(element("border_size=\"2.5\" border_quality=\"x\""));
    EXPECT_EQ(sized->size, 2.5);
    // Text that is no number becomes NaN instead of raising. NaN is unequal even to itself, so it
    // has to be tested with isnan.
    EXPECT_TRUE(std::isnan(sized->quality));
    // Caught by hand because the message matters as well as the type. The failure line is reached
    // when nothing was thrown.
    try {
        BorderDef::fromXML(element("border=\"outline\" border_color=\"nope\""));
        ADD_FAILURE() << "a border colour that is no colour must raise";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "U.parseHex() unable to parse hex String nope");
    }
}

TEST(BorderDefTest, CloneAndApply) {
    BorderDef def(FlxTextBorderStyle::SHADOW, FlxColor(0xFF112233u));
    EXPECT_EQ(def.size, 1);
    EXPECT_EQ(def.quality, 1);
    // The clone must own its fields: changing its size and style leaves the original at 1 and
    // SHADOW, while the colour it took over shows up when it is applied below.
    auto copy = def.clone();
    copy->size = 4;
    copy->style = FlxTextBorderStyle::OUTLINE;
    EXPECT_EQ(def.size, 1);
    EXPECT_EQ(def.style, FlxTextBorderStyle::SHADOW);

    FlxText text(0, 0, 0, "x");
    // apply returns the very text it was given, so calls can be chained; comparing addresses
    // proves that no copy is made.
    EXPECT_EQ(&copy->apply(text), &text);
    EXPECT_EQ(text.borderStyle, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(text.borderColor, FlxColor(0xFF112233u));
    EXPECT_EQ(text.borderSize, 4);
    EXPECT_EQ(text.borderQuality, 1);
}

class FontDefTest : public UiContentFixture {};

// A definition made from a name alone has no file but does have a border object, so callers can
// read the border without a null check.
TEST_F(FontDefTest, ANewDefinitionAndItsSize) {
    FontDef def("face");
    EXPECT_EQ(def.extension, ".ttf");
    EXPECT_EQ(def.file, "");
    EXPECT_EQ(def.format, platform::TextFormat());
    ASSERT_TRUE(def.border);
    EXPECT_EQ(def.border->style, FlxTextBorderStyle::NONE);
    EXPECT_EQ(def.border->color, FlxColor(0u));
    EXPECT_EQ(def.border->size, 1);
    EXPECT_EQ(def.border->quality, 1);
    EXPECT_EQ(def.get_size(), 0);
    // The format keeps the fraction, while get_size cuts it off: 12.7 reads as 12, not 13. Setting
    // the size writes straight into the format.
    def.format.size = 12.7;
    EXPECT_EQ(def.get_size(), 12);
    EXPECT_EQ(def.set_size(9), 9);
    EXPECT_EQ(def.format.size, 9);
    // Just the start of the string is compared, which leaves the printed form of the format open.
    EXPECT_EQ(def.toString().rfind("{name:face,size:9,file:,extension:.ttf,format:", 0), 0u);
}

// With two extensions stacked, one is reported but both are stripped. The style letter is the last
// one before the extension, in lower case, and is empty when that letter names no style, as with
// the r of "vcr".
TEST_F(FontDefTest, ExtensionAndStyleLetters) {
    EXPECT_EQ(FontDef::getFontExtension("a.otf.ttf"), ".ttf");
    EXPECT_EQ(FontDef::getFontExtension("arial"), "");
    EXPECT_EQ(FontDef::stripFontExtensions("a.ttf.otf"), "a");
    EXPECT_EQ(FontDef::getFontStyle("fontZ.ttf"), "z");
    EXPECT_EQ(FontDef::getFontStyle("vcrb.otf"), "b");
    EXPECT_EQ(FontDef::getFontStyle("vcr.ttf"), "");
    EXPECT_EQ(FontDef::getFontStyle(""), "");

    // The definition's own style words, which differ from the path table.
    struct Case {
        std::string word;
        bool bold, italic;
        std::string file;
    };
    const Case cases[] = {{"Both", true, true, "assets/fonts/vcrz.ttf"},
                          {"all", true, true, "assets/fonts/vcrz.ttf"},
                          {"bold", true, false, "assets/fonts/vcrb.ttf"},
                          {"I", false, true, "assets/fonts/vcri.ttf"},
                          {"boldi", false, false, "assets/fonts/vcr.ttf"},
                          {"italic-bold", false, false, "assets/fonts/vcr.ttf"},
                          {"", false, false, "assets/fonts/vcr.ttf"}};
    // Every case starts from the bold file, so the old letter has to be removed before a new one
    // is added. For "I", vcrb.ttf loses its b and becomes vcri.ttf; an unknown word clears both
    // flags and leaves vcr.ttf.
    for (const Case& c : cases) {
        FontDef def("vcr", ".ttf", "assets/fonts/vcrb.ttf");
        def.setFontStyle(c.word);
        EXPECT_EQ(def.format.bold, c.bold) << c.word;
        EXPECT_EQ(def.format.italic, c.italic) << c.word;
        EXPECT_EQ(def.file, c.file) << c.word;
    }
    // A regular face whose name ends in a style letter reads as styled.
    FontDef pix("pix", ".ttf", "assets/fonts/pixi.ttf");
    // Neither flag is set, so the trailing i is taken for an italic mark and dropped, turning
    // pixi.ttf into pix.ttf.
    pix.fixFontName();
    EXPECT_EQ(pix.file, "assets/fonts/pix.ttf");
    FontDef empty("e");
    empty.format.bold = true;
    // With no file name to work on, the bold letter is still added and becomes the whole name,
    // without an extension.
    empty.fixFontName();
    EXPECT_EQ(empty.file, "b");
}

TEST_F(FontDefTest, FromStrFollowsFontFiles) {
    putShipped("fonts/vcr.ttf", "fonts/vcr.ttf");
    // The same font under a second name makes a bold variant exist; which files are present is
    // what fromStr goes by.
    putShipped("fonts/vcr.ttf", "fonts/vcrb.ttf");
    FontDef plain("");
    plain.fromStr("assets/fonts/vcr.ttf");
    // The regular face is named by its path without the extension, while the bold one below keeps
    // its full file name as its name and sets the bold flag.
    EXPECT_EQ(plain.name, "assets/fonts/vcr");
    EXPECT_EQ(plain.file, "assets/fonts/vcr.ttf");
    EXPECT_EQ(plain.format.bold, false);
    EXPECT_EQ(plain.format.italic, false);
    FontDef bold("");
    bold.fromStr("assets/fonts/vcrb.ttf");
    EXPECT_EQ(bold.name, "assets/fonts/vcrb.ttf");
    EXPECT_EQ(bold.file, "assets/fonts/vcrb.ttf");
    EXPECT_EQ(bold.format.bold, true);
    EXPECT_EQ(bold.extension, ".ttf");
    FontDef deep("start");
    deep.fromStr("assets/fonts/vcr.ttf", 4);  // past the depth limit: nothing changes
    EXPECT_EQ(deep.name, "start");
}

TEST_F(FontDefTest, ReadFromLayoutAndApplied) {
    putShipped("fonts/vcr.ttf", "fonts/vcr.ttf");
    // Covers the whole route from attributes to definition. The short name is resolved to a font
    // path, "Right" is accepted despite its capital, and a six-digit colour gains full alpha:
    // ff3366 becomes 0xFFFF3366.
    auto def =
        FontDef::fromXML(element("font=\"vcr\" size=\"16\" color=\"0xff3366\" align=\"Right\" "
                                 "border=\"outline\" border_color=\"#0000ff\""));
    EXPECT_EQ(def->name, "vcr");
    EXPECT_EQ(def->file, "assets/fonts/vcr.ttf");
    EXPECT_EQ(def->get_size(), 16);
    EXPECT_EQ(def->format.color, 0xFFFF3366u);
    EXPECT_EQ(def->format.align, TextFormatAlign::RIGHT);
    EXPECT_EQ(def->border->style, FlxTextBorderStyle::OUTLINE);

    auto boldi = FontDef::fromXML(element("font=\"vcr\" style=\"boldi\""));
    EXPECT_EQ(boldi->file, "assets/fonts/vcr.ttf");  // the path's "z" is dropped with both flags
    // Size 8 and opaque white are what a layout gets when it names neither. An unknown alignment
    // falls back to LEFT, but an unreadable colour raises.
    EXPECT_EQ(boldi->get_size(), 8);
    EXPECT_EQ(boldi->format.color, 0xFFFFFFFFu);
    EXPECT_EQ(FontDef::fromXML(element("align=\"middle\""))->format.align, TextFormatAlign::LEFT);
    EXPECT_THROW(FontDef::fromXML(element("color=\"bad\"")), platform::Error);

    FlxText text(0, 0, 100, "Hi");
    // A border size unlike the default is set first, so the check below can tell a reset from a
    // value that was never touched.
    text.set_borderSize(3);
    // The two arguments are separate targets; a null first one is skipped and the text object
    // alone is styled.
    def->apply(nullptr, &text);
    EXPECT_EQ(text.get_size(), 16);
    EXPECT_EQ(text.get_alignment(), "right");
    EXPECT_EQ(text.color, FlxColor(0xFFFF3366u));
    EXPECT_EQ(text.borderStyle, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(text.borderColor, FlxColor(0xFF0000FFu));
    EXPECT_EQ(text.borderSize, 1);  // the format resets it; the border's size is not applied
    // The text reports the font's internal name and not its path, so the expected value is looked
    // up from the loaded font.
    EXPECT_EQ(text.get_font(), platform::Font::get("assets/fonts/vcr.ttf")->fontName);

    // Without a font the text keeps its default face.
    FlxText other(0, 0, 100, "Hi");
    // The default face is read before applying, which keeps the test independent of which font
    // that is.
    const std::string defaultFont = other.get_font();
    FontDef::fromXML(element("size=\"12\""))->applyFlx(other);
    EXPECT_EQ(other.get_font(), defaultFont);
    EXPECT_EQ(other.get_size(), 12);

    platform::TextField field;
    field.set_text("abc");
    def->applyTxt(field);
    EXPECT_EQ(field.getTextFormat().size, 16);
}

TEST_F(FontDefTest, CopiesAreDeepAndReadBack) {
    auto def = std::make_shared<FontDef>("face", ".otf", "f.otf");
    def->format.size = 20;
    def->format.letterSpacing = 2;
    def->border->size = 3;
    // The border sits behind a pointer, so copying the definition field by field would leave both
    // sharing one border. Writing 5 to the copy's border and still reading 3 from the original
    // proves that it was cloned too.
    auto copy = def->clone();
    EXPECT_EQ(copy->name, "face");
    EXPECT_EQ(copy->extension, ".otf");
    EXPECT_EQ(copy->file, "f.otf");
    EXPECT_EQ(copy->get_size(), 20);
    EXPECT_EQ(copy->format.letterSpacing, 2);
    copy->border->size = 5;
    copy->format.size = 30;
    EXPECT_EQ(def->border->size, 3);
    EXPECT_EQ(def->get_size(), 20);

    FlxText text(0, 0, 0, "x", 14);
    text.setBorderStyle(FlxTextBorderStyle::SHADOW, FlxColor(0xFF00FF00u), 2, 0.5);
    // The reverse of apply: a definition is built from the text's current size and border. The
    // values differ from the defaults so that a field left unread would show.
    auto read = FontDef::copyFromFlxText(text);
    EXPECT_EQ(read->get_size(), 14);
    EXPECT_EQ(read->border->style, FlxTextBorderStyle::SHADOW);
    EXPECT_EQ(read->border->color, FlxColor(0xFF00FF00u));
    EXPECT_EQ(read->border->size, 2);
    EXPECT_EQ(read->border->quality, 0.5);
}

// An absent setting means "leave the text as it is". The text therefore starts with its own
// colour, border and size, and a style holding just an alignment must leave those three untouched.
TEST(LabelStyles, ApplyOnlyWhatIsSet) {
    FlxText text(0, 0, 100, "label", 10);
    text.set_color(FlxColor(0xFF445566u));
    text.setBorderStyle(FlxTextBorderStyle::SHADOW, FlxColor(0xFF010203u));
    ButtonLabelStyle alignOnly(nullptr, std::string("right"));
    alignOnly.apply(text);
    EXPECT_EQ(text.get_alignment(), "right");
    EXPECT_EQ(text.color, FlxColor(0xFF445566u));
    EXPECT_EQ(text.borderStyle, FlxTextBorderStyle::SHADOW);
    EXPECT_EQ(text.get_size(), 10);

    // The colour is tested for presence and not for being non-zero; otherwise a label could never
    // be made black.
    ButtonLabelStyle black(nullptr, std::nullopt, FlxColor(0u),
                           std::make_shared<BorderDef>(FlxTextBorderStyle::OUTLINE, FlxColor(0xFFFFFFFFu)));
    black.apply(text);
    // Alpha is masked off, so the check covers just the red, green and blue parts.
    EXPECT_EQ(static_cast<uint32_t>(text.color) & 0xFFFFFFu, 0u);  // 0 counts as set
    EXPECT_EQ(text.borderStyle, FlxTextBorderStyle::OUTLINE);
    ButtonLabelStyle().apply(text);  // nothing set: nothing changes
    EXPECT_EQ(text.borderStyle, FlxTextBorderStyle::OUTLINE);

    // The check colour comes first, then the label style's arguments in their order.
    auto font = std::make_shared<FontDef>("f");
    // The check colour and the label colour are both optional colours, so 0 and 7 are used to
    // expose a mix-up between them. The border argument is left out and stays null.
    CheckStyle check(FlxColor(0u), font, std::string("left"), FlxColor(7));
    EXPECT_EQ(check.checkColor, FlxColor(0u));
    EXPECT_EQ(check.font, font);
    EXPECT_EQ(check.align, "left");
    EXPECT_EQ(check.color, FlxColor(7));
    EXPECT_EQ(check.border, nullptr);
    EXPECT_FALSE(CheckStyle().checkColor);
}

TEST(LabelStyles, RoundingValuesAndTheCursorMarker) {
    const std::pair<Rounding, const char*> values[] = {{Rounding::Floor, "Rounding.Floor"},
                                                       {Rounding::Ceil, "Rounding.Ceil"},
                                                       {Rounding::Round, "Rounding.Round"},
                                                       {Rounding::None, "Rounding.None"}};
    // The enum values must run from 0 to 3 in this order, and each prints with its type name in
    // front.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<int>(values[i].first), i);
        EXPECT_EQ(toString(values[i].first), values[i].second);
    }
    // What the cursor marker does, the cursor's test shows (CursorTest.CollectsThePointable...):
    // the cursor collects the widgets that carry it. The buttons and the check box carry it, a
    // plain sprite and a radio group do not.
    using flixel::addons::ui::interfaces::ICursorPointable;
    // These hold at compile time, so changing the base classes breaks the build before a test can
    // run.
    static_assert(std::is_base_of_v<ICursorPointable, flixel::addons::ui::FlxUIButton>);
    static_assert(std::is_base_of_v<ICursorPointable, flixel::addons::ui::FlxUISpriteButton>);
    static_assert(std::is_base_of_v<ICursorPointable, flixel::addons::ui::FlxUICheckBox>);
    static_assert(!std::is_base_of_v<ICursorPointable, flixel::addons::ui::FlxUISprite>);
    static_assert(!std::is_base_of_v<ICursorPointable, flixel::addons::ui::FlxUIRadioGroup>);
}

namespace {

struct Tongue : flixel::addons::ui::interfaces::IFireTongue {
    std::string get(const std::string& flag, const std::string&, bool) override { return flag; }
    std::string getFont(const std::string& name) override { return name == "title" ? "vcr" : name; }
    int32_t getFontSize(const std::string&, int32_t size) override { return size * 2; }
    std::string get_locale() const override { return "xx"; }
};

struct Screen : FlxUIState {};

}  // namespace

class FontThroughTongueTest : public UiContentFixture {
protected:
    // The tongue is static and would go on translating fonts in later tests, so it is dropped
    // along with the transition defaults before the base class cleans up.
    void TearDown() override {
        FlxUIState::static_tongue = nullptr;
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        UiContentFixture::TearDown();
    }
    // Being a member, this outlives TearDown, so the game still exists while the static state is
    // reset.
    GameFixture fixture_;
};

TEST_F(FontThroughTongueTest, FontNamesAndSizesPassThroughTheInnermostScreen) {
    putShipped("fonts/vcr.ttf", "fonts/vcr.ttf");
    // No UI screen: names and sizes pass unchanged.
    EXPECT_EQ(FlxUI::font("title"), "assets/fonts/title.ttf");
    // Checked before the game starts, since the same calls give different answers once a screen
    // with a tongue is active.
    EXPECT_EQ(FlxUI::fontSize("x", 8), 8);

    // Settings left behind by another test must not carry over into the state switch below.
    flixel::addons::transition::FlxTransitionableState::resetDefaults();
    FlxUIState::static_tongue = std::make_shared<Tongue>();
    fixture_.start();
    FlxG::switchState(std::make_shared<Screen>());
    // A requested switch is carried out while frames run, so the lookups have to wait until the
    // new screen is active.
    fixture_.frame(17);
    EXPECT_EQ(FlxUI::font("title"), "assets/fonts/vcr.ttf");
    // fontStr gives a path without an extension and marks bold italic with a z, even though no
    // such file was placed. A name that is already a path is not prefixed again.
    EXPECT_EQ(FlxUI::fontStr("title", "italic-bold"), "assets/fonts/vcrz");
    EXPECT_EQ(FlxUI::fontStr("assets/fonts/vcr"), "assets/fonts/vcr");
    EXPECT_EQ(FlxUI::fontSize("x", 8), 16);
    // Layout reading goes through the same translation: "title" resolves to the vcr file and size
    // 10 becomes 20.
    auto def = FontDef::fromXML(element("font=\"title\" size=\"10\""));
    EXPECT_EQ(def->file, "assets/fonts/vcr.ttf");
    EXPECT_EQ(def->get_size(), 20);
}

// Builds the styles through the registry, as code that knows them just by name would, and then
// checks the real C++ object underneath.
TEST(LabelStyles, ReachableByName) {
    using flixel::reflect::ObjectRef;
    using flixel::reflect::Registry;
    const auto* cls = Registry::findClass("flixel.addons.ui.CheckStyle");
    ASSERT_TRUE(cls);
    // Arguments follow the constructor's order, and a null one leaves its field unset. The check
    // colour 0 must come back as a number, while the omitted colour reads as null.
    ObjectRef style = cls->create({platform::Dynamic(0), platform::Dynamic(), platform::Dynamic("left")});
    ASSERT_TRUE(style.as<CheckStyle>());
    EXPECT_EQ(style.get("checkColor").toNumber(), 0);
    EXPECT_EQ(style.get("align").dynamic().asString(), "left");
    EXPECT_TRUE(style.get("color").isNull());
    EXPECT_TRUE(style.get("font").isNull());
    // A plain number written by name has to arrive as a colour in the typed field.
    style.set("color", 0x112233);
    EXPECT_EQ(style.as<CheckStyle>()->color, FlxColor(0x112233));

    ObjectRef border = Registry::findClass("flixel.addons.ui.BorderDef")
                           ->create({platform::Dynamic(2), platform::Dynamic(5)});
    // The border is handed over as a reflected object and must end up in the typed pointer; the
    // style number 2 it was created with reads back as OUTLINE.
    style.set("border", border);
    EXPECT_EQ(style.as<CheckStyle>()->border->style, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.ui.FontFixer")
                  .call("fix", {platform::Dynamic("x")})
                  .dynamic()
                  .asString(),
              "x");
    // The fixer is called through its class and keeps static state, so it is reset before other
    // tests run.
    flixel::addons::ui::FontFixer::reset();
}
