#pragma once

// Small deterministic synthesiser for the content tool: drums, bass, pads and two sung
// timbres, mixed into float buffers. Every random choice comes from Rng with a fixed seed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content_tool {

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return uint32_t(s_ >> 11);
    }
    // 0 <= result < n
    int below(int n) { return int(next() % uint32_t(n)); }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }

private:
    uint64_t s_;
};

constexpr int kRate = 44100;

double midiHz(double note);

// A stereo buffer of interleaved frames.
struct Stereo {
    std::vector<float> s;
    explicit Stereo(int64_t frames = 0) : s(size_t(frames) * 2, 0.f) {}
    int64_t frames() const { return int64_t(s.size() / 2); }
    void add(int64_t frame, double left, double right) {
        if (frame < 0 || frame >= frames()) return;
        s[size_t(frame) * 2] += float(left);
        s[size_t(frame) * 2 + 1] += float(right);
    }
};

// Instruments write into a buffer at a start time in seconds; pan -1 (left) .. 1 (right).
void kick(Stereo& out, double t, double gain);
void snare(Stereo& out, double t, double gain, Rng& rng);
void hat(Stereo& out, double t, double gain, Rng& rng, double pan);
void bass(Stereo& out, double t, double length, double note, double gain);
void pad(Stereo& out, double t, double length, const std::vector<double>& notes, double gain);
void bell(Stereo& out, double t, double length, double note, double gain, double pan);
// The two sung voices: 0 the opponent (warm, reedy), 1 the player (bright, square-ish).
void voice(Stereo& out, double t, double length, double note, double gain, int timbre);

// Stage sounds: a car rushing past from left to right (variant 0 or 1 changes its pitch and
// length), a thunder clap with its rumble (variant 1 or 2), and a train that rumbles nearer for
// trainApproach seconds, clatters past and fades.
constexpr double kTrainApproach = 4.8;
Stereo carPassSound(int variant);
Stereo thunderSound(int variant);
Stereo trainPassSound();

// Scales the buffer so its peak is `peak`, with a soft clip above it.
void normalise(Stereo& out, double peak);
// A short fade at the end, so a file ends silent without a click.
void fadeEnds(Stereo& out, double seconds);

std::vector<float> mono(const Stereo& in);

}  // namespace content_tool
