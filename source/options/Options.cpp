/*
 * Implements the rows of the options screen: toggles and stepped settings, which read and write
 * the save record through saved() and store(), and entries that open another screen. Constructors
 * compute the row text into `display`, and a toggle's press() refreshes it after the change.
 * Stepped rows set acceptValues, change their setting in left() and right(), and describe it in
 * getValue(). Some settings also have a live side in DocumentRoot or Conductor, which has to be
 * updated together with the record. press() returns true where it has refreshed the row text and
 * false where it is meant to lead to another screen.
 */
#include "options/Options.h"

#include <algorithm>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "options/OptionsMenu.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Sprite.h"
#include "play/SongSession.h"
#include "scoring/Highscore.h"
#include "scoring/Judgement.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "util/DocumentRoot.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

const Dynamic& saved(const char* key) {
    return RecordField::saved(key);
}

// Changes the record in memory and does not flush it. Without a save record the value is dropped
// silently, so callers that need the outcome read the setting back.
void store(const char* key, Dynamic value) {
    if (FlxG::save && FlxG::save->data.isRecord()) FlxG::save->data.set(key, std::move(value));
}

std::string onOff(const char* prefix, bool on) {
    return std::string(prefix) + (on ? "on" : "off");
}

// A number as the options texts write it: an Int as digits, a Float as "%.15g".
std::string numberText(const Dynamic& v) {
    if (v.isInt()) return platform::formatInt(v.asInt());
    return platform::formatFloat(RecordField::toFloat(v));
}

// Every plain toggle: key, then the two row texts (a prefix ending in a blank takes "on"/"off").
constexpr ToggleTexts kDownscroll{"downscroll", "Downscroll", "Upscroll"};
constexpr ToggleTexts kGhost{"ghost", "Ghost Tapping", "No Ghost Tapping"};
constexpr ToggleTexts kResetButton{"resetButton", "Reset Button on", "Reset Button off"};
constexpr ToggleTexts kDistractions{"distractions", "Distractions on", "Distractions off"};
constexpr ToggleTexts kCamZoom{"camzoom", "Camera Zoom on", "Camera Zoom off"};
constexpr ToggleTexts kFpsRain{"fpsRain", "FPS Rainbow on", "FPS Rainbow off"};
constexpr ToggleTexts kAccuracy{"accuracyDisplay", "Accuracy on", "Accuracy off"};
constexpr ToggleTexts kNps{"npsDisplay", "NPS Display on", "NPS Display off"};
constexpr ToggleTexts kSongPosition{"songPosition", "Song Position on", "Song Position off"};
constexpr ToggleTexts kCpuStrums{"cpuStrums", "Light CPU Strums", "CPU Strums stay static"};
constexpr ToggleTexts kFps{"fps", "FPS Counter on", "FPS Counter off"};
constexpr ToggleTexts kFlashing{"flashing", "Flashing Lights on", "Flashing Lights off"};
constexpr ToggleTexts kScoreScreen{"scoreScreen", "Show Score Screen", "No Score Screen"};
constexpr ToggleTexts kShowInput{"inputShow", "Extended Score Info", "Minimalized Info"};
constexpr ToggleTexts kOptimize{"optimize", "Optimization ON", "Optimization OFF"};
constexpr ToggleTexts kBotPlay{"botplay", "BotPlay on", "BotPlay off"};

}  // namespace

// --- Base and category ---

std::string Option::getValue() {
    // These base versions throw, so a row type has to override whichever of them gets called on
    // it; a forgotten override shows up as an error at the first call.
    throw platform::Error("stub!");
}
bool Option::press() {
    throw platform::Error("stub!");
}
std::string Option::updateDisplay() {
    throw platform::Error("stub!");
}
bool Option::left() {
    throw platform::Error("stub!");
}
bool Option::right() {
    throw platform::Error("stub!");
}

// The list is shared with the caller, not copied: addOption() and removeOption() change the
// caller's vector too. A null list is replaced by a new empty one, so the other methods need no
// check.
OptionCategory::OptionCategory(std::string name, std::shared_ptr<std::vector<OptionPtr>> options)
    : _name(std::move(name)),
      _options(options ? std::move(options) : std::make_shared<std::vector<OptionPtr>>()) {}

void OptionCategory::addOption(OptionPtr option) {
    _options->push_back(std::move(option));
}

