/*
 * Runs the settings screen as one list of rows that stands for either the categories or the
 * entries of the opened category. The constructor builds the category lists, create lays out the
 * first rows and the bottom line, and update then handles input each frame. isCat,
 * currentSelectedCat and curSelected together decide what a row index means, so they are changed
 * together and followed by changeSelection, which refreshes the description, the bottom line and
 * the row positions. Entries and the offset keys write into the shared save record, and the last
 * step of update compares that record with a snapshot and flushes it when they differ.
 */
#include "options/OptionsMenu.h"

#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSave.h"
#include "input/Controls.h"
#include "input/PlayerSettings.h"
#include "options/GameplayCustomizeState.h"
#include "options/KeyBindMenu.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "song/ScreenMakers.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"
#include "widgets/FooterLine.h"
#include "widgets/MenuBackground.h"

using flixel::FlxG;
using platform::Dynamic;

OptionsMenu* OptionsMenu::instance = nullptr;
std::shared_ptr<flixel::text::FlxText> OptionsMenu::versionShit;
// A new screen is made on each call, so none is reused between openings.
std::function<std::shared_ptr<flixel::FlxSubState>()> OptionsMenu::keyBindScreen = [] {
    return std::make_shared<KeyBindMenu>();
};
std::function<std::shared_ptr<flixel::FlxState>()> OptionsMenu::layoutScreen = [] {
    return std::make_shared<GameplayCustomizeState>();
};

namespace {

using Entries = std::vector<OptionPtr>;

// The entries are taken by value and moved into a list on the heap, which the category then shares
// with whoever asks for it.
std::shared_ptr<OptionCategory> category(const char* name, Entries entries) {
    return std::make_shared<OptionCategory>(name, std::make_shared<Entries>(std::move(entries)));
}

// NaN or an infinity reads as no offset, so stepping repairs it.
double savedOffset() {
    return RecordField::toFinite(RecordField::saved("offset"));
}

// Silent when there is no sound front end, so selection code can run without audio.
void playScroll(double volume) {
    if (FlxG::sound) FlxG::sound->play(Paths::sound("scrollMenu"), volume);
}

// The same kind and value: an Int and a Float of one value are written differently.
bool same(const Dynamic& a, const Dynamic& b) {
    return a.type() == b.type() && a == b;
}

}  // namespace

