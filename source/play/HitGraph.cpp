/*
 * Plots hit offsets against song time on the sprite's own graphics and renders the result to a
 * bitmap. The constructor fixes the vertical range from the replay's safe frames, addToHistory
 * collects points and thins them when full, and update redraws everything. New points therefore
 * appear in `bitmap` only after an update. Offsets become heights in heightOf and times become x
 * positions in fitX, which reads the length of the current music while drawing. destroy drops the
 * axes, and the drawing methods take a null _axis as the sign to do nothing.
 */
#include "play/HitGraph.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "platform/Number.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "play/SongSession.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// A static empty value stands in for a missing replay, so the returned reference stays valid and
// callers can chain get without checking.
const Dynamic& replayRecord(const SongSession& session) {
    static const Dynamic none;
    return session.rep ? session.rep->replay : none;
}

// The length of the music just played, in ms; the x of a time is its share of it.
double musicLength() {
    return FlxG::sound && FlxG::sound->music ? FlxG::sound->music->get_length() : 0;
}

// A judgement that is not a string is drawn white.
uint32_t judgeColor(const Dynamic& judge) {
    return judge.isString() ? graphColorOf(judge.asString()) : 0xFFFFFF;
}

}  // namespace

int32_t HitGraph::safeZone(const SongSession& session) {
    // A number is held to the options' range, so a damaged replay cannot stretch the span past
    // what an Int holds; anything else draws no windows.
    const Dynamic& sf = replayRecord(session).get("sf");
    const bool number = sf.isNumber() && !std::isnan(sf.asFloat());
    const int32_t frames = number ? Conductor::safeFramesOf(sf) : 0;
    // Turns frames at 60 a second into whole milliseconds, rounded down: 10 frames are 166.67 ms
    // and give 166.
    return static_cast<int32_t>(std::floor(frames / 60.0 * 1000));
}

HitGraph::HitGraph(int32_t x_, int32_t y_, int32_t width, int32_t height, const SongSession& session)
    : _session(session) {
    showInput = RecordField::truthy(RecordField::saved("inputShow"));
    const int32_t w = safeZone(_session);
    // The range reaches 95 ms past the safe zone on both sides. Ten safe frames give -261 to 261,
    // a span of 522.
    maxValue = w + 95;
    minValue = -95 - w;
    this->x = x_;
    this->y = y_;
    _width = width;
    _height = height;
    // Gives `bitmap` an empty picture, so it is not null before the first update.
    snapshot();

    _axis = std::make_shared<platform::Shape>();
    _axis->x = _labelWidth + 10;

    // Ten safe frames give a scale of 1, so the labels then show kSafeZoneMs itself.
    const double s = timeScale(_session);
    auto early = createTextField(10, 10, 0xFFFFFFFF, 12);
    auto late = createTextField(10, _height - 20, 0xFFFFFFFF, 12);
    early->set_text("Early (" + platform::formatFloat(s * -kSafeZoneMs) + "ms)");
    late->set_text("Late (" + platform::formatFloat(s * kSafeZoneMs) + "ms)");
    addChild(early);
    addChild(late);
    addChild(_axis);
    drawAxes();
}

// Keeps entries whose running number is a multiple of _stride, so history[i] is entry number i *
// _stride. When entry 16384 arrives, the list is halved to 0, 2, 4 and so on up to 16382, the
// stride becomes 2, and that entry is added as the 8193rd. The sample stays even however long the
// play.
void HitGraph::addToHistory(double diff, const std::string& judge, double time) {
    const size_t n = _added++;
    if (n % _stride != 0) return;
    if (history.size() == POINTS_MAX) {
        // Full: keep every other point and from now on one in twice as many.
        size_t kept = 0;
        for (size_t i = 0; i < history.size(); i += 2) history[kept++] = std::move(history[i]);
        history.resize(kept);
        _stride *= 2;
        if (n % _stride != 0) return;
    }
    // drawGraph and average read these by position: offset, judgement, time.
    history.push_back(Dynamic::array({Dynamic(diff), Dynamic(judge), Dynamic(time)}));
}

void HitGraph::update() {
    drawGraph();
}

// Draws the left edge, the bottom edge and a middle line at half the height, where an offset of 0
// falls. Clearing first lets it be called again without piling lines up.
void HitGraph::drawAxes() {
    // A destroyed graph has no axes to draw on.
    if (!_axis) return;
    auto& gfx = _axis->graphics;
    gfx.clear();
    gfx.lineStyle(1, AXIS_COLOR, AXIS_ALPHA);
    gfx.moveTo(0, 0);
    gfx.lineTo(0, _height);
    gfx.moveTo(0, _height);
    gfx.lineTo(_width, _height);
    gfx.moveTo(0, _height * 0.5);
    gfx.lineTo(_width, _height * 0.5);
}

// The divisor of the height formulas, never less than a tenth of maxValue, so that equal limits do
// not divide by zero. With the constructor's limits the range is twice maxValue and is returned as
// it is.
double HitGraph::span() const {
    const double range = maxValue - minValue;
    if (range > 0.1 * maxValue || std::isnan(range)) return range;
    return 0.1 * maxValue;
}

// minValue lands at _height - 1 and maxValue at -1, so larger offsets stand higher. With a height
// of 200, an offset of 0 gives 200 - 100 - 1 = 99. Offsets outside the range are not clamped.
double HitGraph::heightOf(double offset) const {
    return _height - ((offset - minValue) / span()) * _height - 1;
}

