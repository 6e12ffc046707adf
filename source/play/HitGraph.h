#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/display/Sprite.h"
#include "scoring/Judgement.h"

class SongSession;

namespace platform {
class Bitmap;
class Shape;
class TextField;
}  // namespace platform

// The timing of a finished play's hits as a scatter plot on the display kit: across the note
// time in the song, up and down the hit offset. Eight bands mark the judgement windows' edges
// (scaled by the play's safe frames, each in the colour of what lies beyond it), an axis frame and two labels
// lie over them, and with "inputShow" on every recorded key press gets a small mark. The results screen shows
// it through an OFLSprite; it is never on the display list itself.
class HitGraph : public platform::Sprite {
public:
    static constexpr uint32_t AXIS_COLOR = 0xFFFFFF;
    static constexpr double AXIS_ALPHA = 0.5;
    static constexpr int32_t HISTORY_MAX = 30;

    std::shared_ptr<platform::TextField> minLabel, curLabel, maxLabel, avgLabel;
    double minValue = 0;
    double maxValue = 0;
    bool showInput = false;
    uint32_t graphColor = 0;
    // Points kept and key presses drawn at most: a huge replay is drawn from an even sample (a
    // 495-pixel plot shows no more anyway), so its graph costs a bounded time and memory.
    static constexpr size_t POINTS_MAX = 16384;
    // [offset (ms), judgement, time (ms)] per entry kept, in the order added.
    std::vector<platform::Dynamic> history;
    std::shared_ptr<platform::Bitmap> bitmap;
    // Entries added so far; one in `_stride` of them is kept once the history was full.
    size_t added() const { return _added; }

    // The graph of the play of `session` (the results screen's): its replay's safe frames and key
    // presses.
    HitGraph(int32_t x, int32_t y, int32_t width, int32_t height, const SongSession& session);

    void addToHistory(double diff, const std::string& judge, double time);
    void update();
    void drawGraph();
    void drawAxes();
    void drawJudgementLine(double ms);
    double fitX(double time) const;
    double average() const;
    void destroy();

private:
    size_t _added = 0;
    size_t _stride = 1;

public:
    // The graph's labels: a left-growing single line in the game's mono font.
    static std::shared_ptr<platform::TextField> createTextField(double x = 0, double y = 0,
                                                                uint32_t color = 0xFFFFFFFF,
                                                                int32_t size = 12);
    static std::shared_ptr<platform::TextField> initTextField(std::shared_ptr<platform::TextField> tf,
                                                              double x = 0, double y = 0,
                                                              uint32_t color = 0xFFFFFFFF, int32_t size = 12);

    // The play's safe-zone width in ms (166 at ten safe frames) and its scale against 166.
    static int32_t safeZone(const SongSession& session);
    static double timeScale(const SongSession& session) { return safeZone(session) / kSafeZoneMs; }

    std::shared_ptr<platform::Shape> _axis;
    int32_t _width = 0;
    int32_t _height = 0;
    int32_t _labelWidth = 0;

private:
    const SongSession& _session;
    double span() const;
    double heightOf(double offset) const;
    void snapshot();
};
