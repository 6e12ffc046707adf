/*
 * Stores both values exactly as given, without clamping them to their ranges.
 */
#include "platform/media/SoundTransform.h"

namespace platform {

SoundTransform::SoundTransform(double volume, double pan) : volume(volume), pan(pan) {}

}  // namespace platform
