/*
 * Draws the story's five films and the stage loop as functions of the frame number, and
 * synthesises a soundtrack for the films. A scene builder captures shared sprite sheets in a draw
 * function that turns the frame into seconds, picks a camera, then paints the backdrop, the
 * figures, the captions and last the fade to black. Painting order is layering order, so later
 * calls cover or tint earlier ones. Timing lives in literal second marks that camera, poses and
 * captions share, so moving one beat means moving its partners. The sound functions pass a small
 * score to one renderer, separately from the pictures. The stage loop works differently: it
 * resamples the house picture pixel by pixel and recolours it.
 */
#include "tools/video/Cutscenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "Modchart.h"
#include "Synth.h"
#include "content/ContentTable.h"

namespace videogen {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kBlack = 0xFF000000u;

// A character sheet with the line its feet stand on: the bottom of its resting frame, which every
// other frame of the sheet keeps (the content tool draws them so).
struct Actor {
    std::shared_ptr<Sheet> sheet;
    // Distance from the top of the untrimmed frame down to the resting frame's bottom edge, in
    // sheet pixels.
    double feet = 0;
    // Taken from the resting frame and used for the other animations too, so a change of pose does
    // not shift the figure sideways.
    int fullW = 0;
    Actor(const fs::path& images, const std::string& key, const std::string& resting)
        : sheet(std::make_shared<Sheet>(images, key)) {
        const SheetFrame& f = sheet->first(resting);
        feet = f.offY + f.h;
        fullW = f.fullW;
    }
};

// One animation of an actor at a time: `t` seconds into it at `fps`, looped or held on its last
// frame; the feet's middle at (x, y) in the world.
void stand(Canvas& c, const Camera& cam, const Actor& a, const std::string& prefix, double t, double x,
           double y, double fps = 24, bool loop = true, bool flip = false, double alpha = 1,
           uint32_t tint = 0, double tintAmount = 0, double scale = 1) {
    // The list must not be empty, as its size is the divisor when looping.
    const auto& frames = a.sheet->frames(prefix);
    // Negative times show the first frame. With 10 frames at 24 fps, t = 1 gives n = 24, which
    // becomes frame 4 when looped and frame 9 when held.
    int n = int(std::floor(std::max(0.0, t) * fps));
    n = loop ? n % int(frames.size()) : std::min(n, int(frames.size()) - 1);
    // Turns the point between the feet into the frame's top-left corner: half the full width to
    // the left and the feet's distance up, both scaled so that the figure grows from the floor.
    drawInWorld(c, cam, *a.sheet, frames[size_t(n)], x - a.fullW * scale / 2, y - a.feet * scale, scale, 1,
                flip, alpha, tint, tintAmount);
}

// A soft round light blended over the picture.
void glow(Canvas& c, double x, double y, double r, uint32_t colour, double alpha) {
    // Also keeps the division by r below away from zero.
    if (alpha <= 0 || r <= 0) return;
    // The box around the light is cut to the canvas, so a centre outside the picture is fine and
    // the pixel index stays in range.
    const int x0 = std::max(0, int(x - r)), x1 = std::min(c.w, int(x + r) + 1);
    const int y0 = std::max(0, int(y - r)), y1 = std::min(c.h, int(y + r) + 1);
    const double cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            // Measured from the pixel's centre as a share of the radius: 0 in the middle, 1 at the
            // rim.
            const double d = std::hypot(xx + 0.5 - x, yy + 0.5 - y) / r;
            if (d >= 1) continue;
            // Squared falloff: halfway to the rim the light keeps a quarter of its strength, and
            // it reaches the rim without a visible edge.
            const double a = alpha * (1 - d) * (1 - d);
            uint32_t& p = c.px[size_t(yy) * size_t(c.w) + size_t(xx)];
            const double r0 = (p >> 16) & 0xFF, g0 = (p >> 8) & 0xFF, b0 = p & 0xFF;
            // Part blend, part addition: it works out to base * (1 - 0.6a) + add * a. With base
            // 100, add 200 and a = 0.5 that is 70 + 100 = 170. Bright pixels can pass 255, hence
            // the clamp.
            auto ch = [&](double base, double add) {
                return uint32_t(
                    std::clamp(std::lround(base + (add - base) * a * 0.6 + add * a * 0.4), 0L, 255L));
            };
            p = 0xFF000000u | ch(r0, cr) << 16 | ch(g0, cg) << 8 | ch(b0, cb);
        }
}

