/*
 * Fills the reflection registry with the add-on classes, so that their constructors, fields,
 * properties and methods can be reached by name. registerAddonProperties is the one way in: it
 * runs a helper for the sprite effects and one for the transitions, then describes the typing
 * sound, the transition data and the typing text itself. Each description pairs a C++ type with
 * its dotted name and chains the members onto it. Where a member's type does not fit a plain
 * Value, or where a null must be refused, a lambda stands between the name and the C++ member.
 */
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/addons/effects/FlxSkewedSprite.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/addons/effects/FlxTrailArea.h"
#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "engine/addons/text/FlxTypeText.h"
#include "engine/addons/text/TypeSound.h"
#include "engine/addons/transition/FlxTransitionSprite.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/GraphicTransTileCircle.h"
#include "engine/addons/transition/GraphicTransTileDiamond.h"
#include "engine/addons/transition/GraphicTransTileSquare.h"
#include "engine/addons/transition/Transition.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/addons/transition/TransitionEffect.h"
#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionTiles.h"
#include "engine/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"
#include "engine/core/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

namespace {

// A graphic as given: its key, the graphic or the bitmap, or null.
Value assetValue(const graphics::FlxGraphicAsset& asset) {
    // The variant holds one alternative at a time and get_if gives null for the others, so the
    // tests run in turn. A key goes out as a plain string, even an empty one; it is not looked up
    // or loaded here.
    if (const auto* key = std::get_if<std::string>(&asset)) return Value(platform::Dynamic(*key));
    // Two checks are needed: g says that the variant holds a graphic pointer, *g that the pointer
    // is set. A held but empty pointer falls through to the null at the end instead of being
    // wrapped as an object.
    if (const auto* g = std::get_if<std::shared_ptr<graphics::FlxGraphic>>(&asset); g && *g)
        return Value(ObjectRef(*g));
    if (const auto* b = std::get_if<std::shared_ptr<platform::BitmapData>>(&asset); b && *b)
        return Value(ObjectRef(*b));
    // Reached when the asset holds an empty graphic or bitmap pointer, or no picture at all.
    // Readers of the property then see null rather than a reference to nothing.
    return Value();
}

// The tile pictures of the transitions: their resource, their file and the picture itself.
template <class G>
void defineTilePicture(const std::string& name) {
    // G has to offer resourceName, assetKey, a two-argument create and bitmapClass, or the
    // template does not compile. The constants are wrapped in lambdas that build a fresh
    // std::string on each read, so the registry needs no pointer to them. The two zeros let create
    // be called by name without a size.
    define<G>(name)
        .staticReadOnly("resourceName", [] { return std::string(G::resourceName); })
        .staticReadOnly("assetKey", [] { return std::string(G::assetKey); })
        .staticMethod("create", &G::create, defaults(0, 0))
        .staticMethod("bitmapClass", [] { return G::bitmapClass(); });
}

// Each chain names the base class through extends and then lists the members added to it. Members
// that need no conversion are given as plain member pointers; a constructor that takes a graphic
// is given as a lambda.
void registerEffectProperties() {
    using addons::display::FlxGridOverlay;
    // No constructor is described, as the class is used here through its static methods alone.
    // create and overlay fill in their last five arguments when a call leaves them out, with
    // different colours for each; createGrid has no defaults, so a call by name has to pass its
    // whole list.
    define<FlxGridOverlay>("flixel.addons.display.FlxGridOverlay")
        .staticMethod("create", &FlxGridOverlay::create, defaults(-1, -1, true, 0xffe7e6e6u, 0xffd9d5d5u))
        .staticMethod("createGrid", &FlxGridOverlay::createGrid)
        .staticMethod("overlay", &FlxGridOverlay::overlay, defaults(-1, -1, true, 0x88e7e6e6u, 0x88d9d5d5u));

    using addons::effects::FlxSkewedSprite;
    // The two matrices computed by the sprite, skewMatrix and drawMatrix, can be read but not
    // replaced by name, while transformMatrix and skew are exposed as objects. All three
    // constructor arguments have defaults, so a sprite can be made by name with none.
    define<FlxSkewedSprite>("flixel.addons.effects.FlxSkewedSprite")
        .extends<FlxSprite>()
        .constructor(
            [](double x, double y, const Value& graphic) {
                // The picture arrives as a loose Value because it may be a key, a graphic, a
                // bitmap or null. graphicAsset turns it into the variant that the C++ constructor
                // takes, the opposite direction of assetValue.
                return std::make_shared<FlxSkewedSprite>(x, y, graphicAsset(graphic));
            },
            defaults(0, 0, nullptr))
        .object("skew", &FlxSkewedSprite::skew)
        .object("transformMatrix", &FlxSkewedSprite::transformMatrix)
        .field("matrixExposed", &FlxSkewedSprite::matrixExposed)
        .method("drawComplex", &FlxSkewedSprite::drawComplex)
        .method("updateSkewMatrix", &FlxSkewedSprite::updateSkewMatrix)
        .readOnly("skewMatrix", &FlxSkewedSprite::get_skewMatrix)
        .readOnly("drawMatrix", &FlxSkewedSprite::get_drawMatrix);

    using addons::effects::FlxTrail;
    // Defaults belong to the last parameters: five values stand against six parameters here, so
    // target has none and must be passed. Given a target alone, the trail is built with a null
    // graphic, length 10, delay 3, alpha 0.4 and diff 0.05. The length is read-only by name and
    // grows through increaseLength, not by assignment.
    define<FlxTrail>("flixel.addons.effects.FlxTrail")
        .extends<group::FlxSpriteGroup>()
        .constructor(
            [](const FlxSpritePtr& target, const Value& graphic, int32_t length, int32_t delay, double alpha,
               double diff) {
                // The argument order must match the defaults below, since these are paired by
                // position and not by name. Adding or moving a parameter here means changing that
                // list in the same step.
                return std::make_shared<FlxTrail>(target, graphicAsset(graphic), length, delay, alpha, diff);
            },
            defaults(nullptr, 10, 3, 0.4, 0.05))
        .field("target", &FlxTrail::target)
        .field("delay", &FlxTrail::delay)
        .field("xEnabled", &FlxTrail::xEnabled)
        .field("yEnabled", &FlxTrail::yEnabled)
        .field("rotationsEnabled", &FlxTrail::rotationsEnabled)
        .field("scalesEnabled", &FlxTrail::scalesEnabled)
        .field("framesEnabled", &FlxTrail::framesEnabled)
        .readOnly("trailLength", &FlxTrail::get_trailLength)
        .readOnly("counter", &FlxTrail::get_counter)
        .readOnly("recordedCount", &FlxTrail::get_recordedCount)
        .method("increaseLength", &FlxTrail::increaseLength)
        .method("resetTrail", &FlxTrail::resetTrail)
        .method("changeGraphic",
                [](FlxTrail& t, const Value& image) { t.changeGraphic(graphicAsset(image)); })
        .method("changeValuesEnabled", &FlxTrail::changeValuesEnabled, defaults(true, true, true));

    // The area's group is any group of sprites; by name it takes a group and keeps it only when it
    // holds sprites (anything else clears it).
    using addons::effects::FlxTrailArea;
    using SpriteGroup = group::FlxTypedGroup<FlxSprite>;
    // The channel multipliers and offsets are plain fields, so a write by name goes straight into
    // the object without a setter. Only group needs a pair of lambdas, because its C++ type is
    // narrower than the group type used by name.
    define<FlxTrailArea>("flixel.addons.effects.FlxTrailArea")
        .extends<FlxSprite>()
        .constructor(
            [](int32_t x, int32_t y, int32_t width, int32_t height, double alphaMultiplier, int32_t delay,
               bool simpleRender, bool antialiasing, std::optional<platform::BlendMode> blend) {
                // blend is an std::optional, and the null at the end of the defaults stands for
                // "no mode given". With no arguments at all the area gets zeros for its place and
                // size, 0.8 as alpha multiplier and 2 as delay.
                return std::make_shared<FlxTrailArea>(x, y, width, height, alphaMultiplier, delay,
                                                      simpleRender, antialiasing, blend);
            },
            defaults(0, 0, 0, 0, 0.8, 2, false, false, nullptr))
        .field("delay", &FlxTrailArea::delay)
        .field("simpleRender", &FlxTrailArea::simpleRender)
        .field("blendMode", &FlxTrailArea::blendMode)
        .property(
            "group",
            [](const FlxTrailArea& a) { return std::static_pointer_cast<group::FlxGroupBase>(a.group); },
            [](FlxTrailArea& a, const std::shared_ptr<group::FlxGroupBase>& g) {
                // The cast judges the type of the container and not its members: an empty
                // SpriteGroup is kept, while a group that is no SpriteGroup comes out null even if
                // sprites were put in it. A null g gives null too. The getter above needs no such
                // check, as it casts towards the base.
                a.group = std::dynamic_pointer_cast<SpriteGroup>(g);
            })
        .field("redMultiplier", &FlxTrailArea::redMultiplier)
        .field("greenMultiplier", &FlxTrailArea::greenMultiplier)
        .field("blueMultiplier", &FlxTrailArea::blueMultiplier)
        .field("alphaMultiplier", &FlxTrailArea::alphaMultiplier)
        .field("redOffset", &FlxTrailArea::redOffset)
        .field("greenOffset", &FlxTrailArea::greenOffset)
        .field("blueOffset", &FlxTrailArea::blueOffset)
        .field("alphaOffset", &FlxTrailArea::alphaOffset)
        .readOnly("areaPixels", &FlxTrailArea::get_areaPixels)
        .method("resetTrail", &FlxTrailArea::resetTrail)
        .method("add", &FlxTrailArea::add);

    // The wave is one of the effect sprite's effects; its class stands under the effect interface
    // so the sprite's list hands out the waves as themselves.
    using addons::effects::chainable::FlxWaveDirection;
    using addons::effects::chainable::FlxWaveEffect;
    using addons::effects::chainable::FlxWaveMode;
    using addons::effects::chainable::IFlxEffect;
    // All seven constructor parameters have defaults, so a wave can be made by name with no
    // arguments; mode and direction are optionals whose null tells the constructor that they were
    // not chosen. active and offset are named through IFlxEffect, where they are declared.
    // interlaceOffset goes through its getter and setter, so a write by name runs the same code as
    // a write from C++.
    define<FlxWaveEffect>("flixel.addons.effects.chainable.FlxWaveEffect")
        .extends<IFlxEffect>()
        .constructorOf<std::optional<FlxWaveMode>, int32_t, double, double, int32_t,
                       std::optional<FlxWaveDirection>, double>(defaults(nullptr, 10, 0.5, 3, 5, nullptr, 0))
        .field("active", &IFlxEffect::active)
        .field("offset", &IFlxEffect::offset)
        .field("mode", &FlxWaveEffect::mode)
        .field("speed", &FlxWaveEffect::speed)
        .field("center", &FlxWaveEffect::center)
        .field("direction", &FlxWaveEffect::direction)
        .field("wavelength", &FlxWaveEffect::wavelength)
        .field("strength", &FlxWaveEffect::strength)
        .property("interlaceOffset", &FlxWaveEffect::get_interlaceOffset, &FlxWaveEffect::set_interlaceOffset)
        .readOnly("time", &FlxWaveEffect::get_time)
        .readOnly("workPixels", &FlxWaveEffect::get_workPixels)
        .method("destroy", &FlxWaveEffect::destroy)
        .method("update", &FlxWaveEffect::update)
        .method("apply", &FlxWaveEffect::apply)
        .method("calculateOffset", &FlxWaveEffect::calculateOffset);

    using addons::effects::chainable::FlxEffectSprite;
    using EffectList = std::vector<addons::effects::chainable::IFlxEffectPtr>;
    // The single default belongs to effects, the last parameter, so target has to be passed. The
    // effects list itself is a plain field and may be replaced as a whole after construction;
    // effectOffset is a result and stays read-only.
    define<FlxEffectSprite>("flixel.addons.effects.chainable.FlxEffectSprite")
        .extends<FlxSprite>()
        .constructor(
            [](const FlxSpritePtr& target, const Value& effects) {
                // A null list is turned into an empty one before the constructor sees it, since
                // fromValue is meant for a Value that holds a list. Anything not null is converted
                // element by element type to IFlxEffectPtr, which is why the wave class above is
                // registered under that interface.
                return std::make_shared<FlxEffectSprite>(
                    target, effects.isNull() ? EffectList() : detail::fromValue<EffectList>(effects));
            },
            defaults(nullptr))
        .field("effectsEnabled", &FlxEffectSprite::effectsEnabled)
        .field("target", &FlxEffectSprite::target)
        .field("updateTargetAnimation", &FlxEffectSprite::updateTargetAnimation)
        .field("effects", &FlxEffectSprite::effects)
        .readOnly("effectOffset", &FlxEffectSprite::get_effectOffset);
}

// The transition classes build on one another: a sprite per tile, the effects made of sprites, the
// substate that owns an effect and the state that starts it. Their descriptions follow that order,
// and the data they share is described in registerAddonProperties.
void registerTransitionProperties() {
    using namespace flixel::addons::transition;
    // The enum has no members to point at, so each value is offered as a static read-only entry
    // under its own name. A value added to the enum is unreachable by name until it gets a line
    // here.
    define<TransitionStatus>("flixel.addons.transition.TransitionStatus")
        .staticReadOnly("IN", [] { return TransitionStatus::IN; })
        .staticReadOnly("OUT", [] { return TransitionStatus::OUT; })
        .staticReadOnly("EMPTY", [] { return TransitionStatus::EMPTY; })
        .staticReadOnly("FULL", [] { return TransitionStatus::FULL; })
        .staticReadOnly("NONE", [] { return TransitionStatus::NONE; });

    // All seven constructor arguments have defaults: zeros for the place and the delay, no
    // graphic, frames of 32 by 32 and a rate of 40. status can be written directly, whereas
    // newStatus and delay can only be read.
    define<FlxTransitionSprite>("flixel.addons.transition.FlxTransitionSprite")
        .extends<FlxSprite>()
        .constructor(
            [](double x, double y, double delay, const Value& graphic, int32_t frameWidth,
               int32_t frameHeight, int32_t frameRate) {
                return std::make_shared<FlxTransitionSprite>(x, y, delay, graphicAsset(graphic), frameWidth,
                                                             frameHeight, frameRate);
            },
            defaults(0, 0, 0, nullptr, 32, 32, 40))
        .field("status", &FlxTransitionSprite::status)
        .readOnly("delay", &FlxTransitionSprite::get_delay)
        .readOnly("newStatus", &FlxTransitionSprite::get_newStatus)
        .method("start", &FlxTransitionSprite::start)
        .method("setStatus", &FlxTransitionSprite::setStatus)
        .method("onFinishAnim", &FlxTransitionSprite::onFinishAnim)
        .method("onTime", &FlxTransitionSprite::onTime);

    // No constructor is described here; the two kinds of effect below bring their own and inherit
    // these members through extends. finishCallback and finished are writable fields, while
    // started, endStatus and data are exposed for reading alone.
    define<TransitionEffect>("flixel.addons.transition.TransitionEffect")
        .extends<group::FlxSpriteGroup>()
        .field("finishCallback", &TransitionEffect::finishCallback)
        .field("finished", &TransitionEffect::finished)
        .readOnly("started", &TransitionEffect::get_started)
        .readOnly("endStatus", &TransitionEffect::get_endStatus)
        .readOnly("data", &TransitionEffect::get_data)
        .method("start", &TransitionEffect::start)
        .method("setStatus", &TransitionEffect::setStatus);

    // The constructor has no default for its TransitionDataPtr, so the data must always be named
    // in the call. The tween names and their start and end values come in two sets, the second
    // marked by a 2, and both are open to change by name.
    define<TransitionFade>("flixel.addons.transition.TransitionFade")
        .extends<TransitionEffect>()
        .constructorOf<TransitionDataPtr>()
        .field("back", &TransitionFade::back)
        .field("tweenStr", &TransitionFade::tweenStr)
        .field("tweenStr2", &TransitionFade::tweenStr2)
        .field("tweenValStart", &TransitionFade::tweenValStart)
        .field("tweenValStart2", &TransitionFade::tweenValStart2)
        .field("tweenValEnd", &TransitionFade::tweenValEnd)
        .field("tweenValEnd2", &TransitionFade::tweenValEnd2)
        .method("makeSprite", &TransitionFade::makeSprite)
        .method("getGradient", &TransitionFade::getGradient)
        .method("setTweenValues", &TransitionFade::setTweenValues)
        .method("finishTween", &TransitionFade::finishTween);

    // The tiles read as a list of the grid's own tiles.
    define<TransitionTiles>("flixel.addons.transition.TransitionTiles")
        .extends<TransitionEffect>()
        .constructorOf<TransitionDataPtr>()
        .readOnly("tiles", [](const TransitionTiles& t) {
            // An effect without a grid reads as an empty list, so callers can loop over the result
            // without testing for null. The list is returned by value: adding or removing entries
            // leaves the grid as it is, but the tiles in it are shared pointers, so a change to
            // one of them shows on the screen's tile.
            return t.get_tiles() ? t.get_tiles()->group->members
                                 : std::vector<std::shared_ptr<FlxTransitionSprite>>();
        });

    // finishCallback is a property with accessors here, unlike the plain field of the same name on
    // TransitionEffect. createEffect is static, so an effect can be built from data without a
    // Transition object.
    define<Transition>("flixel.addons.transition.Transition")
        .extends<FlxSubState>()
        .constructorOf<TransitionDataPtr>()
        .property("finishCallback", &Transition::get_finishCallback, &Transition::set_finishCallback)
        .readOnly("effect", &Transition::get_effect)
        .method("start", &Transition::start)
        .method("setStatus", &Transition::setStatus)
        .staticMethod("createEffect", &Transition::createEffect);

    // The defaults and the two skip flags are static: they are shared by all states and outlive
    // any one of them, so a value set in one state is still there when the next is made. transIn
    // and transOut belong to the single state. Both constructor arguments may be left out and are
    // then null.
    define<FlxTransitionableState>("flixel.addons.transition.FlxTransitionableState")
        .extends<FlxState>()
        .constructorOf<TransitionDataPtr, TransitionDataPtr>(defaults(nullptr, nullptr))
        .staticField("defaultTransIn", &FlxTransitionableState::defaultTransIn)
        .staticField("defaultTransOut", &FlxTransitionableState::defaultTransOut)
        .staticField("skipNextTransIn", &FlxTransitionableState::skipNextTransIn)
        .staticField("skipNextTransOut", &FlxTransitionableState::skipNextTransOut)
        .staticMethod("resetDefaults", &FlxTransitionableState::resetDefaults)
        .field("transIn", &FlxTransitionableState::transIn)
        .field("transOut", &FlxTransitionableState::transOut)
        .field("transOutFinished", &FlxTransitionableState::transOutFinished)
        .readOnly("hasTransIn", &FlxTransitionableState::get_hasTransIn)
        .readOnly("hasTransOut", &FlxTransitionableState::get_hasTransOut)
        .readOnly("exiting", &FlxTransitionableState::get_exiting)
        .method("transitionIn", &FlxTransitionableState::transitionIn)
        .method("transitionOut", &FlxTransitionableState::transitionOut, defaults(nullptr))
        .method("transitionToState", &FlxTransitionableState::transitionToState)
        .method("createTransition", &FlxTransitionableState::createTransition)
        .method("finishTransIn", &FlxTransitionableState::finishTransIn)
        .method("finishTransOut", &FlxTransitionableState::finishTransOut);

    // The type and its name are paired by hand, because the template cannot derive the dotted name
    // from G. A new tile picture needs one such line with both parts in agreement.
    defineTilePicture<GraphicTransTileCircle>("flixel.addons.transition.GraphicTransTileCircle");
    defineTilePicture<GraphicTransTileDiamond>("flixel.addons.transition.GraphicTransTileDiamond");
    defineTilePicture<GraphicTransTileSquare>("flixel.addons.transition.GraphicTransTileSquare");
    using _TransitionFade::GraphicDiagonalGradient;
    // Written out instead of going through defineTilePicture, since that template also registers
    // bitmapClass, which is not described for the gradient. The other three entries have the same
    // form as for the tiles.
    define<GraphicDiagonalGradient>("flixel.addons.transition._TransitionFade.GraphicDiagonalGradient")
        .staticReadOnly("resourceName", [] { return std::string(GraphicDiagonalGradient::resourceName); })
        .staticReadOnly("assetKey", [] { return std::string(GraphicDiagonalGradient::assetKey); })
        .staticMethod("create", &GraphicDiagonalGradient::create, defaults(0, 0));
}

}  // namespace

