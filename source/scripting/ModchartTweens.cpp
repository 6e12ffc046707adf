// The script's tweens: the game camera, the HUD camera and actors, eased by the function's suffix
// (none: linear, "Out": cubeOut, "In": cubeIn; the fades circIn and circOut). When a tween ends it
// calls the named script function with the actor's id, or "camera" for the cameras.

#include <memory>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/Error.h"
#include "play/PlayState.h"
#include "scripting/ModchartCalls.h"
#include "scripting/ModchartState.h"

using flixel::FlxG;
using flixel::tweens::FlxEase;
using platform::Dynamic;

namespace {

enum class Kind {
    CameraPos,
    CameraAngle,
    CameraZoom,
    HudPos,
    HudAngle,
    HudZoom,
    Pos,
    PosXAngle,
    PosYAngle,
    Angle,
    Fade
};
enum class Ease { Linear, CubeOut, CubeIn, CircIn, CircOut };

double (*easeOf(Ease e))(double) {
    switch (e) {
        case Ease::CubeOut:
            return FlxEase::cubeOut;
        case Ease::CubeIn:
            return FlxEase::cubeIn;
        case Ease::CircIn:
            return FlxEase::circIn;
        case Ease::CircOut:
            return FlxEase::circOut;
        default:
            return FlxEase::linear;
    }
}

// About what a tween, its values and its completion take, besides the texts it keeps.
constexpr std::size_t kTweenBytes = 1024;
constexpr const char* kName = "the completion's name";

constexpr bool onCamera(Kind k) {
    return k <= Kind::HudZoom;
}

template <Kind K, Ease E>
int tween(ModchartState& state, LuaArgs& a) {
    flixel::reflect::ObjectRef target;
    Dynamic values = Dynamic::record();
    std::string id;
    double seconds = 0;
    std::optional<std::string> name;
    if constexpr (onCamera(K)) {
        constexpr bool hud = K >= Kind::HudPos;
        if constexpr (hud) {
            if (!PlayState::instance || !PlayState::instance->camHUD) throw platform::Error("no HUD camera");
            target = flixel::reflect::ObjectRef(PlayState::instance->camHUD);
        } else {
            if (!FlxG::camera) throw platform::Error("no game camera");
            target = flixel::reflect::ObjectRef(FlxG::camera);
        }
        if constexpr (K == Kind::CameraPos || K == Kind::HudPos) {
            values.set("x", Dynamic(a.integer(1)));
            values.set("y", Dynamic(a.integer(2)));
            seconds = a.number(3);
            name = a.keptTextIfGiven(4, kName);
        } else {
            values.set(K == Kind::CameraAngle || K == Kind::HudAngle ? "angle" : "zoom",
                       Dynamic(a.number(1)));
            seconds = a.number(2);
            name = a.keptTextIfGiven(3, kName);
        }
        id = "camera";
    } else {
        const auto given = a.keptTextIfGiven(1, "the actor's name");
        id = given.value_or("nil");
        target = state.getActorByName(given ? std::optional<std::string>(id) : std::nullopt);
        if (target.isNull()) missing("no actor named", id);
        switch (K) {
            case Kind::Pos:
                values.set("x", Dynamic(a.integer(2)));
                values.set("y", Dynamic(a.integer(3)));
                seconds = a.number(4);
                name = a.keptTextIfGiven(5, kName);
                break;
            case Kind::PosXAngle:
            case Kind::PosYAngle:
                values.set(K == Kind::PosXAngle ? "x" : "y", Dynamic(a.integer(2)));
                values.set("angle", Dynamic(a.number(3)));
                seconds = a.number(4);
                name = a.keptTextIfGiven(5, kName);
                break;
            case Kind::Angle:
                values.set("angle", Dynamic(a.integer(2)));
                seconds = a.number(3);
                name = a.keptTextIfGiven(4, kName);
                break;
            default:
                values.set("alpha", Dynamic(a.number(2)));
                seconds = a.number(3);
                name = a.keptTextIfGiven(4, kName);
                break;
        }
    }
    flixel::tweens::TweenOptions options;
    options.ease = easeOf(E);
    // What the tween keeps for the script: itself, the completion's name and the actor's.
    const std::size_t kept = kTweenBytes + (name ? name->size() : 0) + id.size();
    // The completion holds what is charged: the tween lets go of it when it ends (a finished
    // tween itself may be kept by the manager for reuse).
    auto charged = std::make_shared<const char>('\0');
    // The tween may outlive the state: after die (or once the song is gone) it calls nothing.
    options.onComplete = [weak = state.weak_from_this(), function = name.value_or(std::string()),
                          argument = std::move(id), charged](flixel::tweens::FlxTween&) {
        if (function.empty()) return;
        if (auto owner = weak.lock()) owner->callLua(function, {Dynamic(argument)}, std::nullopt);
    };
    auto made = flixel::tweens::FlxTween::tween(target, values, seconds, std::move(options));
    // A tween is the game's memory held for the script until it ends.
    try {
        state.chargeHost(charged, kept);
    } catch (const std::exception&) {
        made->cancel();
        throw;
    }
    return a.none();
}

// One group of ten for each ease.
#define QVG_TWEEN_GROUP(suffix, ease)                                                                     \
    {"tweenCameraPos" suffix, tween<Kind::CameraPos, ease>},                                              \
        {"tweenCameraAngle" suffix, tween<Kind::CameraAngle, ease>},                                      \
        {"tweenCameraZoom" suffix, tween<Kind::CameraZoom, ease>},                                        \
        {"tweenHudPos" suffix, tween<Kind::HudPos, ease>},                                                \
        {"tweenHudAngle" suffix, tween<Kind::HudAngle, ease>},                                            \
        {"tweenHudZoom" suffix, tween<Kind::HudZoom, ease>}, {"tweenPos" suffix, tween<Kind::Pos, ease>}, \
        {"tweenPosXAngle" suffix, tween<Kind::PosXAngle, ease>},                                          \
        {"tweenPosYAngle" suffix, tween<Kind::PosYAngle, ease>}, {                                        \
        "tweenAngle" suffix, tween<Kind::Angle, ease>                                                     \
    }

const HostEntry kTweenFunctions[] = {
    QVG_TWEEN_GROUP("", Ease::Linear),
    QVG_TWEEN_GROUP("Out", Ease::CubeOut),
    QVG_TWEEN_GROUP("In", Ease::CubeIn),
    {"tweenFadeIn", tween<Kind::Fade, Ease::CircIn>},
    {"tweenFadeOut", tween<Kind::Fade, Ease::CircOut>},
};

#undef QVG_TWEEN_GROUP

}  // namespace

std::span<const HostEntry> tweenFunctions() {
    return kTweenFunctions;
}
