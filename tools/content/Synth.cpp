/*
 * Synthesises drum hits, notes and whole sound effects as raw samples, one frame at a time. The
 * instrument functions turn a start time in seconds into a frame and add their signal to the
 * caller's buffer, so overlapping sounds mix by summing. The effect builders instead create their
 * own buffer, fill it, then scale it to a peak and fade its tail, in that order. Noise comes from
 * a generator the caller passes in, or from one seeded with a fixed number per effect.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace content_tool {

namespace {
constexpr double kPi = 3.14159265358979323846;

int64_t frameAt(double t) {
    return int64_t(std::llround(t * kRate));
}

// Equal-power panning: the squares of the two gains sum to 1, so loudness holds as a sound moves.
// Pan -1 gives left 1 and right 0, and pan 0 gives about 0.707 each. Outside -1 to 1 a gain turns
// negative, so callers must stay in range.
double panL(double pan) {
    return std::cos((pan + 1) * kPi / 4);
}
double panR(double pan) {
    return std::sin((pan + 1) * kPi / 4);
}

// Attack-decay-sustain-release envelope; `length` is the held time, the release follows it.
double adsr(double x, double length, double a, double d, double sus, double r) {
    if (x < 0) return 0;
    double level;
    if (x < a)
        level = x / a;
    else if (x < a + d)
        level = 1 - (1 - sus) * (x - a) / d;
    else
        level = sus;
    if (x > length) {
        double k = (x - length) / r;
        if (k >= 1) return 0;
        // Release starts from the level actually reached, not from the sustain level. With a 0.012
        // s attack and a length of 0.006 s it falls from 0.5. Passing length + 1 as the held time
        // keeps this call out of the release branch, so it recurses just once.
        double at = adsr(length, length + 1, a, d, sus, r);
        return at * (1 - k);
    }
    return level;
}
}  // namespace

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void kick(Stereo& out, double t, double gain) {
    // A pitch drop from 160 Hz to 48 Hz with a hard start: the onset lands on the sample.
    int64_t f0 = frameAt(t);
    double phase = 0;
    for (int64_t i = 0; i < int64_t(0.32 * kRate); ++i) {
        double x = double(i) / kRate;
        double hz = 48 + 112 * std::exp(-x * 28);
        // Phase is summed step by step because the pitch changes every frame; multiplying the
        // current pitch by the time would bend it wrongly.
        phase += 2 * kPi * hz / kRate;
        double env = std::exp(-x * 9) * std::min(1.0, x * 4000);
        double v = std::sin(phase) * env * gain;
        out.add(f0 + i, v, v);
    }
}

void snare(Stereo& out, double t, double gain, Rng& rng) {
    int64_t f0 = frameAt(t);
    double phase = 0, lp = 0;
    for (int64_t i = 0; i < int64_t(0.2 * kRate); ++i) {
        double x = double(i) / kRate;
        phase += 2 * kPi * 190 / kRate;
        double noise = rng.unit() * 2 - 1;
        lp += (noise - lp) * 0.45;
        // The 190 Hz body dies away faster than the noise. Subtracting the low-passed noise from
        // the noise leaves its bright part.
        double v = (std::sin(phase) * std::exp(-x * 30) * 0.5 + (noise - lp) * std::exp(-x * 18)) * gain;
        out.add(f0 + i, v * 0.95, v);
    }
}

void hat(Stereo& out, double t, double gain, Rng& rng, double pan) {
    int64_t f0 = frameAt(t);
    double prev = 0;
    for (int64_t i = 0; i < int64_t(0.05 * kRate); ++i) {
        double x = double(i) / kRate;
        double noise = rng.unit() * 2 - 1;
        double hp = noise - prev;  // crude high-pass
        prev = noise;
        // A difference of two noise values can span twice the range of one, which the 0.5 brings
        // back.
        double v = hp * std::exp(-x * 90) * gain * 0.5;
        out.add(f0 + i, v * panL(pan), v * panR(pan));
    }
}

void bass(Stereo& out, double t, double length, double note, double gain) {
    int64_t f0 = frameAt(t);
    double hz = midiHz(note), phase = 0, lp = 0;
    // The extra 0.05 s matches the envelope's release below; change them together, or the note is
    // cut off before it reaches silence.
    int64_t n = int64_t((length + 0.05) * kRate);
    for (int64_t i = 0; i < n; ++i) {
        double x = double(i) / kRate;
        phase += hz / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        lp += (saw - lp) * 0.08;
        // A soft 12 ms attack keeps the bass from reading as a kick.
        double env = adsr(x, length, 0.012, 0.08, 0.7, 0.05);
        double v = lp * env * gain;
        out.add(f0 + i, v, v);
    }
}

void pad(Stereo& out, double t, double length, const std::vector<double>& notes, double gain) {
    int64_t f0 = frameAt(t);
    int64_t n = int64_t((length + 0.3) * kRate);
    for (size_t k = 0; k < notes.size(); ++k) {
        double hz = midiHz(notes[k]);
        // Spreads the chord evenly from -0.6 to 0.6: three notes sit at -0.6, 0 and 0.6. A single
        // note stays central, which also avoids dividing by zero.
        double pan = notes.size() > 1 ? -0.6 + 1.2 * double(k) / double(notes.size() - 1) : 0;
        double l = panL(pan), r = panR(pan);
        for (int64_t i = 0; i < n; ++i) {
            double x = double(i) / kRate;
            double ph = 2 * kPi * hz * x;
            double v = (std::sin(ph) + 0.3 * std::sin(2 * ph + 0.4) + 0.12 * std::sin(3 * ph)) *
                       adsr(x, length, 0.25, 0.3, 0.8, 0.3) * gain / double(notes.size());
            out.add(f0 + i, v * l, v * r);
        }
    }
}

void bell(Stereo& out, double t, double length, double note, double gain, double pan) {
    int64_t f0 = frameAt(t);
    double hz = midiHz(note);
    int64_t n = int64_t((length + 0.4) * kRate);
    for (int64_t i = 0; i < n; ++i) {
        double x = double(i) / kRate;
        // Frequency modulation at 3.5 times the note gives the metallic strike. Its depth fades
        // faster than the volume, so the tail settles towards a plain sine.
        double mod = std::sin(2 * kPi * hz * 3.5 * x) * 1.5 * std::exp(-x * 6);
        // The decay rate is fixed, so length decides only where the sound stops, not how fast it
        // fades.
        double v = std::sin(2 * kPi * hz * x + mod) * std::exp(-x * 3.5) * std::min(1.0, x * 300) * gain;
        out.add(f0 + i, v * panL(pan), v * panR(pan));
    }
}

void voice(Stereo& out, double t, double length, double note, double gain, int timbre) {
    int64_t f0 = frameAt(t);
    double hz = midiHz(note);
    // The tail must cover the longer of the two releases below, 0.07 s.
    int64_t n = int64_t((length + 0.08) * kRate);
    double phase = 0, lp1 = 0, lp2 = 0;
    for (int64_t i = 0; i < n; ++i) {
        double x = double(i) / kRate;
        // Vibrato fades in on held notes, as a singer's would.
        double vib = 1 + 0.006 * std::sin(2 * kPi * 5.5 * x) * std::min(1.0, x * 3);
        phase += hz * vib / kRate;
        double p = phase - std::floor(phase);
        double v;
        // Timbre 0 is a sawtooth smoothed twice with an added octave; any other value gives a
        // brighter pulse with a quicker attack.
        if (timbre == 0) {
            double saw = 2 * p - 1;
            lp1 += (saw - lp1) * 0.12;
            lp2 += (lp1 - lp2) * 0.2;
            v = lp2 * 1.6 + 0.35 * std::sin(2 * kPi * p * 2);
            v *= adsr(x, length, 0.02, 0.1, 0.75, 0.07);
        } else {
            double sq = p < 0.35 ? 1 : -1;
            lp1 += (sq - lp1) * 0.22;
            v = lp1 * 0.9 + 0.25 * std::sin(2 * kPi * p);
            v *= adsr(x, length, 0.008, 0.06, 0.7, 0.05);
        }
        v *= gain;
        out.add(f0 + i, v, v);
    }
}

void normalise(Stereo& out, double peak) {
    // The tiny floor keeps a silent buffer from dividing by zero; its samples simply stay zero.
    double m = 1e-9;
    for (float v : out.s) m = std::max(m, double(std::fabs(v)));
    // One factor serves both channels, so panning is preserved. It raises quiet buffers as well as
    // lowering loud ones.
    double k = peak / m;
    for (float& v : out.s) v = float(v * k);
}

void fadeEnds(Stereo& out, double seconds) {
    // Only the tail is faded, over at most half the buffer. An empty buffer gives n = 0 and skips
    // the loop.
    int64_t n = std::min<int64_t>(int64_t(seconds * kRate), out.frames() / 2);
    int64_t total = out.frames();
    for (int64_t i = 0; i < n; ++i) {
        // Counting runs backwards from the last frame, which gets gain 0.
        float g = float(i) / float(n);
        out.s[size_t(total - 1 - i) * 2] *= g;
        out.s[size_t(total - 1 - i) * 2 + 1] *= g;
    }
    (void)total;
}

std::vector<float> mono(const Stereo& in) {
    std::vector<float> m(size_t(in.frames()));
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (in.s[i * 2] + in.s[i * 2 + 1]);
    return m;
}

Stereo carPassSound(int variant) {
    const double length = 1.5 + 0.3 * variant;
    Stereo out(int64_t(length * kRate));
    Rng rng(700 + variant);
    double phase = 0, lp = 0, lp2 = 0;
    for (int64_t i = 0; i < out.frames(); ++i) {
        const double x = double(i) / kRate, t = x / length;
        // Loudest as the car passes, a third of the way in; the engine's pitch drops as it goes.
        const double near = std::exp(-std::pow((t - 0.35) * 4.5, 2));
        // For variant 0 the pitch steps from 150 to 96 Hz. The running phase keeps the waveform
        // continuous across that step.
        const double hz = (variant ? 150 : 120) * (t < 0.35 ? 1.25 : 0.8);
        phase += 2 * kPi * hz / kRate;
        // The multiples 2.01 and 3.03 are not whole, so wrapping the phase to one turn would cause
        // clicks.
        const double engine =
            std::sin(phase) * 0.6 + std::sin(phase * 2.01) * 0.3 + std::sin(phase * 3.03) * 0.15;
        const double noise = rng.unit() * 2 - 1;
        // The filter opens as the car nears, its coefficient rising from about 0.05 to 0.30, so
        // the noise is brightest at the pass.
        lp += (noise - lp) * (0.05 + 0.25 * near);
        lp2 += (lp - lp2) * 0.3;
        const double v = (engine * 0.5 + lp2 * 2.2) * near * std::min(1.0, x * 50);
        // Moves from full left at the start, through the centre at t = 0.42, to full right from t
        // = 0.83.
        const double pan = std::clamp(t * 2.4 - 1.0, -1.0, 1.0);
        out.add(i, v * panL(pan), v * panR(pan));
    }
    normalise(out, 0.8);
    fadeEnds(out, 0.2);
    return out;
}

Stereo thunderSound(int variant) {
    const double length = 2.6 + 0.5 * variant;
    Stereo out(int64_t(length * kRate));
    Rng rng(710 + variant);
    double lp = 0, lp2 = 0, crack = 0;
    for (int64_t i = 0; i < out.frames(); ++i) {
        const double x = double(i) / kRate;
        const double noise = rng.unit() * 2 - 1;
        crack += (noise - crack) * 0.6;
        lp += (noise - lp) * 0.02;
        lp2 += (lp - lp2) * 0.05;
        // A sharp crack, then a rumble that swells and rolls away in a few waves.
        const double clap = crack * std::exp(-x * 14) * 0.7;
        // The factor 14 makes up for the level lost in two heavy low-pass stages. Higher variants
        // roll on longer; the decay rate stays positive only up to variant 5.
        const double roll = lp2 * 14 * std::min(1.0, x * 4) * std::exp(-x * (1.6 - 0.3 * variant)) *
                            (0.75 + 0.25 * std::sin(x * (5.0 + variant) + variant));
        const double v = clap + roll;
        out.add(i, v * (variant == 1 ? 1.0 : 0.85), v * (variant == 1 ? 0.85 : 1.0));
    }
    normalise(out, 0.85);
    fadeEnds(out, 0.4);
    return out;
}

Stereo trainPassSound() {
    const double length = kTrainApproach + 4.2;
    Stereo out(int64_t(length * kRate));
    Rng rng(720);
    double lp = 0, lp2 = 0;
    for (int64_t i = 0; i < out.frames(); ++i) {
        const double x = double(i) / kRate;
        const double noise = rng.unit() * 2 - 1;
        lp += (noise - lp) * 0.04;
        lp2 += (lp - lp2) * 0.2;
        // Rises as a square to 0.6 at the arrival, jumps to 1, then falls in a straight line to
        // 0.1 at the end, leaving the last step to silence to the closing fade.
        const double swell =
            x < kTrainApproach ? std::pow(x / kTrainApproach, 2) * 0.6
                               : std::max(0.0, 1.0 - (x - kTrainApproach) / (length - kTrainApproach) * 0.9);
        const double v = lp2 * 6 * swell;
        out.add(i, v, v);
    }
    // Wheels clattering over the rail joints while the cars go by: two knocks a car.
    for (double t = kTrainApproach; t < length - 0.6; t += 0.16) {
        // Knocks stop 0.6 s before the end, so even the last 0.32 s kick fits inside the buffer.
        kick(out, t, 0.35);
        snare(out, t + 0.05, 0.12, rng);
    }
    // A horn as the engine reaches the platform.
    pad(out, kTrainApproach - 1.2, 1.0, {63, 66}, 0.35);
    // Scaling waits until rumble, knocks and horn are all mixed, since their sum sets the peak.
    normalise(out, 0.8);
    fadeEnds(out, 0.6);
    return out;
}

}  // namespace content_tool