// The add-on classes outside the UI library: text effects and the screens' transitions.
void registerAddonProperties() {
    // Both helpers live in the unnamed namespace, so this function is their only caller from
    // outside. What follows them here are the classes that belong to neither group or serve as
    // plain data.
    registerEffectProperties();
    registerTransitionProperties();

    // The typing click's resource and file; the clip itself is loaded by FlxTypeText.
    using addons::text::TypeSound;
    // Only the two strings are offered, copied into a std::string on each read, so there is
    // nothing here to construct or play.
    define<TypeSound>("flixel.addons.text.TypeSound")
        .staticReadOnly("resourceName", [] { return std::string(TypeSound::resourceName); })
        .staticReadOnly("assetKey", [] { return std::string(TypeSound::assetKey); });

    using addons::transition::TransitionData;
    using addons::transition::TransitionTileData;
    // asset is a variant in C++ and a loose Value by name, so both directions need a conversion:
    // assetValue on reading and graphicAsset on writing. A stored key reads back as the same
    // string. The constructor takes no arguments, so the sizes, rate and picture are set
    // afterwards through the members.
    define<TransitionTileData>("flixel.addons.transition.TransitionTileData")
        .property(
            "asset", [](const TransitionTileData& d) { return assetValue(d.asset); },
            [](TransitionTileData& d, const Value& v) { d.asset = graphicAsset(v); })
        .field("width", &TransitionTileData::width)
        .field("height", &TransitionTileData::height)
        .field("frameRate", &TransitionTileData::frameRate)
        .constructorOf<>();
    // All six constructor arguments have defaults: "fade", a colour, a duration of 1.0, and null
    // for the direction, the tile data and the region. The colour is cast to int32_t because the
    // value does not fit a signed 32-bit number as written; its bits stay the same and read as -1.
    // tileData stays a plain field, so unlike direction and region it may be set to null by name.
    define<TransitionData>("flixel.addons.transition.TransitionData")
        .field("type", &TransitionData::type)
        .field("tileData", &TransitionData::tileData)
        .field("color", &TransitionData::color)
        .field("duration", &TransitionData::duration)
        // The effects read the direction and the region without a check: by name neither is
        // ever null (the constructor fills in a still direction and the whole game area).
        .property("direction", &TransitionData::direction,
                  [](TransitionData& d, const math::FlxPointPtr& p) {
                      // The test comes before the assignment, so a refused null leaves the old
                      // direction in place and the data usable. The error reaches whoever wrote
                      // the property.
                      if (!p) throw platform::Error("TransitionData.direction cannot be null");
                      d.direction = p;
                  })
        .property("region", &TransitionData::region,
                  [](TransitionData& d, const math::FlxRectPtr& r) {
                      // Same rule as for direction: the throw happens before anything is changed,
                      // so the former region survives a refused write.
                      if (!r) throw platform::Error("TransitionData.region cannot be null");
                      d.region = r;
                  })
        .method("destroy", &TransitionData::destroy)
        .constructorOf<std::optional<std::string>, util::FlxColor, double, math::FlxPointPtr,
                       std::shared_ptr<TransitionTileData>, math::FlxRectPtr>(
            defaults(std::string("fade"), static_cast<int32_t>(0xFFFFFFFFu), 1.0, nullptr, nullptr, nullptr));

    using addons::text::FlxTypeText;
    // Two defaults stand against six constructor parameters, so x, y, the width and the text must
    // be passed, and only the last two fall back to 8 and true. The state getters are registered
    // twice, as read-only properties and as methods named get_..., so both ways of asking reach
    // the same function. sounds is read-only as a member, while the callbacks and finishSounds can
    // be replaced. start and erase default all their arguments.
    define<FlxTypeText>("flixel.addons.text.FlxTypeText")
        .extends<text::FlxText>()
        .constructorOf<double, double, int32_t, const std::string&, int32_t, bool>(defaults(8, true))
        .field("delay", &FlxTypeText::delay)
        .field("eraseDelay", &FlxTypeText::eraseDelay)
        .field("showCursor", &FlxTypeText::showCursor)
        .field("cursorCharacter", &FlxTypeText::cursorCharacter)
        .field("cursorBlinkSpeed", &FlxTypeText::cursorBlinkSpeed)
        .field("prefix", &FlxTypeText::prefix)
        .field("autoErase", &FlxTypeText::autoErase)
        .field("waitTime", &FlxTypeText::waitTime)
        .field("paused", &FlxTypeText::paused)
        .field("useDefaultSound", &FlxTypeText::useDefaultSound)
        .field("finishSounds", &FlxTypeText::finishSounds)
        .field("skipKeys", &FlxTypeText::skipKeys)
        .staticField("helperString", &FlxTypeText::helperString)
        .readOnly("finalText", &FlxTypeText::get_finalText)
        .readOnly("length", &FlxTypeText::get_length)
        .readOnly("typing", &FlxTypeText::get_typing)
        .readOnly("erasing", &FlxTypeText::get_erasing)
        .readOnly("waiting", &FlxTypeText::get_waiting)
        .readOnly("timer", &FlxTypeText::get_timer)
        .readOnly("sound", &FlxTypeText::get_sound)
        .method("start", &FlxTypeText::start, defaults(nullptr, false, false, nullptr, nullptr))
        .method("erase", &FlxTypeText::erase, defaults(nullptr, false, nullptr, nullptr))
        .method("skip", &FlxTypeText::skip)
        .method("resetText", &FlxTypeText::resetText)
        .method("setTypingVariation", &FlxTypeText::setTypingVariation, defaults(0.5, true))
        .method("applyMarkup", &FlxTypeText::applyMarkup)
        .method("update", &FlxTypeText::update)
        .method("insertBreakLines", &FlxTypeText::insertBreakLines)
        .method("onComplete", &FlxTypeText::onComplete)
        .method("onErased", &FlxTypeText::onErased)
        .method("loadDefaultSound", &FlxTypeText::loadDefaultSound)
        .method("get_finalText", &FlxTypeText::get_finalText)
        .method("get_length", &FlxTypeText::get_length)
        .method("get_typing", &FlxTypeText::get_typing)
        .method("get_erasing", &FlxTypeText::get_erasing)
        .method("get_waiting", &FlxTypeText::get_waiting)
        .method("get_timer", &FlxTypeText::get_timer)
        .method("get_sound", &FlxTypeText::get_sound)
        .readOnly("sounds", &FlxTypeText::sounds)
        .field("completeCallback", &FlxTypeText::completeCallback)
        .field("eraseCallback", &FlxTypeText::eraseCallback);
}

}  // namespace flixel::reflect
