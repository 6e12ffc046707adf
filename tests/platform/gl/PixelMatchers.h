/*
 * Compares two pixels one byte at a time; the first channel that differs by more than the
 * tolerance ends it with a message showing both whole pixels.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Compares ARGB pixels channel by channel within a tolerance (rasterisers round differently).
inline ::testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Signed ints, so the difference may be negative: 0x7F against 0x80 gives -1 and passes.
        int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[80];
            std::snprintf(text, sizeof text, "pixel 0x%08X, expected 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