// Compares pointers, so it takes out that very object and not an equal-looking row. Only the first
// occurrence goes, and an option that is not listed changes nothing.
void OptionCategory::removeOption(const OptionPtr& option) {
    auto it = std::find(_options->begin(), _options->end(), option);
    if (it != _options->end()) _options->erase(it);
}

// --- Toggles ---

SaveToggleOption::SaveToggleOption(const ToggleTexts& texts, std::string desc) : texts_(texts) {
    description = std::move(desc);
    // Named with its class because a virtual call in a constructor does not reach an override in a
    // derived class. texts_ is already set at this point, which updateDisplay() depends on.
    display = SaveToggleOption::updateDisplay();
}

bool SaveToggleOption::stored(const char* key) {
    return RecordField::truthy(saved(key));
}

bool SaveToggleOption::press() {
    // Flips the truth of the stored value, so whatever was there before, the record holds a plain
    // bool afterwards.
    store(texts_.key, !stored(texts_.key));
    display = updateDisplay();
    return true;
}

std::string SaveToggleOption::updateDisplay() {
    return stored(texts_.key) ? texts_.whenOn : texts_.whenOff;
}

// Generates just the constructor that ties a row class to its texts. The classes share the press()
// and updateDisplay() of SaveToggleOption, except for those below that override press() because a
// change has to do more. A new plain toggle needs a ToggleTexts entry, a line here and its class
// declaration.
#define QVG_SAVE_TOGGLE(Name, texts) \
    Name::Name(std::string desc) : SaveToggleOption(texts, std::move(desc)) {}
QVG_SAVE_TOGGLE(DownscrollOption, kDownscroll)
QVG_SAVE_TOGGLE(GhostTapOption, kGhost)
QVG_SAVE_TOGGLE(ResetButtonOption, kResetButton)
QVG_SAVE_TOGGLE(DistractionsAndEffectsOption, kDistractions)
QVG_SAVE_TOGGLE(CamZoomOption, kCamZoom)
QVG_SAVE_TOGGLE(AccuracyOption, kAccuracy)
QVG_SAVE_TOGGLE(NPSDisplayOption, kNps)
QVG_SAVE_TOGGLE(SongPositionOption, kSongPosition)
QVG_SAVE_TOGGLE(CpuStrums, kCpuStrums)
QVG_SAVE_TOGGLE(FlashingLightsOption, kFlashing)
QVG_SAVE_TOGGLE(ScoreScreen, kScoreScreen)
QVG_SAVE_TOGGLE(ShowInput, kShowInput)
QVG_SAVE_TOGGLE(Optimization, kOptimize)
QVG_SAVE_TOGGLE(FPSOption, kFps)
QVG_SAVE_TOGGLE(RainbowFPSOption, kFpsRain)
QVG_SAVE_TOGGLE(BotPlay, kBotPlay)
#undef QVG_SAVE_TOGGLE

bool FPSOption::press() {
    store(texts_.key, !stored(texts_.key));
    // Uses the value read back from the record, so the counter agrees with the row text even if
    // store() could not write.
    DocumentRoot::showCounter(stored(texts_.key));
    display = updateDisplay();
    return true;
}

bool RainbowFPSOption::press() {
    store(texts_.key, !stored(texts_.key));
    // Applied whichever way the toggle went, so a colour the counter had before the press does not
    // stay on it.
    DocumentRoot::colorCounter(0xFFFFFFFF);
    display = updateDisplay();
    return true;
}

bool BotPlay::press() {
    store(texts_.key, !stored(texts_.key));
    TRACE(std::string("BotPlay : ") + (stored(texts_.key) ? "true" : "false"));
    display = updateDisplay();
    return true;
}

WatermarkOption::WatermarkOption(std::string desc) {
    description = std::move(desc);
    display = updateDisplay();
}

bool WatermarkOption::press() {
    // The live flag is what the row shows, and the record only receives a copy. The toggle
    // therefore still works for the running program when there is no record to write to.
    DocumentRoot::watermarks = !DocumentRoot::watermarks;
    store("watermark", DocumentRoot::watermarks);
    display = updateDisplay();
    return true;
}

std::string WatermarkOption::updateDisplay() {
    return onOff("Watermarks ", DocumentRoot::watermarks);
}

AccuracyDOption::AccuracyDOption(std::string desc) {
    description = std::move(desc);
    display = updateDisplay();
}

