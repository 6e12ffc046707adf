// Loaders of buttons, their skins and check boxes, and the label format a button element's "text"
// child gives.

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckArt.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/group/FlxSpriteGroup.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

using group::FlxSpriteGroup;
using interfaces::IFlxUIWidgetPtr;

namespace {

// The slot of a skin state name (0 normal, 1 highlight, 2 pressed), -1 for "all", -2 for none.
int32_t stateSlot(const std::string& name) {
    // An empty name counts as the normal state, so a graphic or color child without a name sets
    // slot 0.
    if (name.empty() || name == "inactive" || name == "normal" || name == "up") return 0;
    if (name == "active" || name == "highlight" || name == "hilight" || name == "hover" || name == "over")
        return 1;
    if (name == "down" || name == "pressed" || name == "pushed") return 2;
    // Only _loadButtonSkin gives "all" a meaning; formatButtonText skips every negative slot, so a
    // color child named "all" has no effect there.
    if (name == "all") return -1;
    return -2;
}

// A sprite is drawn at its position minus its offset, so the shift is subtracted: with an offset
// of 0, dx = 5 gives -5 and the picture appears 5 pixels further right. The sprite's own x and y
// stay as they are.
void shiftLabel(FlxSprite& label, int32_t dx, int32_t dy) {
    label.offset->set_x(label.offset->get_x() - dx);
    label.offset->set_y(label.offset->get_y() - dy);
}

// The first text among a sprite group's members.
std::shared_ptr<text::FlxText> firstText(const std::shared_ptr<FlxSprite>& label) {
    // The label may itself be the text. Otherwise only the direct members of a group are searched,
    // and the result is null when neither holds a text.
    if (auto t = std::dynamic_pointer_cast<text::FlxText>(label)) return t;
    if (auto group = std::dynamic_pointer_cast<FlxSpriteGroup>(label))
        for (const auto& m : group->get_members())
            if (auto t = std::dynamic_pointer_cast<text::FlxText>(m)) return t;
    return nullptr;
}

// Treats a color that is unset and one whose bits are all 0 alike, as "not given".
// formatButtonText writes 0 as such a mark and fills it in later, so a fully zero color can't be
// requested for a single state.
bool isZero(const std::optional<util::FlxColor>& c) {
    return !c || c->bits() == 0;
}

}  // namespace