OptionsMenu::OptionsMenu(flixel::addons::transition::TransitionDataPtr transIn_,
                         flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {
    // Without a first player the key-binding entry is built with null controls; the other entries
    // do not take them.
    std::shared_ptr<Controls> controls =
        PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    // List order is row order: curSelected indexes this vector while categories are shown and the
    // chosen category's entries afterwards. The texts given here are the descriptions on the
    // bottom line, except for the key-binding entry, which takes none.
    options = {
        category(
            "Gameplay",
            {
                std::make_shared<DFJKOption>(controls),
                std::make_shared<DownscrollOption>("Change the layout of the strumline."),
                std::make_shared<GhostTapOption>(
                    "Ghost Tapping is when you tap a direction and it doesn't give you a miss."),
                std::make_shared<Judgement>("Customize your Hit Timings (LEFT or RIGHT)"),
                std::make_shared<FPSCapOption>("Cap your FPS"),
                std::make_shared<ScrollSpeedOption>("Change your scroll speed (1 = Chart dependent)"),
                std::make_shared<AccuracyDOption>(
                    "Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"),
                std::make_shared<ResetButtonOption>("Toggle pressing R to gameover."),
                std::make_shared<CustomizeGameplay>("Drag'n'Drop Gameplay Modules around to your preference"),
            }),
        category("Appearance",
                 {
                     std::make_shared<DistractionsAndEffectsOption>(
                         "Toggle stage distractions that can hinder your gameplay."),
                     std::make_shared<CamZoomOption>("Toggle the camera zoom in-game."),
                     std::make_shared<RainbowFPSOption>("Make the FPS Counter Rainbow"),
                     std::make_shared<AccuracyOption>("Display accuracy information."),
                     std::make_shared<NPSDisplayOption>("Shows your current Notes Per Second."),
                     std::make_shared<SongPositionOption>("Show the songs current position (as a bar)"),
                     std::make_shared<CpuStrums>("CPU's strumline lights up when a note hits it."),
                 }),
        category(
            "Misc",
            {
                std::make_shared<FPSOption>("Toggle the FPS Counter"),
                std::make_shared<ReplayOption>("View replays"),
                std::make_shared<FlashingLightsOption>(
                    "Toggle flashing lights that can cause epileptic seizures and strain."),
                std::make_shared<WatermarkOption>("Enable and disable all watermarks from the engine."),
                std::make_shared<ScoreScreen>("Show the score screen after the end of a song"),
                std::make_shared<ShowInput>("Display every single input in the score screen."),
                std::make_shared<Optimization>("No backgrounds, no characters, centered notes, no player 2."),
                std::make_shared<BotPlay>("Showcase your charts and mods with autoplay."),
            }),
    };
}

OptionsMenu::~OptionsMenu() {
    // The check keeps a newer screen registered: if its create ran before this one is deleted,
    // instance already points to it and must stay.
    if (instance == this) instance = nullptr;
}

void OptionsMenu::destroy() {
    // create sets both statics together, so the one check covers both. When another screen has
    // taken over, the bottom line is its own and is left alone.
    if (instance == this) {
        instance = nullptr;
        versionShit = nullptr;
    }
    MusicBeatState::destroy();
}

// Unlike destroy, this clears both whichever screen set them. The two screen makers keep their
// current values.
void OptionsMenu::resetStatics() {
    instance = nullptr;
    versionShit = nullptr;
}

std::string OptionsMenu::offsetLine() const {
    std::string line;
    composeOffsetLine(line);
    return line;
}

std::string OptionsMenu::valueLine() const {
    std::string line;
    composeValueLine(line);
    return line;
}

// Both lines are put together in a kept buffer, so the frames of an idle screen allocate nothing
// for them (a stepped entry's value text is its own).
void OptionsMenu::composeOffsetLine(std::string& out) const {
    out.assign("Offset (Left, Right, Shift for slow): ");
    // The two-decimal form is for the text only; the stored sum stays as adjustOffset left it.
    out += platform::formatFloat(HelperFunctions::truncateFloat(savedOffset(), 2));
    out += " - Description - ";
    out += currentDescription;
}

void OptionsMenu::composeValueLine(std::string& out) const {
    auto option = selectedOption();
    out.clear();
    // With no entry selected the line simply starts at the separator.
    if (option) out += option->getValue();
    out += " - Description - ";
    out += currentDescription;
}

void OptionsMenu::showOffsetLine() {
    composeOffsetLine(line_);
    setBottomLine(line_);
}

void OptionsMenu::showValueLine() {
    composeValueLine(line_);
    setBottomLine(line_);
}

std::shared_ptr<Option> OptionsMenu::selectedOption() const {
    if (!isCat || !currentSelectedCat) return nullptr;
    auto entries = currentSelectedCat->getOptions();
    // Both ends need the test: in an empty list a step up leaves curSelected at -1, and a step of
    // 0 leaves it at 0, which is already past the end.
    if (curSelected < 0 || static_cast<size_t>(curSelected) >= entries->size()) return nullptr;
    return (*entries)[static_cast<size_t>(curSelected)];
}

// Replaces all rows, so that row i matches text i; update relies on this when it retypes the row
// at curSelected. Row 2, for example, starts at y = 70 * 2 + 30 = 170. The targetY values suit a
// selection at row 0, which is why callers reset curSelected to 0 as well.
void OptionsMenu::buildRows(const std::vector<std::string>& texts) {
    grpControls->clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto row = std::make_shared<Alphabet>(0, 70.0 * static_cast<double>(i) + 30, texts[i], true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }
}

void OptionsMenu::create() {
    instance = this;

    add(makeMenuBackground("menuDesat", 0xFFEA71FDu));

    grpControls = std::make_shared<flixel::group::FlxTypedGroup<Alphabet>>();
    add(grpControls);
    std::vector<std::string> names;
    for (const auto& cat : options) names.push_back(cat->getName());
    // No selection refresh here: every row keeps full alpha until the first input.
    buildRows(names);

    // Must be set before the bottom line is composed below, which reads it. The word stays on
    // screen until changeSelection first runs.
    currentDescription = "none";

    versionShit = std::make_shared<flixel::text::FlxText>(5, FlxG::height + 40, 0, offsetLine(), 12);
    versionShit->scrollFactor->set(0, 0);
    footer::format(*versionShit);

    blackBorder = std::make_shared<flixel::FlxSprite>(-30, FlxG::height + 40);
    // Sized from the text, so the text has to be created and formatted first. setBottomLine later
    // changes the text without resizing this box, and the extra 900 pixels of width are the room
    // for longer lines.
    blackBorder->makeGraphic(static_cast<int32_t>(versionShit->get_width() + 900),
                             static_cast<int32_t>(versionShit->get_height() + 600),
                             flixel::util::FlxColor(0xFF000000u));
    blackBorder->set_alpha(0.5);

    // The box goes in before the text, so the text is drawn on top of it.
    add(blackBorder);
    add(versionShit);

    flixel::tweens::TweenOptions ease;
    ease.ease = flixel::tweens::FlxEase::elasticInOut;
    auto to = [](double y) {
        auto values = std::make_shared<platform::DynamicRecord>();
        values->set("y", y);
        return Dynamic(values);
    };
    // Text and box start at the same height below the screen and share target, duration and
    // easing, so they slide in as one.
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(versionShit), to(footer::y()), 2, ease);
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(blackBorder), to(footer::y()), 2, ease);

    // Takes the starting snapshot. Without it haveWritten_ would still be false and the first
    // update would write the slot though nothing had changed.
    rememberSaved();
    MusicBeatState::create();
}

