/*
 * Covers the region with a grid of tiles whose start delays make the transition sweep along the
 * record's direction. The constructor lays out the grid and gives each tile its delay; start and
 * setStatus pass the status on to the tiles, which then run by themselves. After each group update
 * the effect checks whether the tiles have settled and, if so, begins the delayed finish.
 */
#include "engine/addons/transition/TransitionTiles.h"

#include <algorithm>
#include <cmath>

#include "platform/Trace.h"

namespace flixel::addons::transition {

TransitionTiles::TransitionTiles(TransitionDataPtr data) : TransitionEffect(std::move(data)) {
    _grpSprites = std::make_shared<group::FlxTypedSpriteGroup<FlxTransitionSprite>>(0, 0);
    if (!_data->tileData) {
        auto tiles = std::make_shared<TransitionTileData>();
        tiles->width = 32;
        tiles->height = 32;
        // Stored in the record itself, so later effects built from it find the same 32 x 32
        // description.
        _data->tileData = tiles;
    }
    const TransitionTileData& tiles = *_data->tileData;
    const int32_t TW = tiles.width.value_or(0);
    const int32_t TH = tiles.height.value_or(0);
    const math::FlxRect& R = *_data->region;
    if (TW <= 0 || TH <= 0) {
        // No grid can be laid out; with no tiles the effect finishes as soon as it starts.
        TRACE("tile transition without a positive tile width and height: no tiles");
    } else {
        // Rounded up so that a partly filled last column or row is still covered: 1280 x 720 with
        // 32-pixel tiles gives 40 columns and 23 rows.
        const int32_t columns = static_cast<int32_t>(std::ceil(R.width / TW));
        const int32_t rows = static_cast<int32_t>(std::ceil(R.height / TH));
        const double dx = _data->direction->get_x();
        const double dy = _data->direction->get_y();
        // The longer side sets the step, and the inner 1 keeps an empty region from dividing by
        // zero. With a duration of 1 and 40 columns the step is 0.025 seconds; for direction (1,
        // 1) the last of 23 rows then ends with a delay of 0.025 * (39 + 22) = 1.525 seconds.
        const double tilesDelay = _data->duration / std::max(1, std::max(columns, rows));
        const double stepX = tilesDelay * std::fabs(dx);
        const double stepY = tilesDelay * std::fabs(dy);
        int32_t w = TW;
        int32_t h = TH;
        int32_t x0 = static_cast<int32_t>(R.x);
        int32_t y_ = static_cast<int32_t>(R.y);
        // A negative direction lays tiles from the far edge backwards, so the smallest delay sits
        // there: in a region 1280 wide, x runs 1248, 1216 and so on.
        if (dx < 0) {
            w = -TW;
            x0 += static_cast<int32_t>(R.width - TW);
        }
        if (dy < 0) {
            h = -TH;
            y_ += static_cast<int32_t>(R.height - TH);
        }
        const int32_t frameRate = tiles.frameRate.value_or(40);
        double delay = 0;
        for (int32_t r = 0; r < rows; ++r) {
            int32_t x_ = x0;
            for (int32_t c = 0; c < columns; ++c) {
                auto tile =
                    std::make_shared<FlxTransitionSprite>(x_, y_, delay, tiles.asset, TW, TH, frameRate);
                tile->set_color(_data->color);
                tile->scrollFactor->set(0, 0);
                _grpSprites->add(tile);
                x_ += w;
                delay += stepX;
            }
            y_ += h;
            // Each row starts again from its own vertical delay instead of carrying on from the
            // end of the row before.
            delay = stepY * (r + 1);
        }
    }
    add(_grpSprites);
}

TransitionTiles::~TransitionTiles() = default;

void TransitionTiles::destroy() {
    TransitionEffect::destroy();
    _grpSprites = nullptr;
}

void TransitionTiles::start(int32_t newStatus) {
    TransitionEffect::start(newStatus);
    if (_grpSprites) _grpSprites->forEach([newStatus](const auto& tile) { tile->start(newStatus); });
}

void TransitionTiles::setStatus(int32_t newStatus) {
    TransitionEffect::setStatus(newStatus);
    if (_grpSprites) _grpSprites->forEach([newStatus](const auto& tile) { tile->setStatus(newStatus); });
}

void TransitionTiles::update(double elapsed) {
    group::FlxTypedSpriteGroup<FlxSprite>::update(elapsed);
    if (!_started || !_grpSprites) return;
    for (const auto& tile : _grpSprites->get_members()) {
        // A tile still waiting out its delay holds the status set before the start, such as EMPTY
        // before a cover, so it also keeps the effect running.
        if (tile && tile->status != TransitionStatus::NONE && tile->status != _endStatus) return;
    }
    // Cleared so that later updates do not start a second finish timer.
    _started = false;
    delayThenFinish();
}

}  // namespace flixel::addons::transition