// Builds the button in a fixed order: choose the kind from the label and sprite children, load the
// skin, format or center the label, then apply the offsets. The skin comes before centering
// because the label is centered on the button's size, and the offsets come last so that centering
// can't undo them.
IFlxUIWidgetPtr FlxUI::_loadButton(const Xml& data, bool withParams, bool toggleable,
                                   const std::string& ownerKind) {
    const util::FlxColor color_ = _loadColor(data);
    const double resizeRatio = U::xml_f(data, "resize_ratio", -1);
    math::FlxPointPtr resizePoint = _loadCompass(data, "resize_point");
    const bool resizeLabel = U::xml_bool(data, "resize_label");
    std::string label = U::xml_str(data, "label");

    std::shared_ptr<FlxUISprite> spriteLabel, toggleSprite;
    // With several sprite children the last one of each kind wins. The "toggle" mark counts only
    // for toggleable buttons; elsewhere such a sprite is an ordinary label.
    for (const Xml& child : data.elementsNamed("sprite")) {
        auto sprite = std::dynamic_pointer_cast<FlxUISprite>(_loadThing("sprite", child));
        if (toggleable && U::xml_bool(child, "toggle"))
            toggleSprite = sprite;
        else
            spriteLabel = sprite;
    }
    // The label is resolved before the kind of button is chosen, because the choice below tests
    // whether the resolved text is empty.
    label = getText(label, U::xml_str(data, "context", true, "ui"), true, U::xml_str(data, "code", true));
    // 0 stands for "no size given"; _loadButtonSkin replaces it with 80 by 20 when it falls back
    // to the default skin.
    const int32_t w = platform::toInt32(_loadWidth(data, 0));
    const int32_t h = platform::toInt32(_loadHeight(data, 0));
    const platform::Dynamic params = data.hasElement("param") ? getParams(data) : platform::Dynamic();

    FlxUIButtonPtr textButton;
    FlxUISpriteButtonPtr spriteButton;
    // Three cases: no plain sprite gives a text button, a sprite without label text gives a sprite
    // button around it, and both together give a sprite button whose label is a group. A toggle
    // sprite alone still ends in the first case.
    if (!spriteLabel) {
        textButton =
            std::make_shared<FlxUIButton>(0, 0, label, nullptr, !data.hasElement("graphic"), false, color_);
        textButton->_autoCleanup = false;
    } else if (label.empty()) {
        spriteButton = std::make_shared<FlxUISpriteButton>(0, 0, spriteLabel);
    } else {
        auto text = std::make_shared<FlxUIText>(0, 0, 80, label, 8);
        text->setFormat(std::nullopt, 8, util::FlxColor(0x333333u), std::string("center"));
        auto group_ = std::make_shared<FlxSpriteGroup>(0, 0);
        // Members are drawn in the order they are added, so the text must follow the sprite to
        // appear on top of it.
        group_->add(spriteLabel);
        group_->add(text);
        spriteButton = std::make_shared<FlxUISpriteButton>(0, 0, group_);
    }
    // Exactly one of the two pointers is set here. The references let the shared steps below work
    // on either kind, and stay valid because the pointers live until the return.
    interfaces::IFlxUIButton& button =
        textButton ? static_cast<interfaces::IFlxUIButton&>(*textButton) : *spriteButton;
    interfaces::IHasParams& withParamsOf =
        textButton ? static_cast<interfaces::IHasParams&>(*textButton) : *spriteButton;

    // Set before the skin is loaded, so the sizing rules are already in place when
    // loadGraphicSlice9 runs.
    button.resize_ratio = resizeRatio;
    button.resize_point = resizePoint;
    button.autoResizeLabel = resizeLabel;
    if (withParams) withParamsOf.set_params(params);

    _loadButtonSkin(data, button, w, h, resizeRatio, toggleable, ownerKind);

    const IFlxUIWidgetPtr widget = textButton ? IFlxUIWidgetPtr(textButton) : IFlxUIWidgetPtr(spriteButton);
    const bool hasText = data.hasElement("text");
    // A sprite label is always centered, and formatted only if there is text beside it. A text
    // label is formatted when a "text" child exists; without one, a tab turns white in all six
    // states and other buttons just center the label.
    if (spriteLabel) {
        button.autoCenterLabel();
        if (!label.empty() && hasText) formatButtonText(data, widget);
    } else if (hasText) {
        formatButtonText(data, widget);
    } else if (ownerKind == "tab_menu") {
        const util::FlxColor white(0xFFFFFFu);
        button.up_color = button.down_color = button.over_color = white;
        button.up_toggle_color = button.down_toggle_color = button.over_toggle_color = white;
    } else {
        button.autoCenterLabel();
    }

    // The first attribute name wins when both are present, so text_x="4" with label_x="9" gives 4.
    // With neither, the shift is 0.
    auto shiftOf = [&](const char* first, const char* second, bool horizontal) {
        const char* att = data.has(first) ? first : (data.has(second) ? second : nullptr);
        if (!att) return 0;
        return platform::toInt32(horizontal ? _loadWidth(data, 0, att) : _loadHeight(data, 0, att));
    };
    const int32_t dx = shiftOf("text_x", "label_x", true);
    const int32_t dy = shiftOf("text_y", "label_y", false);
    if (spriteButton && spriteButton->label) {
        if (auto group_ = std::dynamic_pointer_cast<FlxSpriteGroup>(spriteButton->label)) {
            // In a mixed label only the text moves and the icon beside it keeps its place. The
            // search stops at the first text.
            for (const auto& m : group_->get_members())
                if (std::dynamic_pointer_cast<FlxUIText>(m)) {
                    shiftLabel(*m, dx, dy);
                    break;
                }
        } else {
            // Both sprites get the same shift, so the label doesn't jump when the button is
            // toggled.
            shiftLabel(*spriteButton->label, dx, dy);
            if (toggleSprite) shiftLabel(*toggleSprite, dx, dy);
        }
    } else if (textButton && textButton->label) {
        shiftLabel(*textButton->label, dx, dy);
    }

    if (spriteLabel && toggleSprite) button.set_toggle_label(toggleSprite);

    // The list may be unset and its entries may be empty, hence the two checks. The keys go to
    // this FlxUI's own cleanup list, so its cleanup covers the pictures made for the button.
    const auto& keys = textButton ? textButton->_assetsToCleanup : spriteButton->_assetsToCleanup;
    if (keys)
        for (const std::optional<std::string>& key : *keys)
            if (key) addToCleanup(*key);
    return widget;
}

