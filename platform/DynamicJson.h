#pragma once

#include <string>

#include "platform/Dynamic.h"

namespace platform {

// Compact JSON whose numbers read back as the same doubles ("%.15g" where that is enough, else
// "%.17g"), for files that are read back and written again. Written by the same writer as
// Dynamic::toJson (Dynamic.cpp), with its limits and errors.
std::string toExactJson(const Dynamic& value);

}  // namespace platform