bool AccuracyDOption::press() {
    const Dynamic& mode = saved("accuracyMod");
    // Only a stored 1 turns into 0; everything else, a missing value included, becomes 1. Repeated
    // presses then alternate between 1 and 0.
    store("accuracyMod", mode.isNumber() && mode.asFloat() == 1 ? 0 : 1);
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    const Dynamic& mode = saved("accuracyMod");
    // Only a stored number 0 reads "Accurate"; a missing value or one that is not a number reads
    // "Complex".
    return std::string("Accuracy Mode: ") + (mode.isNumber() && mode.asFloat() == 0 ? "Accurate" : "Complex");
}

// --- Stepped entries ---

ScrollSpeedOption::ScrollSpeedOption(std::string desc) {
    description = std::move(desc);
    acceptValues = true;
    display = updateDisplay();
}

namespace {

// Stores the stepped value first and then pulls it back into 1 to 4, reading the record again for
// each test. From 3.95 a step up stores 4.05 and then 4; from 1 a step down stores 0.9 and then 1.
void stepScrollSpeed(double step) {
    store("scrollSpeed", RecordField::toFloat(saved("scrollSpeed")) + step);
    if (RecordField::toFloat(saved("scrollSpeed")) < 1) store("scrollSpeed", 1);
    if (RecordField::toFloat(saved("scrollSpeed")) > 4) store("scrollSpeed", 4);
}

}  // namespace

bool ScrollSpeedOption::right() {
    stepScrollSpeed(0.1);
    return true;
}

bool ScrollSpeedOption::left() {
    stepScrollSpeed(-0.1);
    return true;
}

// Steps of 0.1 have no exact binary form, so the saved number gathers tiny remainders. They are
// cut to one decimal for the text only, and the record keeps the full value.
std::string ScrollSpeedOption::getValue() {
    return "Current Scroll Speed: " + platform::formatFloat(HelperFunctions::truncateFloat(
                                          RecordField::toFloat(saved("scrollSpeed")), 1));
}

Judgement::Judgement(std::string desc) {
    description = std::move(desc);
    acceptValues = true;
    display = updateDisplay();
}

namespace {

// A value outside 1..20 (a damaged setting) only steps back toward the range.
// The range is tested before the step, so no value can overflow.
void stepSafeFrames(int32_t step) {
    // From a damaged value of 25, left goes to 24, 23 and so on until it is back in range, while
    // right does nothing.
    if ((step < 0 && Conductor::safeFrames <= Conductor::kMinSafeFrames) ||
        (step > 0 && Conductor::safeFrames >= Conductor::kMaxSafeFrames))
        return;
    const int32_t next = Conductor::safeFrames + step;
    Conductor::safeFrames = next;
    store("frames", next);
    // Comes after safeFrames has its new value, since timings worked out earlier could not reflect
    // it. getValue() shows timeScale and safeZoneOffset along with the frame count.
    Conductor::recalculateTimings();
}

std::string whole(double v) {
    return platform::formatFloat(HelperFunctions::truncateFloat(v, 0));
}

}  // namespace

bool Judgement::left() {
    stepSafeFrames(-1);
    return true;
}

bool Judgement::right() {
    stepSafeFrames(1);
    return true;
}

std::string Judgement::getValue() {
    const double ts = Conductor::timeScale;
    std::string text = "Safe Frames: " + platform::formatInt(Conductor::safeFrames) + " -";
    for (const RatingRow& row : kRatings)
        text += " " + std::string(row.shortName) + ": " + whole(ts * row.windowMs) + "ms";
    return text + " TOTAL: " + whole(Conductor::safeZoneOffset) + "ms";
}

// Held in a replaceable function so that the source of the rate can be swapped. It may also be
// empty, which the callers test for and treat as an unknown rate.
std::function<int32_t()> FPSCapOption::refreshRate = [] { return FPSCapOption::windowRefreshRate(); };

// Gives 0 when there is no application or window to ask; callers take any rate that is not
// positive as unknown.
int32_t FPSCapOption::windowRefreshRate() {
    auto* app = platform::Application::get_current();
    auto* window = app ? app->get_window() : nullptr;
    return window ? window->get_displayMode().refreshRate : 0;
}

FPSCapOption::FPSCapOption(std::string desc) {
    description = std::move(desc);
    acceptValues = true;
    display = updateDisplay();
}

// Reads the cap back from the record, so it has to be called after the new value is stored.
void FPSCapOption::apply() {
    DocumentRoot::capFrameRate(RecordField::toFloat(saved("fpsCap")));
}

