// Loaders of the editing widgets: input texts, numeric steppers and radio groups.

#include "engine/addons/ui/CheckStyle.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUICheckArt.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/U.h"
#include "engine/text/FlxTextAlign.h"
#include "platform/Error.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidgetPtr;

// Turns XML elements into text fields, numeric steppers and radio groups. Each loader reads its
// attributes with defaults, builds the widget at 0, 0 and then applies what depends on the
// finished widget, such as borders, sizes and label offsets. A stepper gets its optional text and
// buttons from _loadThing, so those children are written like ordinary elements. A radio group
// shares loadCheckArt and formatButtonText with the check box loader, so both follow the same
// rules for pictures and label format.
std::shared_ptr<FlxUIInputText> FlxUI::_loadInputText(const Xml& data) {
    const std::string text = getText(U::xml_str(data, "text"), U::xml_str(data, "context", true, "ui"), true,
                                     U::xml_str(data, "code", true));
    const int32_t w = platform::toInt32(_loadWidth(data, 100));
    // -1 means that no height is given, and the field then keeps the height its text format leads
    // to.
    const int32_t h = platform::toInt32(_loadHeight(data, -1));
    const std::optional<std::string> font = _loadFontFace(data);
    std::optional<std::string> align;
    if (std::string a = U::xml_str(data, "align"); !a.empty()) align = a;
    const int32_t size = platform::toInt32(_loadHeight(data, 8, "size"));
    const util::FlxColor color_ = _loadColor(data);
    BorderDefPtr border = _loadBorder(data);
    // A color that can't be read falls back to 0, fully transparent, just like a missing
    // attribute.
    const util::FlxColor background =
        util::FlxColor::fromString(U::xml_str(data, "background", true, "0x00000000"))
            .value_or(util::FlxColor(0u));
    const bool password = U::xml_bool(data, "password_mode");

    auto field = std::make_shared<FlxUIInputText>(0, 0, w, text, size, color_, background);
    field->set_passwordMode(password);

    // An unknown word leaves the case unchanged without any message. Only the single letters "u"
    // and "l" stop the loading with an error.
    const std::string caseWord = U::xml_str(data, "force_case", true);
    int32_t forceCase = FlxInputText::ALL_CASES;
    if (caseWord == "upper" || caseWord == "upper_case" || caseWord == "uppercase")
        forceCase = FlxInputText::UPPER_CASE;
    else if (caseWord == "lower" || caseWord == "lower_case" || caseWord == "lowercase")
        forceCase = FlxInputText::LOWER_CASE;
    else if (caseWord == "u" || caseWord == "l")
        throw platform::Error(
            "FlxUI._loadInputText(): 1 letter values have been deprecated (force_case attribute).");

    std::string filterWord = U::xml_str(data, "filter", true);
    // Dropping underscores lets one spelling in the tests cover both forms: "only_alpha" becomes
    // "onlyalpha". The words of force_case are not reduced like this, so its tests list both.
    std::erase(filterWord, '_');
    int32_t filter = FlxInputText::NO_FILTER;
    if (filterWord == "alpha" || filterWord == "onlyalpha")
        filter = FlxInputText::ONLY_ALPHA;
    else if (filterWord == "num" || filterWord == "numeric" || filterWord == "onlynumeric")
        filter = FlxInputText::ONLY_NUMERIC;
    else if (filterWord == "alphanum" || filterWord == "alphanumeric" || filterWord == "onlyalphanumeric")
        filter = FlxInputText::ONLY_ALPHANUMERIC;
    else if (filterWord == "a" || filterWord == "an" || filterWord == "n")
        throw platform::Error(
            "FlxUI._loadInputText(): 1 letter values have been deprecated (filter attribute).");

    // The format carries no border, so the border is applied after it. The forced redraw then
    // brings the field up to date before its height is compared below.
    field->setFormat(font, size, color_, align, text::FlxTextBorderStyle::NONE);
    field->set_forceCase(forceCase);
    field->set_filterMode(filter);
    border->apply(*field);
    field->drawFrame(true);
    if (data.hasElement("param")) field->set_params(getParams(data));
    // Done last, since the font and border influence the height. Only a positive height that
    // differs from the current one causes a resize, and the width is kept.
    if (h > 0 && field->get_height() != h) field->resize(field->get_width(), h);
    return field;
}

std::shared_ptr<FlxUINumericStepper> FlxUI::_loadNumericStepper(const Xml& data, bool setCallback) {
    const double step = U::xml_f(data, "step", 1);
    const double value = U::xml_f(data, "value", 0);
    const double min = U::xml_f(data, "min", 0);
    const double max = U::xml_f(data, "max", 10);
    const int32_t decimals = U::xml_i(data, "decimals", 0);
    const bool percent = U::xml_bool(data, "percent");
    // "stack" takes precedence and "stacking" is read only when it is empty. Words other than the
    // three vertical ones give a horizontal stepper.
    std::string stackWord = U::xml_str(data, "stack", true);
    if (stackWord.empty()) stackWord = U::xml_str(data, "stacking", true);
    const int32_t stack = (stackWord == "v" || stackWord == "vert" || stackWord == "vertical")
                              ? FlxUINumericStepper::STACK_VERTICAL
                              : FlxUINumericStepper::STACK_HORIZONTAL;

    IFlxUIWidgetPtr field;
    if (Xml child = data.firstElement("text")) {
        IFlxUIWidgetPtr made = _loadThing("text", child);
        // A child that was built but isn't a text is dropped, and the stepper receives null as if
        // there were no child.
        if (std::dynamic_pointer_cast<text::FlxText>(made)) field = made;
    }
    // Gives null both for a missing child and for a button of another type than the stepper
    // expects.
    auto buttonOf = [&](const char* name_) -> FlxUINumericStepper::ButtonPtr {
        Xml child = data.firstElement(name_);
        if (!child) return nullptr;
        return std::dynamic_pointer_cast<FlxUINumericStepper::Button>(_loadThing("button", child));
    };
    FlxUINumericStepper::ButtonPtr plus = buttonOf("plus");
    FlxUINumericStepper::ButtonPtr minus = buttonOf("minus");
    auto stepper = std::make_shared<FlxUINumericStepper>(0, 0, step, value, min, max, decimals, stack, field,
                                                         plus, minus, percent);
    // With setCallback, the params are set even without a "param" child, and are then an empty
    // value. Without it, the stepper's params are left alone.
    if (setCallback) stepper->set_params(data.hasElement("param") ? getParams(data) : platform::Dynamic());
    return stepper;
}