// The story's club stage: the backdrop the songs use, set where the songs set it.
struct Club {
    std::shared_ptr<Sheet> backdrop;
    explicit Club(const fs::path& images) : backdrop(std::make_shared<Sheet>(images, "crill/Brill BG")) {}
    // Has to come first in a scene, because the clear wipes the canvas. The tint reaches the
    // backdrop only; figures drawn afterwards keep their own colours.
    void draw(Canvas& c, const Camera& cam, uint32_t tint = 0, double tintAmount = 0) const {
        c.clear(0xFF120C1C);
        drawInWorld(c, cam, *backdrop, backdrop->first(), -3000, -200, 1, 1, false, 1, tint, tintAmount);
    }
};

// Captions sit on a dark band along the bottom; titles in the middle.
struct Lines {
    // caption() and title() are not const, while a lambda's captures are, so the scenes hold this
    // struct through a shared_ptr.
    Captions captions;
    void caption(Canvas& c, double t, double from, double to, const std::string& text) {
        const double a = window(t, from, to, 0.35, 0.35);
        if (a <= 0) return;
        // Sizes follow the canvas height. At 360 px the band is 61.2 px high and the letters 21
        // px, starting about 13 px below the band's top.
        const double band = c.h * 0.17;
        c.fillRect(0, c.h - band, c.w, band, kBlack, 0.55 * a);
        captions.draw(c, text, c.w / 2.0, c.h - band + band * 0.22, int(c.h * 0.06), a, c.w * 0.94);
    }
    // `top` is a share of the canvas height. Scenes whose title appears over the action pass 0.18
    // to lift it from y = 108 to about 65 on a 360 px canvas.
    void title(Canvas& c, double t, double from, double to, const std::string& text, double top = 0.3) {
        const double a = window(t, from, to, 0.5, 0.6);
        if (a > 0) captions.draw(c, text, c.w / 2.0, c.h * top, int(c.h * 0.15), a);
    }
};

// Fades in from black over the first `in` seconds and out over the last `out`.
void fadeEnds(Canvas& c, double t, double seconds, double in = 0.8, double out = 0.9) {
    // Call this after everything else, since it darkens what is already on the canvas. For a 14 s
    // clip with the defaults the closing fade starts at 13.1 s. Mid-clip these ratios lie outside
    // 0..1, and limiting them is left to ease and fade.
    c.fade(kBlack, 1 - ease(t / in));
    c.fade(kBlack, ease((t - (seconds - out)) / out));
}

// Takes linear progress and eases it here, so callers pass span() directly. When moves are
// chained, the next must start from the camera the last one ended on, or the picture jumps.
Camera lerpCam(const Camera& a, const Camera& b, double k) {
    k = ease(k);
    return {a.cx + (b.cx - a.cx) * k, a.cy + (b.cy - a.cy) * k, a.zoom + (b.zoom - a.zoom) * k};
}

// Progress of t from a to b, held at 0 before and 1 after: span(5, 4, 6.5) is 0.4. a and b must
// differ.
double span(double t, double a, double b) {
    return clamp01((t - a) / (b - a));
}

// ---------------------------------------------------------------------------------------------
// Sound: a pad under each scene, a bell line over it and, for the fights, a beat.

struct Score {
    double bpm = 90;
    // Notes are numbered in semitones, so 12 less is an octave down. At least one chord is
    // required, and each needs at least one note, because the bass takes its first.
    std::vector<std::vector<double>> chords;  // one per bar, looped
    std::vector<double> melody;               // one note per beat, 0 rests, looped
    bool drums = false;
    double bellGain = 0.16;
};

