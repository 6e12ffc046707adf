/*
 * Compares a published version answer with the running build and shows a notice with the change
 * list when the two differ. takeAnswer() splits the text, asks isOutdated() and keeps the result
 * in statics; create() copies them into the text once, so later changes to them do not reach a
 * notice already on screen. From then on three repeating timers start new colour, angle and alpha
 * tweens, while update() handles the input. Leaving sets leftState, which outlives the screen and
 * keeps isOutdated() false until resetStatics().
 */
#include "menus/OutdatedSubState.h"

#include <cctype>

#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "menus/MainMenuState.h"
#include "platform/Trace.h"

using flixel::FlxG;

bool OutdatedSubState::leftState = false;
std::string OutdatedSubState::needVer = "IDFK LOL";
std::string OutdatedSubState::currChanges = "dk";
std::string OutdatedSubState::versionFileUrl;
std::string OutdatedSubState::changelogUrl;
int32_t OutdatedSubState::versionCheckTimeoutMs = 5000;

namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// The version comes from the network: percent-encoded, it stays one path segment of the page.
std::string encodeSegment(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte above 127 can be negative as a plain char, which
    // std::isalnum does not accept and which would index outside hex. A blank, 0x20, comes out as
    // "%20".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

flixel::tweens::TweenOptions eased() {
    flixel::tweens::TweenOptions o;
    o.ease = flixel::tweens::FlxEase::quartInOut;
    return o;
}

}  // namespace