// A time halfway through the music gives half the width. A time past its end lands beyond that
// width.
double HitGraph::fitX(double time) const {
    const double length = musicLength();
    // No music to measure against: every point stands at the left edge.
    if (!(length > 0)) return 0;
    return get_width() * (time / length);
}

// The caller must have begun a fill, which colours this one-pixel band. The height is worked out
// as in heightOf, but for an edge scaled by the play's safe frames.
void HitGraph::drawJudgementLine(double ms) {
    if (!_axis) return;
    graphics.lineStyle(1, graphColor, 0.3);
    const double top = _height - ((timeScale(_session) * ms - minValue) / span()) * _height - 1 + _axis->y;
    graphics.drawRect(_axis->x + 1, top, _width, 1);
    // Back to an opaque line for whatever is drawn next.
    graphics.lineStyle(1, graphColor, 1);
}

void HitGraph::drawGraph() {
    // Destroyed: the axes the points stand on are gone.
    if (!_axis) return;
    graphics.clear();
    graphics.lineStyle(1, graphColor, 1);

    // The late edges, then the early ones.
    for (const double side : {1.0, -1.0}) {
        // Each edge is filled with the colour of what lies beyond it, on the late side and again
        // on the early side.
        for (const RatingRow& row : kRatings) {
            graphics.beginFill(beyondColorOf(row.rating));
            drawJudgementLine(side * row.windowMs);
            graphics.endFill();
        }
    }

    const double x0 = _axis->x + 1;
    if (showInput) {
        // A live play holds its key presses as the record a replay file reads back.
        const Dynamic& presses = replayRecord(_session).get("ana").get("anaArray");
        const size_t count = presses.isArray() ? presses.size() : 0;
        // Keeps the marks to POINTS_MAX at most: 40000 presses give 40000 / 16384 + 1 = 3, so
        // every third is drawn, 13334 in all.
        const size_t step = count / POINTS_MAX + 1;
        for (size_t i = 0; i < count; i += step) {
            const Dynamic& ana = presses.at(i);
            // The key number is used as an offset, 25 ms apart, so keys 0 to 3 form rows at 0, 25,
            // 50 and 75.
            const double p = RecordField::toInt(ana.get("key")) * 25;
            graphics.beginFill(RecordField::truthy(ana.get("hit")) ? 0xFFFF00 : 0xC2B280);
            const double hitTime = RecordField::toFloat(ana.get("hitTime"));
            // A press with a negative time gets no mark.
            if (hitTime < 0) continue;
            graphics.drawRect(fitX(hitTime) + x0, heightOf(p), 2, 2);
            graphics.endFill();
        }
        // Closes the fill that a skipped press at the end of the loop leaves open.
        graphics.endFill();
    }

    const size_t count = history.size();
    for (size_t i = 0; i < count; ++i) {
        const Dynamic& entry = history[i];
        const double p = RecordField::toFloat(entry.at(0));
        graphics.beginFill(judgeColor(entry.at(1)));
        graphics.drawRect(fitX(RecordField::toFloat(entry.at(2))), heightOf(p), 4, 4);
        graphics.endFill();
    }
    // Has to come last, since the bitmap is a copy of what is drawn at this moment.
    snapshot();
}

// Makes a new Bitmap each time. Whoever kept the earlier pointer still has the old picture and
// must read `bitmap` again.
void HitGraph::snapshot() {
    auto data = std::make_shared<platform::BitmapData>(_width, _height);
    data->draw(*this);
    bitmap = std::make_shared<platform::Bitmap>(data, platform::PixelSnapping::AUTO, false);
}

double HitGraph::average() const {
    // Averages the offsets; an empty history has none.
    if (history.empty()) return 0;
    double sum = 0;
    // Sums the entries kept, so after a thinning the result is the average of the sample.
    for (const Dynamic& entry : history) sum += RecordField::toFloat(entry.at(0));
    return sum / static_cast<double>(history.size());
}

void HitGraph::destroy() {
    // Removed from the display tree before the pointer is dropped. A second call finds nothing
    // left to do.
    if (_axis) removeChild(_axis.get());
    _axis = nullptr;
    history.clear();
}

std::shared_ptr<platform::TextField> HitGraph::createTextField(double x, double y, uint32_t color,
                                                               int32_t size) {
    return initTextField(std::make_shared<platform::TextField>(), x, y, color, size);
}

std::shared_ptr<platform::TextField> HitGraph::initTextField(std::shared_ptr<platform::TextField> tf,
                                                             double x, double y, uint32_t color,
                                                             int32_t size) {
    tf->x = x;
    tf->y = y;
    tf->set_multiline(false);
    tf->set_wordWrap(false);
    tf->embedFonts = true;
    tf->selectable = false;
    tf->set_defaultTextFormat(
        platform::TextFormat(std::string("assets/fonts/vcr.ttf"), size, color & 0xFFFFFF));
    // The top byte of the colour becomes the field's alpha and the rest the text colour:
    // 0x80FFFFFF gives white at 128 / 255, about half.
    tf->alpha = ((color >> 24) & 0xFF) / 255.0;
    tf->set_autoSize(platform::TextFieldAutoSize::LEFT);
    return tf;
}