namespace {

// Whatever the rules below give, the stored cap stays in the range start-up keeps.
void storeCap(const Dynamic& cap) {
    if (!(cap.asFloat() >= FPSCapOption::kMin))  // also NaN from a damaged value
        store("fpsCap", FPSCapOption::kMin);
    else if (cap.asFloat() > FPSCapOption::kMax)
        store("fpsCap", FPSCapOption::kMax);
    else
        store("fpsCap", cap);
}

}  // namespace

bool FPSCapOption::right() {
    const Dynamic& cap = saved("fpsCap");
    // The bound test comes before the step, so a cap that does not end in 0 keeps its last digit.
    if (cap.isNumber() && cap.asFloat() >= kMax)
        store("fpsCap", kMax);
    else
        storeCap(Dynamic(RecordField::toFloat(cap) + 10.0));
    apply();
    return true;
}

bool FPSCapOption::left() {
    const Dynamic& cap = saved("fpsCap");
    if (cap.isNumber() && cap.asFloat() > kMax) {
        store("fpsCap", kMax);
    } else if (cap.isNumber() && cap.asFloat() < 60) {
        // A cap below 60 is not lowered further but jumps to the display's refresh rate, or to
        // kFallbackRate if that is unknown. On a 144 Hz display 50 becomes 144, provided kMin and
        // kMax allow it. A cap of exactly 60 still takes the ordinary step of 10 below.
        const int32_t rate = refreshRate ? refreshRate() : 0;
        storeCap(Dynamic(rate > 0 ? rate : kFallbackRate));
    } else {
        storeCap(Dynamic(RecordField::toFloat(cap) - 10.0));
    }
    apply();
    return true;
}

std::string FPSCapOption::getValue() {
    const Dynamic& cap = saved("fpsCap");
    const int32_t rate = refreshRate ? refreshRate() : 0;
    // The suffix appears only if the rate is known and the cap equals it exactly; a cap of 144 on
    // a 60 Hz display is shown as the bare number.
    const bool isRate = rate > 0 && cap.isNumber() && cap.asFloat() == rate;
    return "Current FPS Cap: " + numberText(cap) + (isRate ? "Hz (Refresh Rate)" : "");
}

// --- Entries that open other screens ---

DFJKOption::DFJKOption(std::shared_ptr<Controls> controls_) : controls(std::move(controls_)) {
    display = updateDisplay();
}

bool DFJKOption::press() {
    OptionsMenu* menu = OptionsMenu::instance;
    // Needs both a live options screen to open on and a registered maker for the key screen; if
    // either is missing, the press does nothing.
    if (menu && OptionsMenu::keyBindScreen) menu->openSubState(OptionsMenu::keyBindScreen());
    return false;
}

CustomizeGameplay::CustomizeGameplay(std::string desc) {
    description = std::move(desc);
    display = updateDisplay();
}

bool CustomizeGameplay::press() {
    TRACE("switch");
    // The screen is built by a maker function that may be unset, in which case the options screen
    // simply stays.
    if (OptionsMenu::layoutScreen) FlxG::switchState(OptionsMenu::layoutScreen());
    return false;
}

ReplayOption::ReplayOption(std::string desc) {
    description = std::move(desc);
    display = updateDisplay();
}

bool ReplayOption::press() {
    TRACE("switch");
    FlxG::switchState(ScreenMakers::loadReplay());
    return false;
}

OffsetMenu::OffsetMenu(std::string desc) {
    description = std::move(desc);
    display = updateDisplay();
}

bool OffsetMenu::press() {
    TRACE("switch");
    const std::string title(content::kWeeks[0].songs[0]);
    LoadedChart chart;
    try {
        // Loaded before the session is touched, so a chart that fails to load leaves the current
        // session as it was.
        chart = Song::load(Highscore::formatSong(title, 1), title);
    } catch (const std::exception& e) {
        // Without the chart there is nothing to time against: stay on the options screen.
        TRACE("Cannot load the offset chart " + platform::printable(title) + ": " +
              platform::printable(e.what(), 1024));
        return false;
    }
    SongSession& session = SongSession::current();
    // Replaces the current session with an offset test that has an empty playlist and no replay.
    // The chart is moved in, so the local `chart` must not be used afterwards.
    session.start({.kind = SongStart::Kind::offsetTest,
                   .chart = std::move(chart),
                   .difficulty = 0,
                   .week = 0,
                   .playlist = {},
                   .replay = nullptr});
    TRACE("CUR WEEK0");
    // Must follow session.start(), because the next state is made from this session.
    FlxG::switchState(ScreenMakers::nextState(ScreenMakers::song(), session, false));
    return false;
}