OutdatedSubState::OutdatedSubState(flixel::addons::transition::TransitionDataPtr transIn_,
                                   flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {}

// Repeats the initial values from the definitions above, so a new default has to be entered in
// both places.
void OutdatedSubState::resetStatics() {
    leftState = false;
    needVer = "IDFK LOL";
    currChanges = "dk";
    versionFileUrl.clear();
    changelogUrl.clear();
    versionCheckTimeoutMs = 5000;
}

// "2.1;- new song" gives version "2.1" and changes "- new song". Without a ";" the version stays
// empty; without a "-" the whole text becomes the change list.
OutdatedSubState::Answer OutdatedSubState::parse(const std::string& text) {
    Answer a;
    const size_t semi = text.find(';');
    a.version = semi == std::string::npos ? std::string() : text.substr(0, semi);
    const size_t dash = text.find('-');
    a.changes = dash == std::string::npos ? text : text.substr(dash);
    return a;
}

// The test is a substring search, not an ordering: a published "1.2" is found inside a running
// "1.2.3" and counts as current. An empty version is found in any string, so an answer without a
// ";" never raises the notice. A non-empty nightly turns the notice off altogether.
bool OutdatedSubState::isOutdated(const std::string& published) {
    return MainMenuState::marroEngineVer.find(trim(published)) == std::string::npos && !leftState &&
           MainMenuState::nightly.empty();
}

// The statics are written only after the check, so an answer that is not newsworthy leaves the
// earlier values in place.
bool OutdatedSubState::takeAnswer(const std::string& text) {
    const Answer a = parse(text);
    if (!isOutdated(a.version)) return false;
    TRACE("outdated lmao! " + a.version + " != " + MainMenuState::marroEngineVer);
    needVer = a.version;
    currChanges = a.changes;
    return true;
}

void OutdatedSubState::create() {
    MusicBeatState::create();

    bg = std::make_shared<flixel::FlxSprite>(0, 0);
    bg->loadGraphic(Paths::image(std::string(content::music::kOutdatedBackground), std::string("shared")));
    bg->scale->set(bg->scale->get_x() * 1.55, bg->scale->get_y() * 1.55);
    bg->screenCenter();
    add(bg);

    logo = std::make_shared<flixel::FlxSprite>(FlxG::width, 0);
    logo->loadGraphic(Paths::image("MarroEngineLogo"));
    logo->scale->set(0.3, 0.3);
    logo->x -= logo->frameHeight;
    logo->y -= 180;
    logo->set_alpha(0.8);
    add(logo);

    txt = std::make_shared<flixel::text::FlxText>(
        0, 0, FlxG::width,
        "Your Marro Engine is outdated!\nYou are on " + MainMenuState::marroEngineVer +
            "\nwhile the most recent version is " + needVer + "." + "\n\nWhat's new:\n\n" + currChanges +
            "\n& more changes and bugfixes in the full changelog" +
            "\n\nPress Space to view the full changelog and update\nor ESCAPE to ignore this",
        32);
    txt->setFormat(std::string("VCR OSD Mono"), 32, flixel::util::FlxColor(0xFFC8C8C8u),
                   std::string("center"));
    txt->set_borderColor(flixel::util::FlxColor(0xFF000000u));
    txt->set_borderSize(3);
    txt->set_borderStyle(flixel::text::FlxTextBorderStyle::OUTLINE);
    txt->screenCenter();
    add(txt);

    auto colour = [](const std::string& text) {
        return flixel::util::FlxColor::fromString(text).value_or(flixel::util::FlxColor(0xFFFFFFFFu));
    };
    flixel::tweens::FlxTween::color(bg, 2, bg->color, colour(bgColors[static_cast<size_t>(colorRotation)]));
    flixel::tweens::FlxTween::angle(logo, logo->angle, -10, 2, eased());

    // The timers die with the screen's timer manager on a switch; the callbacks check the screen too.
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    // Starts a timer that calls one member function every period seconds; the loop count of 0 at
    // the end means it repeats without limit. Capturing a weak pointer keeps the timer from
    // holding the screen alive.
    auto every = [weak](double period, void (OutdatedSubState::*tick)()) {
        std::make_shared<flixel::util::FlxTimer>()->start(
            period,
            [weak, tick](flixel::util::FlxTimer&) {
                if (auto self = weak.lock()) (static_cast<OutdatedSubState*>(self.get())->*tick)();
            },
            0);
    };
    every(2, &OutdatedSubState::cycleColor);
    every(2, &OutdatedSubState::swingLogo);
    every(0.8, &OutdatedSubState::pulseLogo);
}

void OutdatedSubState::cycleColor() {
    const auto to = flixel::util::FlxColor::fromString(bgColors[static_cast<size_t>(colorRotation)])
                        .value_or(flixel::util::FlxColor(0xFFFFFFFFu));
    flixel::tweens::FlxTween::color(bg, 2, bg->color, to);
    // The index runs 1, 2, 3, 0 and round again, so it stays inside the four colours.
    colorRotation = colorRotation < static_cast<int32_t>(bgColors.size()) - 1 ? colorRotation + 1 : 0;
}

void OutdatedSubState::swingLogo() {
    // The target follows from where the logo stands: exactly -10 sends it to 10, any other angle
    // back to -10. The tween lasts as long as the timer's period.
    flixel::tweens::FlxTween::angle(logo, logo->angle, logo->angle == -10 ? 10 : -10, 2, eased());
}

void OutdatedSubState::pulseLogo() {
    auto values = std::make_shared<platform::DynamicRecord>();
    // Same scheme as the swing: exactly 0.8 goes up to 1, everything else goes down to 0.8.
    values->set("alpha", logo->alpha == 0.8 ? 1.0 : 0.8);
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(logo), platform::Dynamic(values), 0.8,
                                    eased());
}

void OutdatedSubState::update(double elapsed) {
    auto controls = get_controls();
    // _leaving shuts out both keys once the switch is requested, so a second press cannot queue
    // another main menu or open the page.
    if (!_leaving && controls && controls->get_ACCEPT()) {
        if (changelogUrl.empty())
            TRACE("No changelog address set");
        else
            fancyOpenURL(changelogUrl + encodeSegment(needVer));
    }
    if (!_leaving && controls && controls->get_BACK()) {
        leftState = true;
        _leaving = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}