// Builds the group from the collected ids and labels, then walks over the check boxes it created
// to format them. Pictures are loaded before that walk, and a fixed size is applied after it.
std::shared_ptr<FlxUIRadioGroup> FlxUI::_loadRadioGroup(const Xml& data) {
    const std::string dotSrc = U::xml_str(data, "dot_src", true);
    const std::string radioSrc = U::xml_str(data, "radio_src", true);
    const int32_t radioW = platform::toInt32(_loadWidth(data, 11, "radio_width"));
    const int32_t radioH = platform::toInt32(_loadHeight(data, 11, "radio_height"));
    const int32_t height = platform::toInt32(_loadHeight(data, 0));
    const int32_t width = platform::toInt32(_loadWidth(data, 0));
    const int32_t labelW = platform::toInt32(_loadWidth(data, 100, "label_width"));

    // Both lists get one entry for each radio node, in document order, so an index means the same
    // choice in ids, labels and radios.
    std::vector<std::string> ids, labels;
    std::vector<Xml> radios = data.elementsNamed("radio");
    for (const Xml& radio : radios) {
        ids.push_back(U::xml_name(radio));
        labels.push_back(getText(U::xml_str(radio, "label"), U::xml_str(radio, "context", true, "ui"), true,
                                 U::xml_str(radio, "code", true)));
    }
    const double ySpace = _loadHeight(data, 25, "y_space");
    const platform::Dynamic params = data.hasElement("param") ? getParams(data) : platform::Dynamic();

    const FlxUICheckBox::Art box = loadCheckArt(*this, data, radioSrc, "box");
    const FlxUICheckBox::Art dot = loadCheckArt(*this, data, dotSrc, "dot");

    // These stay null unless a matching button child exists. If a name occurs twice, the later
    // position is used.
    math::FlxPointPtr prev, next;
    for (const Xml& button : data.elementsNamed("button")) {
        const std::string name_ = U::xml_name(button);
        if (name_ == "previous" || name_ == "prev")
            prev = math::FlxPoint::get(U::xml_f(button, "x"), U::xml_f(button, "y"));
        else if (name_ == "next")
            next = math::FlxPoint::get(U::xml_f(button, "x"), U::xml_f(button, "y"));
    }
    auto group_ = std::make_shared<FlxUIRadioGroup>(0, 0, ids, labels, nullptr, ySpace, radioW, radioH,
                                                    labelW, "<X> more...", prev, next);
    group_->set_params(params);
    // The empty alternative means that no box picture was found. The dot is passed only together
    // with a box, so a dot on its own has no effect.
    if (!std::holds_alternative<std::monostate>(box)) group_->loadGraphics(box, dot);

    const int32_t textX = platform::toInt32(_loadWidth(data, 0, "text_x"));
    const int32_t textY = platform::toInt32(_loadHeight(data, 0, "text_y"));
    std::vector<FlxUICheckBoxPtr>& checks = group_->getRadios();
    bool styled = false;
    // Counts down with an unsigned index: three boxes give 2, 1, 0, and an empty list ends at once
    // because the test comes before the decrement takes effect in the body.
    for (size_t i = checks.size(); i-- > 0;) {
        const FlxUICheckBoxPtr& check = checks[i];
        if (!check) continue;
        std::shared_ptr<text::FlxText> label = formatButtonText(data, check);
        // The style is taken once, from the first label met, which belongs to the last formatted
        // box. All boxes are formatted from the same data, so one of them can stand for the group.
        // Without a "text" child no label is returned and no style is set.
        if (label && !styled) {
            styled = true;
            group_->set_activeStyle(std::make_shared<CheckStyle>(
                util::FlxColor(0xFFFFFFu), FontDef::copyFromFlxText(*label),
                text::FlxTextAlign::fromOpenFL(label->dtfCopy().align), label->color,
                std::make_shared<BorderDef>(label->borderStyle, label->borderColor, label->borderSize,
                                            label->borderQuality)));
        }
        check->set_textX(textX);
        check->set_textY(textY);
        // The index is checked because the list comes from the group and might hold more boxes
        // than there are radio nodes.
        if (i < radios.size()) _loadTooltip(check, radios[i]);
    }
    // 0 means no width is given, and the group keeps its own sizing. Width and height are tested
    // separately, so either one alone makes the size fixed.
    if (width != 0) {
        group_->fixedSize = true;
        group_->set_width(width);
    }
    if (height != 0) {
        group_->fixedSize = true;
        group_->set_height(height);
    }
    return group_;
}

}  // namespace flixel::addons::ui
