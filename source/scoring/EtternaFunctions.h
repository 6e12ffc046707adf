#pragma once

#include <cstdint>

namespace platform {
class Dynamic;
}

// Accuracy points of a hit on a continuous curve of its timing deviation, and note counts of a chart.
class EtternaFunctions {
public:
    EtternaFunctions() = delete;

    // Coefficients of the error-function approximation (Abramowitz and Stegun 7.1.26).
    static double a1;
    static double a2;
    static double a3;
    static double a4;
    static double a5;
    static double p;

    static double erf(double x);
    // From 1 (within 5 ms, or late) down to -5.5; deviation in ms, note time minus song position.
    static double wife3(double maxms, double ts);

    // Entries of the chart's "song" record with a lane of 0 or less (or fewer than two elements),
    // the others, and the first count times 350.
    static int32_t getNotes(const platform::Dynamic& chart);
    static int32_t getHolds(const platform::Dynamic& chart);
    static int32_t getMapMaxScore(const platform::Dynamic& chart);
};
