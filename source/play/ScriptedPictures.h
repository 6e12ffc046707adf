#pragma once

#include <string>

// What the edition's scripted steps show besides characters and props.
namespace scripted {

// The explosion's picture: one sprite of it a frame while the step's switch is on.
inline constexpr const char* kExplosionImage = "crill/explode";

// The school week's story intro: the opponent's outburst before the first song's dialogue.
inline constexpr const char* kSchoolIntroAtlas = "weeb/kivvetCrazy";

// Whether the song's scripted steps set off the explosion (defined beside the steps).
bool explodes(const std::string& song);

}  // namespace scripted