// Lays the bars first, then the beats, into one buffer, and levels the sum at the end.
std::vector<float> render(const Score& s, double seconds) {
    content_tool::Stereo out(int64_t(seconds * content_tool::kRate));
    // A fixed seed makes the snare and hat noise the same on each run.
    content_tool::Rng rng(7);
    const double beat = 60 / s.bpm, bar = beat * 4;
    // A bar that starts inside the clip is started even if it would end later. At 92 bpm a bar
    // lasts about 2.61 s, so 14 s gets six, the last due to end near 15.7 s.
    for (int i = 0; i * bar < seconds; ++i) {
        const auto& chord = s.chords[size_t(i) % s.chords.size()];
        content_tool::pad(out, i * bar, bar, chord, 0.22);
        content_tool::bass(out, i * bar, bar * 0.9, chord.front() - 12, 0.16);
    }
    // Stops one beat early, so a beat begins only if it can finish inside the clip: 21 beats for
    // 14 s at 92 bpm.
    for (int i = 0; i * beat < seconds - beat; ++i) {
        const double n = s.melody.empty() ? 0 : s.melody[size_t(i) % s.melody.size()];
        if (n > 0) content_tool::bell(out, i * beat, beat * 0.9, n, s.bellGain, i % 2 ? 0.3 : -0.3);
        if (s.drums) {
            // Kick on the even beats, snare on the odd ones, and a hat half a beat after both.
            if (i % 2 == 0) content_tool::kick(out, i * beat, 0.5);
            if (i % 2 == 1) content_tool::snare(out, i * beat, 0.25, rng);
            content_tool::hat(out, i * beat + beat / 2, 0.12, rng, 0.4);
        }
    }
    // The level is set after mixing, because pad, bass, bells and drums overlap and add up.
    content_tool::normalise(out, 0.5);
    content_tool::fadeEnds(out, 1.2);
    return out.s;
}

// ---------------------------------------------------------------------------------------------
// The story.

struct Cast {
    // The sheets are loaded once here and shared by the clips. Every draw function holds the
    // shared_ptr, so they outlive storyCutscenes().
    Club club;
    Actor bf, bfGuard, bfThrow, gfTable, piano, getMic, mic, sing3, giveUp, micProp;
    explicit Cast(const fs::path& images)
        : club(images),
          bf(images, "characters/BOYFRIEND", "BF idle dance"),
          bfGuard(images, "crill/BFsong2", "BF idle guard"),
          bfThrow(images, "crill/BFthrow", "BF idle dance revage"),
          gfTable(images, "crill/GF_table", "GF Dancing Beat table"),
          piano(images, "crill/brillpiano", "Brill_piano_idle"),
          getMic(images, "crill/brillgetit", "Brill_get mic"),
          mic(images, "crill/Brillmic", "Brill_idile_mic"),
          sing3(images, "crill/Brillsing3", "Brill_idleMicsong"),
          giveUp(images, "crill/Brillsong3end", "Brill_Song3end"),
          micProp(images, "crill/micthrowparty", "one mic") {}
};

// Where the three stand on the club's floor, and the camera that holds them all.
constexpr double kFloor = 1290, kBrillX = -260, kGfX = 330, kBfX = 930;
// The centre x of 335 is the midpoint between the rival at -260 and the newcomer at 930. Most
// camera moves start or end here.
const Camera kWide{335, 985, 0.38};

// The rival at his piano.
void brillAt(Canvas& c, const Camera& cam, const Cast& k, double t, const std::string& pose,
             double poseFps = 24) {
    stand(c, cam, k.piano, pose, t, kBrillX, kFloor, poseFps);
}

