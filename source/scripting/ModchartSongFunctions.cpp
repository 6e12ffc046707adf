// The host functions that steer the song: the background video, the cameras and the HUD, the strum
// line, the notes on screen, the actors' members and the window.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "characters/Character.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "platform/Error.h"
#include "platform/app/Window.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "scripting/ModchartCalls.h"
#include "scripting/ModchartState.h"
#include "video/BackgroundVideo.h"
#include "video/GlobalVideo.h"

extern "C" {
#include <lua.h>
}

using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// The least size resizeWindow grants. Both minimums also hold up its upper bounds, so the clamp
// range can't turn inside out on a tiny display.
constexpr int32_t kMinWindowWidth = 320;
constexpr int32_t kMinWindowHeight = 180;

// The way to the running song for the helpers and entries below. With no song it throws, which
// ends the host call before anything is dereferenced.
PlayState& song() {
    if (!PlayState::instance) throw platform::Error("no song is playing");
    return *PlayState::instance;
}

flixel::FlxCamera& hudCamera() {
    auto& cam = song().camHUD;
    if (!cam) throw platform::Error("no HUD camera");
    return *cam;
}

flixel::FlxCamera& gameCamera() {
    if (!FlxG::camera) throw platform::Error("no game camera");
    return *FlxG::camera;
}