// Applies the "text" child to a button, or to the button inside a check box, and returns the label
// it formatted. Null means there was nothing to format or no label was found; in the latter case
// the state colors have still been set. _loadRadioGroup uses the returned label to build the style
// of its group.
std::shared_ptr<text::FlxText> FlxUI::formatButtonText(const Xml& data, const IFlxUIWidgetPtr& widget) {
    if (!data || !data.hasElement("text") || !widget) return nullptr;
    Xml textNode = data.firstElement("text");
    Xml def;
    // An unnamed or unknown definition leaves def empty, and the text node is then consolidated
    // with nothing.
    if (std::string use = U::xml_str(textNode, "use_def", true); !use.empty()) def = getDefinition(use);
    const Xml info = consolidateData(textNode, def);

    const std::optional<std::string> font = _loadFontFace(info);
    const int32_t size = platform::toInt32(_loadHeight(info, 8, "size", "floor"));
    const util::FlxColor color_ = _loadColor(info);
    const double labelWidth = U::xml_f(info, "width", 0);
    BorderDefPtr border = _loadBorder(info);
    std::optional<std::string> align;
    if (std::string a = U::xml_str(info, "align", true); !a.empty()) align = a;

    interfaces::IFlxUIButton* target = nullptr;
    FlxUIButtonPtr textButton;
    FlxUISpriteButtonPtr spriteButton;
    // Check box labels are forced to the left, whatever "align" says. Other widgets are centered
    // only when no alignment is given.
    if (auto box = std::dynamic_pointer_cast<FlxUICheckBox>(widget)) {
        textButton = box->button;
        align = "left";
    } else {
        textButton = std::dynamic_pointer_cast<FlxUIButton>(widget);
        spriteButton = std::dynamic_pointer_cast<FlxUISpriteButton>(widget);
        if (!align) align = "center";
    }
    if (textButton)
        target = textButton.get();
    else if (spriteButton)
        target = spriteButton.get();
    else
        target = dynamic_cast<interfaces::IFlxUIButton*>(widget.get());
    // Nothing has been changed up to here, so a widget that isn't a button is left untouched.
    if (!target) return nullptr;

    std::shared_ptr<text::FlxText> label;
    if (textButton)
        label = textButton->label;
    else if (spriteButton)
        label = firstText(spriteButton->label);

    target->up_color = color_;
    // 0 marks these states as not given. The color children may fill them, and the chain after
    // that loop replaces what is still 0.
    target->down_color = util::FlxColor(0u);
    target->over_color = util::FlxColor(0u);
    if (label) {
        if (labelWidth != 0) {
            label->set_fieldWidth(labelWidth);
            label->resetHelpers();
        }
        // The format is applied with no border, and the border is set afterwards; in the opposite
        // order the format would remove it again.
        if (textButton)
            textButton->setLabelFormat(font, size, color_, align, text::FlxTextBorderStyle::NONE);
        else
            label->setFormat(font, size, color_, align, text::FlxTextBorderStyle::NONE);
        label->setBorderStyle(border->style, border->color, border->size, border->quality);
        // The text is drawn in its final format before it is centered, since font, size and border
        // affect the room it takes.
        if (auto uiText = std::dynamic_pointer_cast<FlxUIText>(label)) uiText->drawFrame();
        if (textButton)
            textButton->autoCenterLabel();
        else if (spriteButton)
            spriteButton->autoCenterLabel();
    }

    for (const Xml& child : info.elementsNamed("color")) {
        const util::FlxColor c = _loadColor(child);
        const bool visible_ = U::xml_bool(child, "visible", true);
        const std::string state = U::xml_name(child);
        const bool toggle = U::xml_bool(child, "toggle");
        const int32_t slot = stateSlot(state);
        // Skips "all" and unknown names, which also keeps the negative slot from being used as an
        // index below.
        if (slot < 0) continue;
        // Rows are plain and toggled, columns follow the slots of stateSlot. For example,
        // name="over" with toggle="true" selects [1][1], the over_toggle pair.
        std::optional<util::FlxColor>* const colors[2][3] = {
            {&target->up_color, &target->over_color, &target->down_color},
            {&target->up_toggle_color, &target->over_toggle_color, &target->down_toggle_color}};
        bool* const visibles[2][3] = {
            {&target->up_visible, &target->over_visible, &target->down_visible},
            {&target->up_toggle_visible, &target->over_toggle_visible, &target->down_toggle_visible}};
        *colors[toggle][slot] = c;
        *visibles[toggle][slot] = visible_;
    }
    // The order matters, as each line may read what an earlier one filled in. With a white text
    // and only "over" set to yellow, down becomes yellow from over, then the toggled states copy
    // their twins: white, yellow, yellow.
    if (isZero(target->over_color)) target->over_color = target->up_color;
    if (isZero(target->down_color)) target->down_color = target->over_color;
    if (isZero(target->up_toggle_color)) target->up_toggle_color = target->up_color;
    if (isZero(target->over_toggle_color)) target->over_toggle_color = target->over_color;
    if (isZero(target->down_toggle_color)) target->down_toggle_color = target->down_color;

    if (label) {
        // Shows the up state at once, without waiting for the button to change state.
        label->set_visible(target->up_visible);
        if (target->up_color) label->set_color(*target->up_color);
    }
    return label;
}

