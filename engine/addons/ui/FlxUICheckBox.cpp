/*
 * Runs a check box as a group of box, mark and label button. A click on the button ends in
 * _clickCheck, which flips mark, state and params record before it tells the callback and the UI;
 * set_checked makes the same change silently. Changes of text only raise checkbox_dirty, and the
 * next update measures the text and lays the parts out. Code that changes the state or replaces
 * the params also calls syncCheckedRecord, so that the two agree.
 */
#include "engine/addons/ui/FlxUICheckBox.h"

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "platform/text/TextField.h"

namespace flixel::addons::ui {

namespace {

const char* const CHECKED_KEY = "checked";

// A sprite passed in is used itself, not copied. A null sprite holds no key either, so it ends at
// the fallback just as empty art does.
std::shared_ptr<FlxSprite> makeArt(const FlxUICheckBox::Art& art, const std::string& fallback,
                                   bool animated) {
    if (const auto* sprite = std::get_if<std::shared_ptr<FlxSprite>>(&art); sprite && *sprite) return *sprite;
    const auto* key = std::get_if<std::string>(&art);
    auto made = std::make_shared<FlxSprite>(0, 0);
    made->loadGraphic(key ? *key : fallback, animated);
    return made;
}

}  // namespace

FlxUICheckBox::FlxUICheckBox(double x_, double y_, const Art& boxArt, const Art& checkArt,
                             const std::optional<std::string>& labelText, int32_t labelW,
                             const platform::Dynamic& params_, std::function<void()> callback_)
    : FlxUIGroup(0, 0), callback(std::move(callback_)), _self(std::make_shared<FlxUICheckBox*>(this)) {
    set_params(params_);

    box = makeArt(boxArt, FlxUIAssets::IMG_CHECK_BOX, true);

    // The handler holds the cell weakly and tests it at each click, so a button that outlives the
    // check box does nothing instead of reaching a dead object.
    std::weak_ptr<FlxUICheckBox*> self = _self;
    auto click = [self] {
        if (auto p = self.lock(); p && *p) (*p)->_clickCheck();
    };
    button = std::make_shared<FlxUIButton>(0, 0, labelText, click);
    if (button->label) {
        button->label->setFormat(std::nullopt, 8, util::FlxColor(0x00FFFFFFu), std::string("left"),
                                 text::FlxTextBorderStyle::OUTLINE);
        button->label->set_fieldWidth(labelW);
    }
    const util::FlxColor white(0x00FFFFFFu);
    button->up_color = button->down_color = button->over_color = white;
    button->up_toggle_color = button->down_toggle_color = button->over_toggle_color = white;

    // Empty asset keys: a transparent skin as large as box, gap and label.
    const int32_t w = static_cast<int32_t>(box->get_width() + box_space + labelW);
    const int32_t h = static_cast<int32_t>(box->get_height());
    button->loadGraphicSlice9(std::vector<std::string>{"", "", ""}, w, h);
    max_width = w;
    button->onUp->callback = click;

    mark = makeArt(checkArt, FlxUIAssets::IMG_CHECK_MARK, false);

    add(box);
    add(mark);
    add(button);
    anchorLabelX();
    anchorLabelY();

    mark->set_visible(false);
    checked = false;
    syncCheckedRecord();
    button->setAllLabelOffsets(0, 0);

    // Moved only now that the parts are in the group, so that they travel with it. The text
    // offsets after this anchor the label again at the final place.
    set_x(x_);
    set_y(y_);
    set_textX(0);
    set_textY(0);
}

FlxUICheckBox::~FlxUICheckBox() {
    if (_self) *_self = nullptr;
}

bool FlxUICheckBox::set_checked(bool value) {
    if (mark) mark->set_visible(value);
    checked = value;
    syncCheckedRecord();
    return checked;
}

// Anything but an array is replaced by an empty one, which at once receives the checked record.
const platform::Dynamic& FlxUICheckBox::set_params(const platform::Dynamic& value) {
    params = value.isArray() ? value : platform::Dynamic::array();
    syncCheckedRecord();
    return params;
}

// Overwrites the first record named "checked" and stops there, or appends one. An empty array thus
// becomes one record with the current state, and other records stay untouched.
void FlxUICheckBox::syncCheckedRecord() {
    if (!params.isArray()) return;
    for (const auto& item : params.asArray()) {
        if (item.isRecord() && item.get("name") == platform::Dynamic(CHECKED_KEY)) {
            item.set("value", checked);
            return;
        }
    }
    auto record = platform::Dynamic::record();
    record.set("name", CHECKED_KEY);
    record.set("value", checked);
    params.push(record);
}

bool FlxUICheckBox::set_skipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    if (button) button->set_skipButtonUpdate(value);
    return value;
}