Clip intro(const std::shared_ptr<Cast>& cast) {
    Clip clip;
    // Set before the lambdas below, which copy the value; a later change would not reach the fades
    // or the length of the sound.
    clip.seconds = 14;
    auto lines = std::make_shared<Lines>();
    clip.draw = [cast, lines, seconds = clip.seconds](Canvas& c, int frame) {
        const Cast& k = *cast;
        // The 30 matches Clip's default fps. The two must change together, or the action drifts
        // from the sound.
        const double t = frame / 30.0;
        Camera cam = lerpCam({1330, 930, 0.5}, kWide, span(t, 0, 4.6));
        // Replaces the first move, which has rested at kWide since 4.6 s, so the switch does not
        // show.
        if (t > 11.2) cam = lerpCam(kWide, {700, 1000, 0.46}, span(t, 11.2, 13.2));
        k.club.draw(c, cam);
        // The piano plays through the hall; from 8.6 s he sings back at the newcomer.
        static const char* lanes[4] = {"Brill_piano_left", "Brill_piano_down", "Brill_piano_Up",
                                       "Brill_piano_right"};
        if (t < 8.6)
            brillAt(c, cam, k, t, "Brill_piano_idle");
        else
            brillAt(c, cam, k, std::fmod(t - 8.6, 0.5), lanes[int((t - 8.6) / 0.5) % 4]);
        // Ten units above the floor line places her slightly further back than the other two.
        stand(c, cam, k.gfTable, "GF Dancing Beat table", t, kGfX, kFloor - 10);
        // The newcomer walks in from the right with a hop in each step, then answers.
        const double walk = span(t, 4.3, 6.9);
        // Covers the way from x = 1900 to his mark at 930 in 2.6 s, starting and stopping gently.
        const double x = 1900 + (kBfX - 1900) * ease(walk);
        // Five hops of up to 26 units; negative is up. At t = 4.56 walk is 0.1, the sine peaks and
        // he is at full height. Each hop ends at zero, so he finishes on the floor.
        const double hop = walk > 0 && walk < 1 ? -std::fabs(std::sin(walk * kPi * 5)) * 26 : 0;
        static const char* bfLanes[4] = {"BF NOTE LEFT", "BF NOTE DOWN", "BF NOTE UP", "BF NOTE RIGHT"};
        if (t < 9.6)
            stand(c, cam, k.bf, "BF idle dance", t, x, kFloor + hop);
        else
            stand(c, cam, k.bf, bfLanes[(int((t - 9.6) / 0.5) + 1) % 4], std::fmod(t - 9.6, 0.5), x, kFloor);
        // glow() works in canvas pixels, so the world position is converted and the radius follows
        // the zoom: at 0.46 it is about 172 px. Drawn after the figures, it brightens them as
        // well.
        if (t > 11.2)
            glow(c, cam.toX(kBfX, 1, c), cam.toY(kFloor - 220, 1, c), 170 * cam.zoom * 2.2, 0xFFFFF2C0,
                 0.35 * ease(span(t, 11.2, 12)));
        // The caption times leave gaps because the lines share one band; overlapping windows would
        // print over each other.
        lines->caption(c, t, 0.6, 4.5, "Friday night. The club's stage belongs to Brill.");
        lines->caption(c, t, 4.7, 8.4, "Then someone new walks in, microphone in hand.");
        lines->caption(c, t, 8.6, 11.2, "Brill looks up from the keys: \"Then sing.\"");
        // The window outlasts the 14 s clip, so the title leaves with the closing fade.
        lines->title(c, t, 11.6, 14.5, "SPOTLIGHT");
        fadeEnds(c, t, seconds);
    };
    clip.sound = [s = clip.seconds] {
        return render(
            {92, {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}}, {69, 0, 72, 71, 69, 0, 67, 0}}, s);
    };
    return clip;
}

Clip song2(const std::shared_ptr<Cast>& cast) {
    Clip clip;
    clip.seconds = 12;
    auto lines = std::make_shared<Lines>();
    clip.draw = [cast, lines, seconds = clip.seconds](Canvas& c, int frame) {
        const Cast& k = *cast;
        const double t = frame / 30.0;
        Camera cam = kWide;
        if (t > 4) cam = lerpCam(kWide, {60, 960, 0.5}, span(t, 4, 6.5));
        // Starts from the exact camera the previous move reached at 6.5 s.
        if (t > 8) cam = lerpCam({60, 960, 0.5}, {-120, 900, 0.56}, span(t, 8, 11));
        k.club.draw(c, cam);
        // The rival leaves the piano for a microphone and stands ready.
        if (t < 4.4)
            brillAt(c, cam, k, t, "Brill_piano_idle");
        else if (t < 5.2)
            stand(c, cam, k.getMic, "Brill_get mic", t - 4.4, kBrillX, kFloor, 7, false);
        else
            stand(c, cam, k.mic, "Brill_idile_mic", t - 5.2, kBrillX, kFloor);
        // Her pose changes at 4.4 s, the moment the rival leaves the piano. His pick-up then runs
        // 0.8 s at 7 fps, enough for six frames, before the idle with the microphone takes over.
        stand(c, cam, k.gfTable, t < 4.4 ? "GF Dancing Beat table" : "GF Dancing Beat table uhhh", t, kGfX,
              kFloor - 10);
        if (t < 3.2)
            stand(c, cam, k.bf, "BF HEY", t, kBfX, kFloor, 12);
        else if (t < 5)
            stand(c, cam, k.bf, "BF idle dance", t, kBfX, kFloor);
        else
            stand(c, cam, k.bfGuard, "BF idle guard", t, kBfX, kFloor);
        lines->caption(c, t, 0.4, 3.9, "The crowd cheers for the newcomer.");
        lines->caption(c, t, 4.1, 7.9, "Brill leaves the piano and takes a microphone.");
        lines->caption(c, t, 8.1, 11.2, "\"That was a warm-up. Backstage, now.\"");
        lines->title(c, t, 9.2, 12.5, "BACKSTAGE", 0.18);
        fadeEnds(c, t, seconds, 0.5);
    };
    clip.sound = [s = clip.seconds] {
        return render(
            {100, {{57, 60, 64}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64}}, {72, 74, 76, 0, 74, 72, 0, 0}},
            s);
    };
    return clip;
}

