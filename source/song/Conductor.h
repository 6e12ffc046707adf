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

    // A tempo that is not a positive finite number keeps the tempo in force (logged), so beat and
    // step lengths stay finite.
    static void changeBPM(double newBpm);
    // Replaces the tempo map with the chart's changes; the chart is read by field name ("bpm",
    // "notes", and per section "changeBPM", "bpm", "lengthInSteps").
    static void mapBPMChanges(const platform::Dynamic& song);
    // Reads the saved "frames" setting into safeFrames, safeZoneOffset and timeScale.
    static void recalculateTimings();
    // The windows of these safe frames (a replay's), until the next recalculateTimings.
    static void useSafeFrames(int32_t frames);

    // Back to the start-up values (for tests and a fresh run).
    static void reset();
};