std::string FlxUICheckBox::get_text() const {
    return button && button->label ? button->label->text : std::string();
}

std::string FlxUICheckBox::set_text(const std::string& value) {
    if (button && button->label) button->label->set_text(value);
    checkbox_dirty = true;
    return value;
}

double FlxUICheckBox::set_textX(double value) {
    textX = value;
    anchorLabelX();
    return value;
}

double FlxUICheckBox::set_textY(double value) {
    textY = value;
    anchorLabelY();
    return value;
}

void FlxUICheckBox::anchorLabelX() {
    if (!button || !button->label || !box) return;
    // An offset is subtracted when a sprite is drawn, hence the minus: box 16, gap 2 and textX 5
    // give -23 and draw the text 23 pixels to the right.
    button->label->offset->set_x(-(box->get_width() + box_space + textX));
}

void FlxUICheckBox::anchorLabelY() {
    if (!button || !box) return;
    // Centres the button on the box: a box at y 10 and 16 high with a button 20 high gives 10 +
    // (16 - 20) * 0.5 = 8, before textY is added.
    button->set_y(box->y + (box->get_height() - button->get_height()) * 0.5 + textY);
}

void FlxUICheckBox::anchorTime(const std::shared_ptr<util::FlxTimer>&) {
    anchorLabelY();
}

std::shared_ptr<FlxUIText> FlxUICheckBox::getLabel() {
    return button ? button->getLabel() : nullptr;
}

std::shared_ptr<FlxUIText> FlxUICheckBox::setLabel(std::shared_ptr<FlxUIText> text) {
    if (!button) return nullptr;
    button->set_label(std::move(text));
    return button->getLabel();
}

util::FlxColor FlxUICheckBox::set_color(util::FlxColor value) {
    if (button && button->label) button->label->set_color(value);
    return FlxUIGroup::set_color(value);
}

bool FlxUICheckBox::set_visible(bool value) {
    return FlxBasic::set_visible(value);
}

void FlxUICheckBox::update(double elapsed) {
    FlxUIGroup::update(elapsed);
    if (!checkbox_dirty || !button || !button->label) return;
    const auto& label = button->label;
    // Drawn before measuring, so that the text width read below belongs to the new text.
    label->drawFrame();
    anchorLabelX();
    anchorLabelY();
    const double textWidth = label->textField ? label->textField->get_textWidth() : 0;
    // The clickable width now follows the real text: 16 + 2 + 40 = 58 for a text 40 wide, where
    // construction reserved the full label width.
    button->set_width(box->frameWidth + box_space + textWidth);
    checkbox_dirty = false;
}

void FlxUICheckBox::destroy() {
    FlxUIGroup::destroy();
    // Members are destroyed with the group; these must stay harmless when destroyed again.
    for (auto* part : {&mark, &box}) {
        if (*part) (*part)->destroy();
        *part = nullptr;
    }
    if (button) button->destroy();
    button = nullptr;
    // A click that still arrives from the button finds an empty cell and is dropped.
    if (_self) *_self = nullptr;
}

// State, mark and record are all changed before the callback runs, so it reads the new value. The
// event follows the callback, and only when broadcasting is on. A hidden check box ignores clicks.
void FlxUICheckBox::_clickCheck() {
    if (!visible) return;
    if (mark) mark->set_visible(!checked);
    checked = !checked;
    syncCheckedRecord();
    if (callback) callback();
    if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, this, platform::Dynamic(checked), params);
}

}  // namespace flixel::addons::ui
