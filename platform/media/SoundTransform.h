#pragma once

namespace platform {

// Volume (0..1) and pan (-1 left .. 1 right) handed to a sound channel.
class SoundTransform {
public:
    explicit SoundTransform(double volume = 1.0, double pan = 0.0);

    double volume;
    double pan;
};

}  // namespace platform