// The same rule as LuaArgs::integer, for products computed here. Two finite factors can still
// overflow to infinity, which gives 0; 150.5 gives 150.
int32_t wholeOf(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

BackgroundVideo& video() {
    BackgroundVideo* handler = GlobalVideo::get();
    if (!handler) throw platform::Error("no background video");
    return *handler;
}

FlxSprite& videoSprite() {
    auto& sprite = song().videoSprite;
    if (!sprite) throw platform::Error("no background video sprite");
    return *sprite;
}

Note& noteAt(int32_t index) {
    const auto& notes = song().noteField().notes;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. A slot
    // inside the range may also be empty, and that raises the same error as an index past the end.
    if (!notes || index < 0 || static_cast<size_t>(index) >= notes->members.size() ||
        !notes->members[static_cast<size_t>(index)])
        missing("no rendered note at index", index);
    return *notes->members[static_cast<size_t>(index)];
}

Note& parentOf(int32_t index) {
    Note& note = noteAt(index);
    // Two different errors can come out of here: noteAt's when the index itself has no note, and
    // this one when the note exists but has no predecessor, as for the first of a chain.
    if (!note.prevNote) missing("no note before the rendered note at index", index);
    return *note.prevNote;
}

// The actor named by argument `at`: a sprite, or another object reached by member names.
ModchartState::Actor actorAt(ModchartState& state, LuaArgs& args, int at) {
    // The lookup takes the argument itself, not its text. The text is only fetched for the error
    // message, where an argument that is neither string nor number shows as "nil".
    ModchartState::Actor actor = state.findActorAt(args, at);
    if (!actor.found()) missing("no actor named", args.text(at).value_or("nil"));
    return actor;
}

FlxSprite& spriteAt(ModchartState& state, LuaArgs& args, int at) {
    auto actor = actorAt(state, args, at);
    // An actor may be found and still not be a sprite. Callers that need sprite-only parts such as
    // velocity, drag or size stop here, whereas setMember and giveMember also accept the other
    // kind.
    if (!actor.sprite) missing("not a sprite:", args.textOr(at));
    // Kept alive by its owner (the song, the strum group or the script's table) for the call.
    return *actor.sprite;
}

// A member of an actor, written through its setter.
void setMember(ModchartState& state, LuaArgs& args, int at, const char* member, double value) {
    auto actor = actorAt(state, args, at);
    FlxSprite* s = actor.sprite.get();
    // Not a sprite: the member is written by name through reflection, so the full name matters on
    // this path.
    if (!s) {
        actor.other.set(member, flixel::reflect::Value(value));
        return;
    }
    // For sprites the first letter picks the setter, so this only suits "x", "y", "alpha" and
    // "angle". Any other name starting with one of these letters would be taken for one of them,
    // and the rest, "width" included, are ignored.
    switch (member[0]) {
        case 'x':
            s->set_x(value);
            break;
        case 'y':
            s->set_y(value);
            break;
        case 'a':
            // The second letter tells "alpha" from "angle".
            if (member[1] == 'l')
                s->set_alpha(value);
            else
                s->set_angle(value);
            break;
        default:
            break;
    }
}

int giveMember(ModchartState& state, LuaArgs& args, int at, const char* member) {
    auto actor = actorAt(state, args, at);
    const FlxSprite* s = actor.sprite.get();
    if (!s) {
        const flixel::reflect::Value v = actor.other.get(member);
        const double n = v.toNumber();
        // A member whose value doesn't convert to a number comes out as NaN. The script then gets
        // no result, which reads as nil in an assignment, rather than a NaN that would spread
        // through its sums.
        if (std::isnan(n)) return args.none();
        return args.giveNumber(n);
    }
    // Chosen by first letter as in setMember, with "width" and "height" added since they can be
    // read here. A new member needs a case of its own and a first letter that doesn't clash.
    switch (member[0]) {
        case 'x':
            return args.giveNumber(s->x);
        case 'y':
            return args.giveNumber(s->y);
        case 'w':
            return args.giveNumber(s->get_width());
        case 'h':
            return args.giveNumber(s->get_height());
        case 'a':
            return args.giveNumber(member[1] == 'l' ? s->alpha : s->angle);
        default:
            return args.none();
    }
}

// Null when there is no stage. The getters below use this one and so still answer for a headless
// window, while moving and resizing go through movableWindow.
platform::Window* window() {
    auto* stage = FlxG::get_stage();
    return stage ? stage->get_window() : nullptr;
}

// The window to move or size: none when headless.
platform::Window* movableWindow() {
    platform::Window* w = window();
    return w && !w->headless() ? w : nullptr;
}

// Setters take their values first and the target last, as in setActorX(value, actor) or
// setRenderedNotePos(x, y, index); getters and playActorAnimation take the target first. A
// trailing true marks an entry as quick; those without it keep the default false. The lambdas
// capture nothing, which is what lets them convert to HostFunction pointers.
const HostEntry kSongFunctions[] = {
    // ---- background video ----
    {"initBackgroundVideo",
     [](ModchartState& s, LuaArgs& a) {
         const std::string name(a.textOr(1));
         // The name goes into a path, so one that isn't plain is refused, as is one with ".."
         // anywhere in it, even "a..b".
         if (!platform::ContentPaths::isPlainName(name) || name.find("..") != std::string::npos)
             throw platform::Error("refused video name \"" + name + "\" (a file name only)");
         const std::string path = "assets/videos/" + name + ".webm";
         s.log("playing ", path);
         // Resolved before the song is asked to play, so a missing file ends as a script error and
         // leaves the current video alone. The log line above is written either way.
         if (!platform::ContentPaths::resolve(path)) missing("no video", path);
         song().backgroundVideo(path);
         return a.none();
     }},
    {"pauseVideo",
     [](ModchartState&, LuaArgs& a) {
         // Pauses only when not yet paused, so a script may call this every frame without
         // repeating pause(). resumeVideo mirrors the test.
         if (!video().flag("paused")) video().pause();
         return a.none();
     }},
    {"resumeVideo",
     [](ModchartState&, LuaArgs& a) {
         if (video().flag("paused")) video().resume();
         return a.none();
     }},
    {"restartVideo",
     [](ModchartState&, LuaArgs& a) {
         video().restart();
         return a.none();
     }},
    {"getVideoSpriteX", [](ModchartState&, LuaArgs& a) { return a.giveNumber(videoSprite().x); }, true},
    {"getVideoSpriteY", [](ModchartState&, LuaArgs& a) { return a.giveNumber(videoSprite().y); }, true},
    {"setVideoSpritePos",
     [](ModchartState&, LuaArgs& a) {
         videoSprite().setPosition(a.integer(1), a.integer(2));
         return a.none();
     }},
    {"setVideoSpriteScale",
     [](ModchartState&, LuaArgs& a) {
         FlxSprite& s = videoSprite();
         // The factor applies to the width the sprite reports at this moment, and the product is
         // cut to whole pixels: 641 times 0.5 passes 320.
         s.setGraphicSize(wholeOf(s.get_width() * a.number(1)), 0);
         return a.none();
     }},

    // ---- HUD, cameras, health and strum line ----
    {"setHudAngle",
     [](ModchartState&, LuaArgs& a) {
         hudCamera().set_angle(a.number(1));
         return a.none();
     },
     true},
    {"setHealth",
     [](ModchartState&, LuaArgs& a) {
         // Written straight to the song. A NaN or infinite argument has already become 0 in
         // number().
         song().health = a.number(1);
         return a.none();
     },
     true},
    {"setHudPosition",
     [](ModchartState&, LuaArgs& a) {
         // Whole pixels only: 10.9 sets 10, and a missing argument sets 0. setCamPosition follows
         // the same rule.
         hudCamera().set_x(a.integer(1));
         hudCamera().set_y(a.integer(2));
         return a.none();
     },
     true},
    {"getHudX", [](ModchartState&, LuaArgs& a) { return a.giveNumber(hudCamera().x); }, true},
    {"getHudY", [](ModchartState&, LuaArgs& a) { return a.giveNumber(hudCamera().y); }, true},
    {"setCamPosition",
     [](ModchartState&, LuaArgs& a) {
         gameCamera().set_x(a.integer(1));
         gameCamera().set_y(a.integer(2));
         return a.none();
     },
     true},
    {"getCameraX", [](ModchartState&, LuaArgs& a) { return a.giveNumber(gameCamera().x); }, true},
    {"getCameraY", [](ModchartState&, LuaArgs& a) { return a.giveNumber(gameCamera().y); }, true},
    {"setCamZoom",
     [](ModchartState&, LuaArgs& a) {
         // Read as a fraction, unlike the positions, so 1.05 is kept. A missing argument gives a
         // zoom of 0.
         gameCamera().set_zoom(a.number(1));
         return a.none();
     },
     true},
    {"setHudZoom",
     [](ModchartState&, LuaArgs& a) {
         hudCamera().set_zoom(a.number(1));
         return a.none();
     },
     true},
    {"setStrumlineY",
     [](ModchartState&, LuaArgs& a) {
         auto& line = song().noteField().strumLine;
         if (!line) throw platform::Error("no strum line");
         line->set_y(a.number(1));
         return a.none();
     },
     true},

    // ---- rendered notes ----
    {"getRenderedNotes",
     [](ModchartState&, LuaArgs& a) {
         const auto& notes = song().noteField().notes;
         // This is the group's length, while noteAt checks against members.size() and refuses
         // empty slots. A script looping from 0 up to this count must therefore still expect an
         // error for a slot without a note.
         return a.giveInt(notes ? notes->length : 0);
     },
     true},
    {"getRenderedNoteX", [](ModchartState&, LuaArgs& a) { return a.giveNumber(noteAt(a.integer(1)).x); },
     true},
    {"getRenderedNoteY", [](ModchartState&, LuaArgs& a) { return a.giveNumber(noteAt(a.integer(1)).y); },
     true},
    {"getRenderedNoteType",
     [](ModchartState&, LuaArgs& a) { return a.giveInt(noteAt(a.integer(1)).noteData); }, true},
    {"isSustain", [](ModchartState&, LuaArgs& a) { return a.giveFlag(noteAt(a.integer(1)).isSustainNote); },
     true},
    {"isParentSustain",
     [](ModchartState&, LuaArgs& a) { return a.giveFlag(parentOf(a.integer(1)).isSustainNote); }, true},
    {"getRenderedNoteParentX",
     [](ModchartState&, LuaArgs& a) { return a.giveNumber(parentOf(a.integer(1)).x); }, true},
    {"getRenderedNoteParentY",
     [](ModchartState&, LuaArgs& a) { return a.giveNumber(parentOf(a.integer(1)).y); }, true},
    {"getRenderedNoteHit",
     [](ModchartState&, LuaArgs& a) { return a.giveFlag(noteAt(a.integer(1)).mustPress); }, true},
    {"getRenderedNoteCalcX",
     [](ModchartState&, LuaArgs& a) {
         // Gives the x of the strum arrow in the note's lane, not of the note itself. The lane is
         // the absolute value of noteData, so -3 looks up lane 3. The sum is done in 64 bits
         // because the lowest Int has no positive counterpart; it is capped at 2147483647 and then
         // fails the size test below.
         const Note& note = noteAt(a.integer(1));
         // A lane written by name may be any Int, the lowest one included.
         const auto lane = static_cast<int32_t>(
             std::min<int64_t>(std::abs(int64_t{note.noteData}), std::numeric_limits<int32_t>::max()));
         // The same lane number indexes either group: playerStrums for a note the player must
         // press, strumLineNotes for the others.
         const auto& group = note.mustPress ? PlayState::playerStrums : PlayState::strumLineNotes;
         if (!group || static_cast<size_t>(lane) >= group->members.size() ||
             !group->members[static_cast<size_t>(lane)])
             missing("no strum arrow for lane", lane);
         return a.giveNumber(group->members[static_cast<size_t>(lane)]->x);
     },
     true},
    {"anyNotes",
     [](ModchartState&, LuaArgs& a) {
         const auto& notes = song().noteField().notes;
         // Only the number of slots is tested, so a slot holding no note counts too.
         return a.giveFlag(notes && !notes->members.empty());
     },
     true},
    {"getRenderedNoteStrumtime",
     [](ModchartState&, LuaArgs& a) { return a.giveNumber(noteAt(a.integer(1)).strumTime); }, true},
    {"getRenderedNoteScaleX",
     [](ModchartState&, LuaArgs& a) {
         const Note& note = noteAt(a.integer(1));
         // A note without a scale point reads as unscaled.
         return a.giveNumber(note.scale ? note.scale->get_x() : 1.0);
     },
     true},
    {"setRenderedNotePos",
     [](ModchartState&, LuaArgs& a) {
         const int32_t index = a.integer(3);
         const auto& notes = song().noteField().notes;
         // Repeats noteAt's test in order to raise its own message, so a change to the rules for a
         // valid index belongs in both places.
         if (!notes || index < 0 || static_cast<size_t>(index) >= notes->members.size() ||
             !notes->members[static_cast<size_t>(index)])
             throw platform::Error(
                 "error! you cannot set a rendered notes position when it doesnt exist! ID: " +
                 std::to_string(index));
         Note& note = *notes->members[static_cast<size_t>(index)];
         // Each note setter in this table raises this flag along with its change, and only after
         // the note is found, so a failed call marks nothing. A new setter should do the same.
         note.modifiedByLua = true;
         note.set_x(a.number(1));
         note.set_y(a.number(2));
         return a.none();
     },
     true},
    {"setRenderedNoteAlpha",
     [](ModchartState&, LuaArgs& a) {
         Note& note = noteAt(a.integer(2));
         note.modifiedByLua = true;
         note.set_alpha(a.number(1));
         return a.none();
     },
     true},
    {"setRenderedNoteScale",
     [](ModchartState&, LuaArgs& a) {
         Note& note = noteAt(a.integer(3));
         note.modifiedByLua = true;
         // Takes a width and a height in whole pixels, not factors as setActorScale does: a script
         // passing 0.7 would send 0.
         note.setGraphicSize(a.integer(1), a.integer(2));
         return a.none();
     }},
    {"getRenderedNoteWidth",
     [](ModchartState&, LuaArgs& a) { return a.giveNumber(noteAt(a.integer(1)).get_width()); }, true},
    {"setRenderedNoteAngle",
     [](ModchartState&, LuaArgs& a) {
         Note& note = noteAt(a.integer(2));
         note.modifiedByLua = true;
         note.set_angle(a.number(1));
         return a.none();
     },
     true},

    // ---- actors ----
    {"setActorX",
     [](ModchartState& s, LuaArgs& a) {
         // Cut to a whole number before it is stored, so 12.7 becomes 12; setActorY and
         // setActorAngle do likewise. A script adding less than 1 per call to a whole position
         // therefore never moves the actor.
         setMember(s, a, 2, "x", a.integer(1));
         return a.none();
     },
     true},
    {"setActorAccelerationX",
     [](ModchartState& s, LuaArgs& a) {
         // Goes to the sprite itself, so an actor that isn't a sprite raises an error here, where
         // setActorX would have set its member by name.
         spriteAt(s, a, 2).acceleration->set_x(a.integer(1));
         return a.none();
     },
     true},
    {"setActorDragX",
     [](ModchartState& s, LuaArgs& a) {
         spriteAt(s, a, 2).drag->set_x(a.integer(1));
         return a.none();
     },
     true},
    {"setActorVelocityX",
     [](ModchartState& s, LuaArgs& a) {
         spriteAt(s, a, 2).velocity->set_x(a.integer(1));
         return a.none();
     },
     true},
    {"playActorAnimation",
     [](ModchartState& s, LuaArgs& a) {
         // playAnim belongs to Character, so a plain sprite, though a valid actor, is refused.
         // spriteAt has already raised its own error for an unknown name.
         auto* character = dynamic_cast<Character*>(&spriteAt(s, a, 1));
         if (!character) missing("no playAnim on actor", a.textOr(1));
         // Both flags may be left out and then read as false. The name is copied into a string
         // because textOr gives only a view.
         character->playAnim(std::string(a.textOr(2)), a.flag(3), a.flag(4));
         return a.none();
     }},
    {"setActorAlpha",
     [](ModchartState& s, LuaArgs& a) {
         // Read with number(), since cutting it to an integer would turn 0.5 into 0.
         setMember(s, a, 2, "alpha", a.number(1));
         return a.none();
     },
     true},
    {"setActorY",
     [](ModchartState& s, LuaArgs& a) {
         setMember(s, a, 2, "y", a.integer(1));
         return a.none();
     },
     true},
    {"setActorAccelerationY",
     [](ModchartState& s, LuaArgs& a) {
         spriteAt(s, a, 2).acceleration->set_y(a.integer(1));
         return a.none();
     },
     true},
    {"setActorDragY",
     [](ModchartState& s, LuaArgs& a) {
         spriteAt(s, a, 2).drag->set_y(a.integer(1));
         return a.none();
     },
     true},
    {"setActorVelocityY",
     [](ModchartState& s, LuaArgs& a) {
         spriteAt(s, a, 2).velocity->set_y(a.integer(1));
         return a.none();
     },
     true},
    {"setActorAngle",
     [](ModchartState& s, LuaArgs& a) {
         setMember(s, a, 2, "angle", a.integer(1));
         return a.none();
     },
     true},
    {"setActorScale",
     [](ModchartState& s, LuaArgs& a) {
         FlxSprite& sprite = spriteAt(s, a, 2);
         // Only a width is passed; the height is left to setGraphicSize's default. A reported
         // width of 150 with a factor of 1.5 asks for 225.
         sprite.setGraphicSize(wholeOf(sprite.get_width() * a.number(1)));
         return a.none();
     }},
    {"setActorScaleXY",
     [](ModchartState& s, LuaArgs& a) {
         FlxSprite& sprite = spriteAt(s, a, 3);
         // Each side has its own factor and is cut to whole pixels separately: 150 by 100 with 2
         // and 0.335 asks for 300 by 33.
         sprite.setGraphicSize(wholeOf(sprite.get_width() * a.number(1)),
                               wholeOf(sprite.get_height() * a.number(2)));
         return a.none();
     }},
    {"setActorFlipX",
     [](ModchartState& s, LuaArgs& a) {
         // Follows the rules of flag(): true or a number such as 1 flips, while 0, nil and any
         // string clear the flip.
         spriteAt(s, a, 2).set_flipX(a.flag(1));
         return a.none();
     },
     true},
    {"setActorFlipY",
     [](ModchartState& s, LuaArgs& a) {
         spriteAt(s, a, 2).set_flipY(a.flag(1));
         return a.none();
     },
     true},
    {"getActorWidth", [](ModchartState& s, LuaArgs& a) { return giveMember(s, a, 1, "width"); }, true},
    {"getActorHeight", [](ModchartState& s, LuaArgs& a) { return giveMember(s, a, 1, "height"); }, true},
    {"getActorAlpha", [](ModchartState& s, LuaArgs& a) { return giveMember(s, a, 1, "alpha"); }, true},
    {"getActorAngle", [](ModchartState& s, LuaArgs& a) { return giveMember(s, a, 1, "angle"); }, true},
    {"getActorX", [](ModchartState& s, LuaArgs& a) { return giveMember(s, a, 1, "x"); }, true},
    {"getActorY", [](ModchartState& s, LuaArgs& a) { return giveMember(s, a, 1, "y"); }, true},

    // ---- window and screen ----
    {"setWindowPos",
     [](ModchartState&, LuaArgs& a) {
         if (platform::Window* w = movableWindow()) {
             // Kept on its display.
             const platform::DisplayMode mode = w->get_displayMode();
             // Limits one coordinate so that the window's far edge stays on the display. With a
             // display of 1920 and a window of 1280, 900 becomes 640 and -50 becomes 0. A window
             // larger than the display goes to 0, and when the display size is unknown (0) only
             // the lower limit applies.
             const auto onDisplay = [](int32_t v, int32_t display, int32_t size) {
                 v = std::max(0, v);
                 return display > 0 ? std::min(v, std::max(0, display - size)) : v;
             };
             w->move(onDisplay(a.integer(1), mode.width, w->get_width()),
                     onDisplay(a.integer(2), mode.height, w->get_height()));
         }
         return a.none();
     }},
    {"getWindowX",
     [](ModchartState&, LuaArgs& a) {
         platform::Window* w = window();
         // Without a window the answer is 0 rather than an error, as in the other window and
         // screen getters.
         return a.giveInt(w ? w->get_x() : 0);
     }},
    {"getWindowY",
     [](ModchartState&, LuaArgs& a) {
         platform::Window* w = window();
         return a.giveInt(w ? w->get_y() : 0);
     }},
    {"resizeWindow",
     [](ModchartState&, LuaArgs& a) {
         if (platform::Window* w = movableWindow()) {
             const platform::DisplayMode mode = w->get_displayMode();
             // A display that reports no size gets 16384 as its limit. The outer max keeps the
             // limit at or above the minimum, which std::clamp requires. On a display 1920 wide,
             // 100 becomes 320 and 5000 becomes 1920.
             const int32_t maxW = std::max(kMinWindowWidth, mode.width > 0 ? mode.width : 16384);
             const int32_t maxH = std::max(kMinWindowHeight, mode.height > 0 ? mode.height : 16384);
             w->resize(std::clamp(a.integer(1), kMinWindowWidth, maxW),
                       std::clamp(a.integer(2), kMinWindowHeight, maxH));
         }
         return a.none();
     }},
    {"getScreenWidth",
     [](ModchartState&, LuaArgs& a) {
         platform::Window* w = window();
         // The size of the display the window is on, not of the window; getWindowWidth gives that.
         return a.giveInt(w ? w->get_displayMode().width : 0);
     }},
    {"getScreenHeight",
     [](ModchartState&, LuaArgs& a) {
         platform::Window* w = window();
         return a.giveInt(w ? w->get_displayMode().height : 0);
     }},
    {"getWindowWidth",
     [](ModchartState&, LuaArgs& a) {
         platform::Window* w = window();
         return a.giveInt(w ? w->get_width() : 0);
     }},
    {"getWindowHeight",
     [](ModchartState&, LuaArgs& a) {
         platform::Window* w = window();
         return a.giveInt(w ? w->get_height() : 0);
     }},
};

}  // namespace

std::span<const HostEntry> songFunctions() {
    // The span refers to the static table above, so it stays valid as long as the program runs.
    // Its order is the order of registration.
    return kSongFunctions;
}