std::shared_ptr<FlxUICheckBox> FlxUI::_loadCheckBox(const Xml& data) {
    const std::string label = getText(U::xml_str(data, "label"), U::xml_str(data, "context", true, "ui"),
                                      true, U::xml_str(data, "code", true));
    const bool checked = U::xml_bool(data, "checked");
    const int32_t labelWidth = platform::toInt32(_loadWidth(data, 100, "label_width"));
    const std::string checkSrc = U::xml_str(data, "check_src", true);
    const std::string boxSrc = U::xml_str(data, "box_src", true);
    const platform::Dynamic params = data.hasElement("param") ? getParams(data) : platform::Dynamic();

    // The pictures are resolved first because the check box takes them in its constructor.
    const FlxUICheckBox::Art box = loadCheckArt(*this, data, boxSrc, "box");
    const FlxUICheckBox::Art check = loadCheckArt(*this, data, checkSrc, "check");
    auto cb = std::make_shared<FlxUICheckBox>(0, 0, box, check, label, labelWidth, params);
    formatButtonText(data, cb);
    // The offsets follow formatButtonText, which centers the inner button's label and could
    // otherwise move it after it was placed.
    cb->set_textX(platform::toInt32(_loadWidth(data, 0, "text_x")));
    cb->set_textY(platform::toInt32(_loadHeight(data, 0, "text_y")));
    cb->set_text(label);
    cb->set_checked(checked);
    return cb;
}