void OptionsMenu::setBottomLine(const std::string& text) {
    // update sends a line every frame, so an equal text is dropped here before it reaches
    // set_text.
    if (versionShit && versionShit->text != text) versionShit->set_text(text);
}

// Without SHIFT a held key moves the offset by 0.1 each frame, so 30 frames add about 3; with
// SHIFT each press counts once, adding 0.1. Right wins when both keys are down.
void OptionsMenu::adjustOffset() {
    if (!FlxG::keys) return;
    const auto& pressed = *FlxG::keys->pressed;
    const auto& justPressed = *FlxG::keys->justPressed;
    double step = 0;
    if (pressed.get_SHIFT()) {
        if (justPressed.get_RIGHT())
            step = 0.1;
        else if (justPressed.get_LEFT())
            step = -0.1;
    } else {
        if (pressed.get_RIGHT())
            step = 0.1;
        else if (pressed.get_LEFT())
            step = -0.1;
    }
    if (step != 0 && FlxG::save && FlxG::save->data.isRecord())
        FlxG::save->data.set("offset", savedOffset() + step);
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);

    auto controls = get_controls();
    if (acceptInput && controls) {
        // Back leaves the screen from the category list, but from an entry list it only returns to
        // the categories.
        if (controls->get_BACK() && !isCat) {
            FlxG::switchState(ScreenMakers::mainMenu());
        } else if (controls->get_BACK()) {
            // Cleared before changeSelection, which reads it to pick the description.
            // currentSelectedCat keeps its old value, which selectedOption ignores while isCat is
            // false.
            isCat = false;
            std::vector<std::string> names;
            for (const auto& cat : options) names.push_back(cat->getName());
            buildRows(names);
            curSelected = 0;
            changeSelection(0);
        }

        if (FlxG::gamepads && FlxG::gamepads->lastActive) {
            const auto& pad = FlxG::gamepads->lastActive;
            if (pad->justPressed->get_DPAD_UP()) {
                playScroll(1);
                changeSelection(-1);
            }
            if (pad->justPressed->get_DPAD_DOWN()) {
                playScroll(1);
                changeSelection(1);
            }
        }

        if (FlxG::keys) {
            if (FlxG::keys->justPressed->get_UP()) changeSelection(-1);
            if (FlxG::keys->justPressed->get_DOWN()) changeSelection(1);
        }

        if (isCat) {
            auto option = selectedOption();
            if (option && option->getAccept()) {
                if (FlxG::keys) {
                    // SHIFT works the other way round from adjustOffset: here it repeats the step
                    // every frame while the arrow is held, and without it one press gives one
                    // step.
                    const bool held = FlxG::keys->pressed->get_SHIFT();
                    const auto& keys = held ? *FlxG::keys->pressed : *FlxG::keys->justPressed;
                    if (keys.get_RIGHT()) option->right();
                    if (keys.get_LEFT()) option->left();
                }
                // Composed after the step, so the new value shows in the same frame.
                showValueLine();
            } else {
                adjustOffset();
                showOffsetLine();
            }
        } else {
            adjustOffset();
            showOffsetLine();
        }

        // Applies in both lists, whatever is selected. The bottom line was composed above, so the
        // 0 appears the next time the offset line is composed.
        if (controls->get_RESET() && FlxG::save && FlxG::save->data.isRecord())
            FlxG::save->data.set("offset", 0);

        if (controls->get_ACCEPT()) {
            if (isCat) {
                auto option = selectedOption();
                // A true result asks for the row to be retyped from the entry's display text; on
                // false the row stays as it is.
                if (option && option->press()) {
                    auto& rows = grpControls->members;
                    if (static_cast<size_t>(curSelected) < rows.size() &&
                        rows[static_cast<size_t>(curSelected)])
                        rows[static_cast<size_t>(curSelected)]->reType(option->getDisplay());
                    TRACE(option->getDisplay());
                }
            } else if (curSelected >= 0 && static_cast<size_t>(curSelected) < options.size()) {
                // curSelected is still a category index here and must be read before it is reset:
                // accepting on row 1 opens "Appearance" with its first entry selected.
                currentSelectedCat = options[static_cast<size_t>(curSelected)];
                isCat = true;
                std::vector<std::string> texts;
                for (const auto& option : *currentSelectedCat->getOptions())
                    texts.push_back(option->getDisplay());
                buildRows(texts);
                curSelected = 0;
            }
            // Needed after opening a category, since the description and bottom line still belong
            // to the old list.
            changeSelection(0);
        }
    }

    // Outside the input check, so a change is also written in a frame where acceptInput is false.
    flushIfChanged();
}