Clip song3(const std::shared_ptr<Cast>& cast) {
    Clip clip;
    clip.seconds = 12;
    auto lines = std::make_shared<Lines>();
    clip.draw = [cast, lines, seconds = clip.seconds](Canvas& c, int frame) {
        const Cast& k = *cast;
        const double t = frame / 30.0;
        Camera cam = kWide;
        // Moves in on the girlfriend behind her table and returns to the wide view from 8 s, when
        // the throwing stops.
        if (t > 4) cam = lerpCam(kWide, {kGfX, 1000, 0.55}, span(t, 4, 5.5));
        if (t > 8) cam = lerpCam({kGfX, 1000, 0.55}, kWide, span(t, 8, 9.5));
        k.club.draw(c, cam, 0xFF2A0A30, 0.25);
        // Microphones fly: the rival throws one every second and a half, the newcomer guards.
        const double cycle = std::fmod(t, 1.5);
        if (t < 8)
            stand(c, cam, k.mic, cycle < 0.4 ? "Brill_throwmic" : "Brill_idile_mic", cycle, kBrillX, kFloor,
                  18, cycle < 0.4 ? false : true);
        else
            stand(c, cam, k.sing3, "Brill_idleMicsong", t - 8, kBrillX, kFloor);
        stand(c, cam, k.gfTable, t < 3.5 ? "GF Dancing Beat table uhhh" : "GF Dancing Beat table fear", t,
              kGfX, kFloor - 10, 14);
        if (t < 8)
            stand(c, cam, k.bfGuard, cycle > 0.7 && cycle < 1.1 ? "BF hit Got oraed" : "BF idle guard", cycle,
                  kBfX, kFloor);
        else
            stand(c, cam, k.bfThrow, "BF idle dance revage", t - 8, kBfX, kFloor);
        if (t < 8 && cycle > 0.3 && cycle < 0.95) {
            // Flight progress from 0 to 1; a cycle time of 0.625 s gives 0.5.
            const double f = (cycle - 0.3) / 0.65;
            // The path runs from x = -60 to 930 and arcs from y = 870 up to 710 at the halfway
            // point, where x is 435.
            const double x = kBrillX + 200 + (kBfX - 200 - kBrillX) * f,
                         y = kFloor - 420 - std::sin(f * kPi) * 160;
            stand(c, cam, k.micProp, "one mic", cycle, x, y, 24, true, false, 1, 0, 0, 0.7);
        }
        lines->caption(c, t, 0.4, 3.9, "Backstage, the songs turn into flying microphones.");
        lines->caption(c, t, 4.1, 7.9, "Girlfriend ducks behind her table.");
        lines->caption(c, t, 8.1, 11.2, "One more song, and the curtain falls.");
        lines->title(c, t, 9.2, 12.5, "CURTAIN CALL", 0.18);
        fadeEnds(c, t, seconds, 0.5);
    };
    clip.sound = [s = clip.seconds] {
        Score score{
            128, {{52, 55, 59}, {48, 52, 55}, {50, 53, 57}, {52, 56, 59}}, {64, 0, 67, 64, 0, 62, 64, 0}};
        // Switched on after construction because the literal above fills only tempo, chords and
        // melody.
        score.drums = true;
        return render(score, s);
    };
    return clip;
}

