#pragma once

// Shared by the fuzz targets: one entry point per target, fed by libFuzzer in the fuzz build and
// by the replay driver (replay.cpp) in the ordinary build.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A broken promise of the code under test (a round trip that disagrees, a failed read that left
// something behind): abort, so that both libFuzzer and the replay report the input.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
