/*
 * Builds one sprite for the record's direction and moves it with a single tween. The constructor
 * draws the sprite, and start works out the start and end values from the sprite's size, places it
 * and launches the tween. The tween's end calls finishTween, which enters the base class's delayed
 * finish. The shape drawn in makeSprite and the distances in setTweenValues depend on each other:
 * the solid part has to lie over the screen when the cover ends.
 */
#include "engine/addons/transition/TransitionFade.h"

#include <cmath>

#include "engine/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"
#include "engine/core/FlxG.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxGradient.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"
#include "platform/geom/Matrix.h"

namespace flixel::addons::transition {

namespace {
// Converting NaN or infinity to an integer is undefined, so those become 0; other values lose
// their fraction.
int32_t toInt(double v) {
    return std::isfinite(v) ? static_cast<int32_t>(v) : 0;
}
}  // namespace

TransitionFade::TransitionFade(TransitionDataPtr data) : TransitionEffect(std::move(data)) {
    back = makeSprite(_data->direction->get_x(), _data->direction->get_y(), *_data->region);
    back->scrollFactor->set(0, 0);
    add(back);
}

TransitionFade::~TransitionFade() = default;

void TransitionFade::destroy() {
    TransitionEffect::destroy();
    // The base destroy has already handled the sprite as a group member, so only the reference is
    // left to drop.
    back = nullptr;
}

std::shared_ptr<FlxSprite> TransitionFade::makeSprite(double dx, double dy, const math::FlxRect& region) {
    auto s = std::make_shared<FlxSprite>(region.x, region.y);
    const util::FlxColor color_ = _data->color;
    // Without a direction the block has the region's own size, since only its alpha will change.
    if (dx == 0 && dy == 0) {
        s->makeGraphic(toInt(region.width), toInt(region.height), color_);
    } else if (dx == 0 && std::fabs(dy) > 0) {
        // The strip is one pixel wide and twice the region's height, with the gradient pasted over
        // the leading half. For a height of 720 and dy of 1, the strip has 1440 rows and the
        // gradient fills rows 720 to 1439; for dy of -1 it fills rows 0 to 719, with the angle
        // turned by 180 degrees.
        const double locY = dy > 0 ? region.height : 0;
        const int32_t angle_ = dy > 0 ? 90 : 270;
        s->makeGraphic(1, toInt(region.height * 2), color_);
        auto pixels = s->get_pixels();
        auto gradient = util::FlxGradient::createGradientBitmapData(
            1, static_cast<uint32_t>(std::max(1, toInt(region.height))), {color_, util::FlxColor(0u)}, 1,
            angle_, true);
        pixels->copyPixels(*gradient, gradient->rect(), platform::Point(0, locY));
        s->set_pixels(pixels);
        s->scale->set(region.width, 1.0);
        // Scaling works around the picture's middle; updating the hitbox makes the size and offset
        // follow, so x again means the left edge of the stretched strip.
        s->updateHitbox();
    } else if (std::fabs(dx) > 0 && std::fabs(dy) > 0) {
        s->loadGraphic(getGradient());
        // The gradient is drawn for movement to the right and down; the other three diagonals are
        // mirror images of it.
        s->set_flipX(dx < 0);
        s->set_flipY(dy < 0);
    } else if (std::fabs(dx) > 0 && dy == 0) {
        const double locX = dx > 0 ? region.width : 0;
        const int32_t angle_ = dx > 0 ? 0 : 180;
        s->makeGraphic(toInt(region.width * 2), 1, color_);
        // The same layout turned on its side: the gradient covers the right half for a positive dx
        // and the left half for a negative one.
        auto pixels = s->get_pixels();
        auto gradient = util::FlxGradient::createGradientBitmapData(
            static_cast<uint32_t>(std::max(1, toInt(region.width))), 1, {color_, util::FlxColor(0u)}, 1,
            angle_, true);
        pixels->copyPixels(*gradient, gradient->rect(), platform::Point(locX, 0));
        s->set_pixels(pixels);
        s->scale->set(1.0, region.height);
        s->updateHitbox();
    }
    return s;
}

std::shared_ptr<platform::BitmapData> TransitionFade::getGradient() {
    const int32_t W = FlxG::width;
    const int32_t H = FlxG::height;
    // Starts out solid, so if the diagonal image cannot be used the fade still slides a plain
    // block of the right size.
    auto result = std::make_shared<platform::BitmapData>(W * 3, H * 3, true, _data->color.bits());
    auto raw = _TransitionFade::GraphicDiagonalGradient::create(0, 0);
    if (!raw || raw->width() == 0 || raw->height() == 0) return result;
    auto big = std::make_shared<platform::BitmapData>(W * 2, H * 2, true, 0xFFFFFFFFu);
    platform::Matrix m;
    m.scale(static_cast<double>(big->width()) / raw->width(),
            static_cast<double>(big->height()) / raw->height());
    big->draw(*raw, &m, nullptr, std::nullopt, nullptr, true);
    // The image's red value becomes the opacity, so white stays solid and black turns transparent.
    // In a 1280 x 720 game the 2560 x 1440 mask lands at (1280, 720) of a 3840 x 2160 bitmap,
    // which leaves the top and left thirds solid.
    result->copyChannel(*big, big->rect(),
                        platform::Point(result->width() - big->width(), result->height() - big->height()),
                        platform::BitmapDataChannel::RED, platform::BitmapDataChannel::ALPHA);
    raw->dispose();
    big->dispose();
    return result;
}

void TransitionFade::setTweenValues(int32_t status, double dx, double dy) {
    const bool covering = status == TransitionStatus::IN;
    const double W = FlxG::width;
    const double H = FlxG::height;
    const double w = back->get_width();
    const double h = back->get_height();
    // Gives one axis its start and end; uncovering swaps the two. With a game and region 1280 wide
    // the strip is 2560 wide: a positive direction covers from -2560 to 0, a negative one from
    // 1280 to -1280, and in both cases the solid half ends over the screen.
    auto axis = [covering](double d, double size, double far, double factor, double& from, double& to) {
        if (d > 0) {
            from = covering ? -size : 0;
            to = covering ? 0 : -size;
        } else {
            from = covering ? far : -size * factor;
            to = covering ? -size * factor : far;
        }
    };
    if (dx == 0 && dy == 0) {
        tweenStr = "alpha";
        tweenValStart = covering ? 0 : 1;
        tweenValEnd = covering ? 1 : 0;
    } else if (std::fabs(dx) > 0 && dy == 0) {
        tweenStr = "x";
        axis(dx, w, W, 0.5, tweenValStart, tweenValEnd);
    } else if (dx == 0 && std::fabs(dy) > 0) {
        tweenStr = "y";
        axis(dy, h, H, 0.5, tweenValStart, tweenValEnd);
    } else if (std::fabs(dx) > 0 && std::fabs(dy) > 0) {
        tweenStr = "x";
        tweenStr2 = "y";
        // The diagonal bitmap is three screens wide with one solid third, hence two thirds: for a
        // width of 3840 and a negative dx the cover ends at -2560, where the mirrored solid third
        // fills the screen.
        axis(dx, w, W, 0.6666666666666666, tweenValStart, tweenValEnd);
        axis(dy, h, H, 0.6666666666666666, tweenValStart2, tweenValEnd2);
    }
}

void TransitionFade::start(int32_t newStatus) {
    TransitionEffect::start(newStatus);
    setTweenValues(newStatus, _data->direction->get_x(), _data->direction->get_y());
    auto place = [this](const std::string& name, double v) {
        if (name == "alpha")
            back->set_alpha(v);
        else if (name == "x")
            back->set_x(v);
        else if (name == "y")
            back->set_y(v);
    };
    // Placed at once, so the sprite is not drawn at its construction position before the tween's
    // first step.
    place(tweenStr, tweenValStart);
    if (!tweenStr2.empty()) place(tweenStr2, tweenValStart2);
    if (tweenStr.empty()) {
        // A direction that is not a number moves nothing: finish as a fade that ended at once.
        delayThenFinish();
        return;
    }
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set(tweenStr, tweenValEnd);
    // Both axes go into one tween, so they end together and completion is reported once.
    if (!tweenStr2.empty()) values->set(tweenStr2, tweenValEnd2);
    // The tween may end after this effect was destroyed with its screen: it holds the effect weakly.
    std::weak_ptr<FlxBasic> weak = weak_from_this();
    // The options belong to the shared record, so starting another fade from the same record
    // replaces this callback.
    _data->tweenOptions->onComplete = [weak](tweens::FlxTween& tween) {
        if (auto self = weak.lock()) static_cast<TransitionFade*>(self.get())->finishTween(tween);
    };
    tweens::FlxTween::tween(reflect::ObjectRef(back), platform::Dynamic(values), _data->duration,
                            *_data->tweenOptions);
}

void TransitionFade::finishTween(tweens::FlxTween&) {
    delayThenFinish();
}

}  // namespace flixel::addons::transition