Clip credits(const std::shared_ptr<Cast>& cast) {
    Clip clip;
    clip.seconds = 18;
    auto lines = std::make_shared<Lines>();
    clip.draw = [cast, lines, seconds = clip.seconds](Canvas& c, int frame) {
        const Cast& k = *cast;
        const double t = frame / 30.0;
        const Camera cam = lerpCam(kWide, {335, 1000, 0.42}, span(t, 0, 9));
        k.club.draw(c, cam);
        // Not looped: the gesture plays once and holds its last frame to the end.
        stand(c, cam, k.giveUp, "Brill_Song3end", t, kBrillX, kFloor, 24, false);
        stand(c, cam, k.gfTable, "GF Dancing Beat table", t, kGfX, kFloor - 10);
        if (t < 5)
            stand(c, cam, k.bf, "BF idle dance", t, kBfX, kFloor);
        else
            stand(c, cam, k.bf, "BF HEY", t, kBfX, kFloor, 8);
        lines->caption(c, t, 0.5, 4.8, "Brill hands over the stage with a grin.");
        lines->caption(c, t, 5.0, 8.8, "The hall sings along. The spotlight is yours.");
        // The roll: the stage darkens and the lines rise over it.
        c.fade(0xFF0A0612, 0.7 * ease(span(t, 9, 10)));
        static const char* roll[] = {"THE END",
                                     "",
                                     "Spotlight  -  Backstage  -  Curtain Call",
                                     "",
                                     "Every picture, song, chart and film",
                                     "of this game was drawn and composed",
                                     "by its own tools.",
                                     "",
                                     "Thanks for playing!"};
        // The roll climbs 44 px a second from t = 9, or 396 px by the end of the clip.
        const double rise = (t - 9) * 44;
        for (size_t i = 0; i < std::size(roll); ++i) {
            // Rows are spaced by index, 32.4 px apart on a 360 px canvas. The first starts at y =
            // 370, just below the picture; the ninth is at about 233 when the clip ends.
            const double y = c.h + 10 + i * c.h * 0.09 - rise;
            // Lines also dissolve near the top: full strength at y = 40, half at 10, gone at -20,
            // before the cut-off below drops them.
            const double a = std::min(ease(span(t, 9, 9.6)), clamp01((y + 20) / 60.0));
            if (y > -40 && y < c.h)
                lines->captions.draw(c, roll[i], c.w / 2.0, y, int(c.h * (i == 0 ? 0.1 : 0.058)), a);
        }
        fadeEnds(c, t, seconds, 0.6, 1.2);
    };
    clip.sound = [s = clip.seconds] {
        return render(
            {84, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, {72, 71, 72, 76, 74, 0, 72, 0}},
            s);
    };
    return clip;
}

// Uses the shared cast for its club backdrop only; the figures and the fire come from sheets this
// clip loads for itself.
Clip mirror(const fs::path& images, const std::shared_ptr<Cast>& cast) {
    Clip clip;
    clip.seconds = 12;
    struct Room {
        Actor mirel, dying, bf;
        std::shared_ptr<Sheet> fire;
        explicit Room(const fs::path& images)
            : mirel(images, "mirl/MirelGVX", "Mirel Idle instance "),
              dying(images, "mirl/MirelDying", "Mirel break"),
              bf(images, "mirl/BF darkroom", "BF idle dance instance "),
              fire(std::make_shared<Sheet>(images, "mirl/FireWrath")) {}
    };
    auto room = std::make_shared<Room>(images);
    auto lines = std::make_shared<Lines>();
    clip.draw = [cast, room, lines, seconds = clip.seconds](Canvas& c, int frame) {
        const Room& r = *room;
        const double t = frame / 30.0;
        Camera cam = lerpCam({200, 960, 0.4}, {40, 940, 0.46}, span(t, 0, 7));
        if (t > 8) cam = lerpCam({40, 940, 0.46}, {520, 980, 0.42}, span(t, 8, 11));
        // The mirror room is the club in the dark; the light comes back as she fades.
        const double dark = 0.75 - 0.45 * ease(span(t, 6, 10));
        cast->club.draw(c, cam, 0xFF10081E, dark);
        const double mirelX = -150, bfX = 640;
        if (t < 4.5)
            stand(c, cam, r.mirel, "Mirel Idle instance ", t, mirelX, kFloor);
        else if (t < 5.5)
            stand(c, cam, r.dying, "Mirel break", t - 4.5, mirelX, kFloor, 5, false);
        else
            stand(c, cam, r.dying, "Mirel soul gone", t - 5.5, mirelX, kFloor, 6, true, false,
                  1 - ease(span(t, 6, 8.5)));
        stand(c, cam, r.bf, "BF idle dance instance ", t, bfX, kFloor);
        // The fire is a plain sheet without a feet line, so it is placed by its top-left corner
        // instead of through stand().
        const auto& flames = r.fire->frames("FIREEE instance ");
        // Burns fully until 5 s and is gone at 7.5 s, after which drawing is skipped. The integer
        // division frame / 3 holds each flame for three pictures, ten flames a second.
        const double fireAlpha = 1 - ease(span(t, 5, 7.5));
        if (fireAlpha > 0)
            drawInWorld(c, cam, *r.fire, flames[size_t(frame / 3) % flames.size()], -1100, kFloor - 260, 1, 1,
                        false, fireAlpha);
        if (t > 4.5 && t < 8)
            glow(c, cam.toX(mirelX, 1, c), cam.toY(kFloor - 400, 1, c), 260 * cam.zoom * 2, 0xFFD8C8FF,
                 0.5 * window(t, 4.5, 8, 0.5, 2));
        lines->caption(c, t, 0.5, 4.3, "The last note rings through the mirror room.");
        lines->caption(c, t, 4.5, 8.1, "Mirel's reflection cracks, and the fire dies.");
        lines->caption(c, t, 8.3, 11.4, "Reflection now waits for you in free play.");
        fadeEnds(c, t, seconds);
    };
    clip.sound = [s = clip.seconds] {
        Score score{
            76, {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}}, {62, 0, 65, 0, 64, 62, 0, 0}};
        score.bellGain = 0.12;
        return render(score, s);
    };
    return clip;
}

}  // namespace

