#pragma once

#include <string>
#include <string_view>

#include "platform/Dynamic.h"

namespace platform {

// Compact JSON whose numbers read back as the same doubles ("%.15g" where that is enough, else
// "%.17g"), for files that are read back and written again. Written by the same writer as
// Dynamic::toJson (Dynamic.cpp), with its limits and errors.
std::string toExactJson(const Dynamic& value);

// Dynamic::parseJson with another nesting limit (the save store nests deeper: two levels a value).
Dynamic parseJson(std::string_view text, int maxDepth);

}  // namespace platform
