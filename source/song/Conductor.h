#pragma once

#include <cstdint>
#include <vector>

#include "platform/Dynamic.h"

// One tempo change of the loaded chart: where it lands in steps and in song milliseconds.
struct BPMChangeEvent {
    int32_t stepTime = 0;
    double songTime = 0;
    double bpm = 0;
};

// The program-wide song clock. A step is a quarter of a beat; all times are milliseconds.
class Conductor {
public:
    Conductor() = delete;

    static double bpm;
    static double crochet;      // one beat, ms
    static double stepCrochet;  // one step, ms
    static double songPosition;
    static double lastSongPos;
    static double offset;
    static int32_t safeFrames;
    static double safeZoneOffset;  // half width of the hit window, whole ms
    static double timeScale;       // safeZoneOffset against the default 166 ms
    static std::vector<BPMChangeEvent> bpmChangeMap;

    // The range the options give safe frames, and the default.
    static constexpr int32_t kMinSafeFrames = 1;
    static constexpr int32_t kMaxSafeFrames = 20;
    static constexpr int32_t kDefaultSafeFrames = 10;
    // A saved or recorded safe-frames value: a number truncated (NaN the default), a boolean as 0
    // or 1, anything else (text, null) as 0; then clamped to 1..20.
    static int32_t safeFramesOf(const platform::Dynamic& value);

    // A tempo that is not a positive finite number keeps the tempo in force (logged), so beat and
    // step lengths stay finite.
    static void changeBPM(double newBpm);
    // Replaces the tempo map with the chart's changes; the chart is read by field name ("bpm",
    // "notes", and per section "changeBPM", "bpm", "lengthInSteps").
    static void mapBPMChanges(const platform::Dynamic& song);
    // Reads the saved "frames" setting (safeFramesOf) into safeFrames, safeZoneOffset and timeScale;
    // with no setting (absent or null) all three are 0.
    static void recalculateTimings();
    // The windows of these safe frames (a replay's, clamped to 1..20), until the next
    // recalculateTimings.
    static void useSafeFrames(int32_t frames);

    // Back to the start-up values (for tests and a fresh run).
    static void reset();
};