std::vector<Clip> storyCutscenes(const fs::path& assets) {
    const fs::path images = assets / "shared" / "images";
    auto cast = std::make_shared<Cast>(images);
    // In the order of the game's table, which names each clip.
    std::vector<Clip> clips = {intro(cast), song2(cast), song3(cast), credits(cast), mirror(images, cast)};
    // Ties the table's length to the five builders, so the loop cannot read past it. The order is
    // not checked: a swapped entry would compile and give a clip the wrong name.
    static_assert(content::kCutscenes.size() == 5);
    for (size_t i = 0; i < clips.size(); ++i) clips[i].name = std::string(content::kCutscenes[i].clip);
    return clips;
}

namespace {

// A colour mixed toward another by t (0..1).
uint32_t mixed(uint32_t a, uint32_t b, double t) {
    // Each channel is mixed apart and rounded; the result is opaque whatever alpha came in. From
    // 0x00 to 0x40 at t = 0.5 gives 32.
    auto ch = [&](int shift) {
        const double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        return uint32_t(std::clamp(std::lround(x + (y - x) * t), 0L, 255L)) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// Every colour channel must lie within `by`; alpha is ignored. The casts to int matter, since an
// unsigned difference would wrap. For 0xFFFFC94A and 0xFFE0B040 the gaps are 31, 25 and 10, so a
// tolerance of 40 accepts them.
bool near(uint32_t a, uint32_t b, int by) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > by) return false;
    return true;
}

}  // namespace

