#pragma once

#include <cstdint>

namespace flixel::system::replay {

// One key and its input state, as the keyboard records it.
class CodeValuePair {
public:
    int32_t code = 0;
    int32_t value = 0;
    CodeValuePair(int32_t code_ = 0, int32_t value_ = 0) : code(code_), value(value_) {}
};

}  // namespace flixel::system::replay