// Steps the selection and wraps at both ends: with three rows, -1 from row 0 gives 2, and +1 from
// row 2 gives 0. The count comes from the rows shown, so it serves both lists. A change of 0 only
// refreshes, though the sound still plays.
void OptionsMenu::changeSelection(int32_t change) {
    playScroll(0.4);

    const auto count = static_cast<int32_t>(grpControls ? grpControls->members.size() : 0);
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    auto option = selectedOption();
    // Set before either line is shown, because both are composed from it.
    currentDescription =
        isCat ? (option ? option->getDescription() : std::string()) : "Please select a category";
    if (option && option->getAccept())
        showValueLine();
    else
        showOffsetLine();

    if (grpControls) Alphabet::placeMenuRows(*grpControls, curSelected);
}

void OptionsMenu::rememberSaved() {
    written_.clear();
    haveWritten_ = FlxG::save && FlxG::save->data.isRecord();
    // A copy of the entries, so later changes to the record can be told apart from it. With no
    // record haveWritten_ is false, and the first record to appear counts as changed.
    if (haveWritten_) written_ = FlxG::save->data.asRecord().entries();
}

// Comparing the record's top level is enough: every setting is a plain value there, and a
// nested value that was replaced compares by identity. Nothing is copied unless it changed.
void OptionsMenu::flushIfChanged() {
    if (!FlxG::save || !FlxG::save->data.isRecord()) return;
    const auto& now = FlxG::save->data.asRecord().entries();
    // The size test comes first and also protects the loop, which indexes both lists with one
    // counter. Entries are compared by position, so the same keys in another order count as a
    // change.
    bool changed = !haveWritten_ || now.size() != written_.size();
    for (size_t i = 0; !changed && i < now.size(); ++i)
        changed = now[i].first != written_[i].first || !same(now[i].second, written_[i].second);
    if (!changed) return;
    // A failed write is not retried every frame: the next change, or the exit, writes it all.
    FlxG::save->flush();
    ++flushes;
    rememberSaved();
}