Clip stageLoop(const fs::path& assets) {
    Clip clip;
    clip.name = "stageLoop";
    clip.seconds = 8;
    auto house = std::make_shared<Sheet>(assets / "week2" / "images", "halloween_bg");
    clip.draw = [house, seconds = clip.seconds, fps = clip.fps](Canvas& c, int frame) {
        // The song shows the video at 1.2 times its size, scaled about its middle, with its frame's
        // top-left where the modchart puts it, over the house drawn at (-200, -100): each picture
        // is that part of the house (the wall, two windows, the door's top), so its edges lie on
        // the stage without a seam. Over it, lanterns move in the windows, their light spills on
        // the wall and wisps drift between them, rising out of the stage and back into it.
        const double t = frame / double(fps);
        // Zero at the start and close to zero on the last frame, so both ends show almost the bare
        // house. That hides the jump in the flicker and shadow waves, which do not repeat exactly
        // every 8 s.
        const double shown = ease(span(t, 0, 0.6)) * ease(span(seconds - t, 0, 0.6));
        const SheetFrame& f = house->first("halloweem bg0");
        const uint32_t* src = house->picture().pixels();
        // Rows are stepped by the whole sheet's width, not the frame's, because the frame is a
        // region inside the sheet.
        const int sw = house->picture().width();
        const double scale = 1.2;
        // House coordinate under the picture's left edge. On a 640 px canvas, scaling about the
        // middle moves it by -64, and adding 200 undoes the house's own x of -200.
        const double left = content_tool::kStageLoopX + c.w / 2.0 * (1 - scale) + 200;
        const double top = content_tool::kStageLoopY + c.h / 2.0 * (1 - scale) + 100;
        // The house's window fill, and the middles of the two windows in the picture.
        constexpr uint32_t kPane = 0xFFFFC94Au;
        // Maps house pixels back into the picture, the inverse of the sampling below. The windows
        // end up about 342 px apart.
        const double windowX[2] = {(735 - left) / scale, (1145 - left) / scale},
                     windowY = (490 - top) / scale;
        const uint32_t lanterns[4] = {0xFF3FE0C8u, 0xFFFF5E9Au, 0xFF8F6BFFu, 0xFF5AB8FFu};
        auto lantern = [&](int i) {
            // A colour step takes two seconds, and the second window runs 1.5 steps ahead. Four
            // steps fill the 8 s, so the cycle closes. At t = 3 the first window is halfway
            // between colours 1 and 2, while the second shows colour 3.
            const double k = t / 2 + i * 1.5;
            const int a = int(std::floor(k)) % 4;
            return mixed(lanterns[a], lanterns[(a + 1) % 4], ease(k - std::floor(k)));
        };
        const uint32_t light[2] = {lantern(0), lantern(1)};
        const double flicker[2] = {0.85 + 0.15 * std::sin(t * 11), 0.85 + 0.15 * std::sin(t * 9 + 2)};
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Takes the nearest house pixel under this pixel's centre; the clamp repeats the
                // border instead of reading outside the frame.
                const int u = std::clamp(int(std::floor(left + (x + 0.5) * scale)), 0, f.w - 1);
                const int v = std::clamp(int(std::floor(top + (y + 0.5) * scale)), 0, f.h - 1);
                uint32_t p = src[size_t(f.y + v) * size_t(sw) + size_t(f.x + u)] | 0xFF000000u;
                // Nothing changes within 28 px of the edges, so the picture meets the stage.
                const double edge = ease(clamp01(std::min({x, c.w - 1 - x, y, c.h - 1 - y}) / 28.0));
                const double k = shown * edge;
                if (k > 0) {
                    // The nearer window lights the pixel, split at the midpoint between the two.
                    const int w = x < (windowX[0] + windowX[1]) / 2 ? 0 : 1;
                    if (near(p, kPane, 40)) {
                        // A lantern's shadow drifting up and down behind the pane.
                        const double sx = windowX[w] + 18 * std::sin(t * 1.3 + w),
                                     sy = windowY + 70 * std::sin(t * 0.9 + w * 2);
                        // Below 1 inside an ellipse 26 px wide and 34 px high from its centre.
                        const double d = std::hypot((x - sx) / 26, (y - sy) / 34);
                        const uint32_t lit = mixed(0xFF101018u, light[w], flicker[w]);
                        // The shadow is deepest in the middle at 0.7 and thins to nothing at its
                        // rim. The 0.9 leaves a tenth of the original pane showing through.
                        p = mixed(p, d < 1 ? mixed(lit, 0xFF1A1030u, 0.7 * (1 - d * d)) : lit, 0.9 * k);
                    } else {
                        // The 0.8 stretches the spill vertically: it reaches 150 px sideways but
                        // 187.5 px up and down.
                        const double d = std::hypot(x - windowX[w], (y - windowY) * 0.8) / 150;
                        if (d < 1) p = mixed(p, light[w], 0.5 * k * (1 - d) * (1 - d) * flicker[w]);
                    }
                }
                c.px[size_t(y) * size_t(c.w) + size_t(x)] = p;
            }
        // Wisps drift between the windows on closed paths, kept clear of the edges.
        for (int i = 0; i < 6; ++i) {
            // One full turn per clip, with odd and even wisps circling opposite ways, so each ends
            // where it began.
            const double a = 2 * kPi * t / seconds * (i % 2 ? 1 : -1) + i * 1.1;
            const double x = c.w * (0.2 + 0.12 * i) + std::sin(a) * 40;
            // Two vertical swings per turn make a figure of eight. On a 640 by 360 canvas even the
            // widest glow stays at least 30 px from the border.
            const double y = c.h * (0.3 + 0.06 * (i % 3)) + std::cos(a * 2) * 40;
            // Swings between 0.3 and 0.9 with a two-second period, which fits the 8 s exactly four
            // times.
            const double pulse = shown * (0.6 + 0.3 * std::sin(2 * kPi * t / 2 + i));
            glow(c, x, y, 30 + 4 * (i % 3), lanterns[i % 4], pulse);
            glow(c, x, y, 9, 0xFFFFFFFF, 0.9 * shown);
        }
    };
    return clip;
}

}  // namespace videogen
