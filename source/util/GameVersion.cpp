#include "util/GameVersion.h"

// In this order: the engine's version is built from the nightly tag.
std::string GameVersion::nightly;
std::string GameVersion::engine = "1.5.4" + GameVersion::nightly;
std::string GameVersion::game = "0.2.7.1";