// Collects the pictures and slices of the states and calls loadGraphicSlice9 exactly once on every
// path. The outcomes are a default skin, a blank one, one picture with the states stacked in it,
// or one picture for each state.
void FlxUI::_loadButtonSkin(const Xml& data, interfaces::IFlxUIButton& button, int32_t w, int32_t h,
                            double resizeRatio, bool toggleable, const std::string& ownerKind) {
    using Images = std::vector<std::string>;
    using Slices = std::vector<std::optional<std::vector<int32_t>>>;
    std::vector<Xml> graphics = data.elementsNamed("graphic");
    if (graphics.empty()) {
        if (ownerKind == "tab_menu") {
            const std::string back = "flixel/flixel-ui/img/tab_back.png",
                              front = "flixel/flixel-ui/img/tab.png";
            // Slots 0 to 2 are the untoggled states and 3 to 5 the toggled ones, so the chosen tab
            // shows the front picture and the others the back one.
            Images images{back, back, back, front, front, front};
            Slices slices(6, std::vector<int32_t>{6, 6, 11, 11});
            button.loadGraphicSlice9(images, w, h, slices, 0, resizeRatio, toggleable);
        } else {
            button.loadGraphicSlice9(std::nullopt, w < 1 ? 80 : w, h < 1 ? 20 : h, std::nullopt, 0,
                                     resizeRatio, toggleable);
        }
        return;
    }
    const Xml& first = graphics.front();
    // Only the first graphic is asked for "blank"; if it is set, any further graphics are not
    // read.
    if (U::xml_bool(first, "blank")) {
        button.loadGraphicSlice9(Images{"", "", ""}, w, h, std::nullopt, 0, resizeRatio);
        return;
    }
    const size_t slots = toggleable ? 6 : 3;
    Images images(slots);
    Slices slices(slots);
    // Source size and frame list come from the first graphic only and hold for the whole skin.
    int32_t srcW = U::xml_i(first, "src_w");
    int32_t srcH = U::xml_i(first, "src_h");
    std::optional<std::vector<int32_t>> frames_;
    if (std::string text = U::xml_str(first, "frames", true); !text.empty()) {
        frames_.emplace();
        // A piece that isn't a number becomes 0, so "0,1,x" gives 0, 1, 0 and the list keeps its
        // length. Without the attribute the list stays unset rather than empty.
        for (const std::string& piece : strings::split(text, ","))
            frames_->push_back(platform::parseInt(piece).value_or(0));
    }
    int32_t tile = 0;
    bool stacked = false;
    for (const Xml& g : graphics) {
        const std::string name_ = U::xml_name(g);
        const std::string image = U::xml_str(g, "image");
        std::optional<std::vector<int32_t>> slice = U::xml_iArray(g, "slice9");
        // Assigned for each graphic, even one skipped below, so the last graphic's rule is the one
        // passed on.
        tile = _loadTileRule(g);
        const bool toggled = toggleable && U::xml_bool(g, "toggle");
        const int32_t slot = stateSlot(name_);
        if (slot == -2) continue;
        if (slot == -1) {
            // The number of states stacked in the picture: 6 or 3 by default, or picture height
            // divided by src_h. A picture 90 high with src_h 30 gives 3.
            int32_t count = toggleable ? 6 : 3;
            if (srcH != 0)
                if (U::BitmapDataPtr bmp = U::getBmp(U::gfx(image))) count = bmp->height() / srcH;
            const std::string key = image.empty() ? "" : loadScaledSrc(g, "image", "scale_src", 1, count);
            U::BitmapDataPtr bmp = key.empty() ? nullptr : U::getBmp(key);
            // A count of 0 arises when src_h exceeds the picture's height. It is caught here
            // because the count divides the height below.
            if (!bmp || count < 1) {
                TRACE("Button skin \"all\": no picture \"" + image + "\", the default skin is used");
                button.loadGraphicSlice9(std::nullopt, w < 1 ? 80 : w, h < 1 ? 20 : h, std::nullopt, 0,
                                         resizeRatio, toggleable);
                return;
            }
            // The single picture replaces whatever earlier graphics had put in the slots. The
            // source size is taken again from the loaded picture, which may be scaled: 180 high
            // with 3 states gives 60.
            images = Images{key};
            slices = Slices{load9SliceSprite_scaleSub(slice, g, key, "image")};
            srcW = bmp->width();
            srcH = bmp->height() / count;
            stacked = true;
            continue;
        }
        // The image list now has one entry, so writing to a state's slot would run past its end.
        if (stacked) {
            TRACE("Button skin: state \"" + name_ + "\" after an \"all\" picture is ignored");
            continue;
        }
        // A toggled state sits three slots after its plain twin, so a toggled "down" goes to slot
        // 5.
        const size_t s = static_cast<size_t>(toggled ? slot + 3 : slot);
        if (!image.empty()) images[s] = loadScaledSrc(g, "image", "scale_src");
        slices[s] = load9SliceSprite_scaleSub(slice, g, images[s], "image");
        // The states not given yet take the normal one (and the toggled ones their plain twin).
        if (!images[0].empty()) {
            // This runs after each graphic once the normal picture is known, so document order
            // counts. With up = A and then over = B, down was already filled with A and keeps it;
            // with over = B first, down becomes B. Slices are not filled in this way.
            if (images[1].empty()) images[1] = images[0];
            if (images[2].empty()) images[2] = images[1];
            if (images.size() >= 6)
                for (size_t i = 3; i < 6; ++i)
                    if (images[i].empty()) images[i] = images[i - 3];
        }
    }
    button.loadGraphicSlice9(images, w, h, slices, tile, resizeRatio, toggleable, srcW, srcH, frames_);
}

}  // namespace flixel::addons::ui
