#include "Songs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "Atlas.h"
#include "Synth.h"
#include "content/ContentTable.h"
#include "platform/Error.h"
#include "platform/media/OggEncoder.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

constexpr int kIntroSections = 2;
constexpr int kOutroSections = 2;
constexpr double kTailSeconds = 1.5;
// Low bit rates keep the repository small; the synthesised parts survive them well.
constexpr float kSongQuality = -0.1f;

// Major and minor scales. One table indexed by the mode: GCC 12 with UBSan at -O2 miscompiles
// a choice between two arrays, (minor ? a : b)[i], into zeros.
constexpr int kScale[2][7] = {{0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}};

int degreeSemitones(bool minor, int degree) {
    return kScale[minor ? 1 : 0][degree % 7] + 12 * (degree / 7);
}

// The chord of a section as semitones above the key root: root, third, fifth.
std::vector<int> chordOf(const SongPlan& p, int section) {
    int d = p.progression[size_t(section) % p.progression.size()];
    return {degreeSemitones(p.minor, d), degreeSemitones(p.minor, d + 2), degreeSemitones(p.minor, d + 4)};
}

double stepMs(double bpm) {
    return 60000.0 / bpm / 4.0;
}

}  // namespace

double sungPitch(const SongPlan& p, int section, int lane, bool player) {
    auto c = chordOf(p, section);
    int semis = lane == 3 ? c[0] + 12 : c[size_t(lane)];
    return p.keyRoot + (player ? 12 : 0) + semis;
}

const std::vector<SongPlan>& songPlans() {
    // One row per shipped song, in kShippedSongs order. Body sections come in fours (one call
    // and its answer); each song stays near a minute so the pack stays small, and the
    // key keeps the player's top note (an octave over the opponent's) below about 1.4 kHz.
    struct Row {
        double bpm;
        std::vector<TempoChange> changes;
        int sections, keyRoot;
        bool minor;
        std::vector<int> progression;
        double speed;
        uint64_t seed;
    };
    static const Row rows[] = {
        {100, {}, 28, 57, false, {0, 4, 5, 3}, 1.0, 11},
        {120, {}, 36, 55, false, {0, 5, 3, 4}, 1.2, 23},
        {150, {}, 44, 52, true, {0, 5, 2, 6}, 1.4, 37},
        {125, {{18, 150}}, 40, 53, true, {0, 3, 6, 4}, 1.5, 41},
        // The hill at night: minor keys, slower to faster.
        {150, {}, 32, 54, true, {0, 6, 5, 4}, 1.6, 53},
        {130, {}, 28, 52, true, {0, 3, 4, 0}, 1.8, 59},
        {105, {}, 24, 55, true, {0, 5, 1, 4}, 2.0, 61},
        // The rooftop: brighter and quicker.
        {160, {}, 36, 55, false, {0, 4, 5, 3}, 1.8, 67},
        {145, {}, 32, 53, true, {0, 6, 5, 6}, 2.0, 71},
        {145, {{22, 150}}, 36, 55, true, {0, 5, 6, 4}, 2.2, 73},
        // The drive: steady, then faster.
        {125, {}, 28, 55, false, {0, 3, 4, 5}, 1.7, 79},
        {136, {}, 32, 56, true, {0, 5, 2, 4}, 2.0, 83},
        {150, {}, 36, 57, false, {0, 4, 1, 3}, 2.3, 89},
        // The fair: festive major, then the dark turn.
        {110, {}, 24, 55, false, {0, 5, 1, 4}, 1.5, 97},
        {135, {}, 32, 55, false, {0, 2, 3, 4}, 1.8, 101},
        {100, {{14, 120}}, 28, 52, true, {0, 1, 4, 0}, 2.0, 103},
        // The school: plain, cross, then eerie.
        {144, {}, 32, 55, false, {0, 3, 5, 4}, 1.4, 107},
        {120, {}, 28, 54, true, {0, 3, 6, 2}, 1.7, 109},
        {150, {}, 36, 52, true, {0, 6, 5, 4}, 2.4, 113},
    };
    static_assert(std::size(rows) == content::kShippedSongs.size());
    static const std::vector<SongPlan> plans = [] {
        std::vector<SongPlan> out;
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row& r = rows[i];
            const auto& s = content::kShippedSongs[i];
            out.push_back({std::string(s.title), r.bpm, r.changes, r.sections, r.keyRoot, r.minor,
                           r.progression, r.speed, std::string(s.player2), r.seed});
        }
        return out;
    }();
    return plans;
}

SongData composeSong(const SongPlan& plan) {
    SongData song;
    song.plan = plan;
    double t = 0, bpm = plan.bpm;
    for (int s = 0; s < plan.sections; ++s) {
        for (const auto& c : plan.changes)
            if (c.section == s) bpm = c.bpm;
        song.sectionStartMs.push_back(t);
        song.sectionBpm.push_back(bpm);
        t += 16 * stepMs(bpm);
    }
    song.lengthSeconds = t / 1000.0 + kTailSeconds;

    // Phrases of two sections: the opponent calls, the player answers with the same rhythm.
    Rng rng(plan.seed);
    const int first = kIntroSections, last = plan.sections - kOutroSections;
    int lane = 1;
    for (int s = first; s + 3 < last; s += 4) {
        std::vector<SongNote> call;
        for (int k = 0; k < 2; ++k) {
            int sec = s + k;
            // Beat cells: 0 quarter, 1 eighths, 2 run of sixteenths, 3 eighth + two sixteenths.
            int cells[4] = {rng.below(2) ? 1 : 3, 0, 0, 0};
            int run = 1 + rng.below(2);
            for (int b = 1; b < 4; ++b) cells[b] = b == run ? 2 : rng.below(4);
            bool holdEnd = k == 1;  // the phrase ends on a held note
            for (int b = 0; b < 4; ++b) {
                if (holdEnd && b == 2) {
                    lane = std::clamp(lane + rng.below(3) - 1, 0, 3);
                    call.push_back({sec, 8, lane, 6, false});
                    break;
                }
                static const std::vector<int> steps[4] = {{0}, {0, 2}, {0, 1, 2, 3}, {0, 2, 3}};
                for (int st : steps[cells[b]]) {
                    int move = rng.below(4) - 1;  // -1..2, then wrapped into range
                    lane = lane + move;
                    if (lane > 3) lane = 3 - (lane - 3);
                    if (lane < 0) lane = -lane;
                    lane = std::clamp(lane, 0, 3);
                    call.push_back({sec, b * 4 + st, lane, 0, false});
                }
            }
        }
        // Every phrase opens on a two-note chord: the first note and the lane two away.
        SongNote first = call.front();
        SongNote chord = first;
        chord.lane = (first.lane + 2) % 4;
        call.insert(call.begin() + 1, chord);

        for (auto n : call) song.hard.push_back(n);
        for (auto n : call) {
            n.section += 2;
            n.player = true;
            // The answer mirrors the contour on its second half, so it is not a copy.
            if (n.section == s + 3 && n.holdSteps == 0) n.lane = 3 - n.lane;
            song.hard.push_back(n);
        }
    }
    return song;
}

std::vector<SongNote> notesFor(const SongData& song, int difficulty) {
    std::vector<SongNote> out;
    for (size_t i = 0; i < song.hard.size(); ++i) {
        SongNote n = song.hard[i];
        bool chordPartner = i > 0 && song.hard[i - 1].section == n.section &&
                            song.hard[i - 1].step == n.step && song.hard[i - 1].player == n.player;
        if (difficulty == 2) {
            out.push_back(n);
        } else if (difficulty == 1) {
            if (n.step % 2 == 0) out.push_back(n);
        } else {
            if (n.step % 4 == 0 && !chordPartner) {
                n.holdSteps = 0;
                out.push_back(n);
            }
        }
    }
    return out;
}

platform::Dynamic chartFor(const SongData& song, int difficulty) {
    using platform::Dynamic;
    auto notes = notesFor(song, difficulty);
    Dynamic sections = Dynamic::array();
    const int n = song.plan.sections;
    for (int s = 0; s < n; ++s) {
        // Sides alternate by phrase: two sections for the opponent, two for the player.
        bool mustHit = s >= n - kOutroSections
                           ? true
                           : (s < kIntroSections ? false : ((s - kIntroSections) / 2) % 2 == 1);
        Dynamic list = Dynamic::array();
        double step = stepMs(song.sectionBpm[size_t(s)]);
        for (const auto& note : notes) {
            if (note.section != s) continue;
            int code = note.player == mustHit ? note.lane : note.lane + 4;
            list.push(Dynamic::array({Dynamic(song.sectionStartMs[size_t(s)] + note.step * step),
                                      Dynamic(code), Dynamic(note.holdSteps * step)}));
        }
        bool change = false;
        for (const auto& c : song.plan.changes)
            if (c.section == s) change = true;
        Dynamic sec = Dynamic::record();
        sec.set("sectionNotes", list);
        sec.set("lengthInSteps", 16);
        sec.set("typeOfSection", 0);
        sec.set("mustHitSection", mustHit);
        sec.set("bpm", Dynamic(song.sectionBpm[size_t(s)]));
        sec.set("changeBPM", change);
        sec.set("altAnim", false);
        sections.push(sec);
    }
    Dynamic rec = Dynamic::record();
    rec.set("song", song.plan.title);
    rec.set("notes", sections);
    rec.set("bpm", Dynamic(song.plan.bpm));
    rec.set("needsVoices", true);
    rec.set("speed", Dynamic(song.plan.speed + 0.1 * (difficulty - 1)));
    const content::ShippedSong* shipped = nullptr;
    for (const auto& s : content::kShippedSongs)
        if (s.title == song.plan.title) shipped = &s;
    for (const auto& s : content::kEditionSongs)
        if (s.title == song.plan.title) shipped = &s;
    rec.set("player1", std::string(shipped ? shipped->player1 : content::kPlayerKey));
    rec.set("player2", song.plan.opponent);
    rec.set("gfVersion", std::string(shipped ? shipped->gfVersion : content::kGirlfriendKey));
    // The school's songs are drawn with the pixel-art notes.
    const bool school = shipped && shipped->stage.starts_with("school");
    rec.set("noteStyle", school ? std::string("pixel") : std::string(content::kNoteStyle));
    rec.set("stage", std::string(shipped ? shipped->stage : "stage"));
    rec.set("validScore", true);
    Dynamic root = Dynamic::record();
    root.set("song", rec);
    return root;
}

namespace {

// The shipped charts keep their numbers to 15 significant digits (a tempo's step times, a speed
// worked out from the difficulty), so regenerating them writes the same text as ever.
platform::Dynamic fifteenDigits(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return platform::Dynamic(std::strtod(text, nullptr));
}

void keepFifteenDigits(const platform::Dynamic& v) {
    if (v.isArray()) {
        for (platform::Dynamic& e : v.asArray()) {
            if (e.isFloat())
                e = fifteenDigits(e.asFloat());
            else
                keepFifteenDigits(e);
        }
    } else if (v.isRecord()) {
        for (const std::string& k : v.asRecord().keys()) {
            const platform::Dynamic& f = v.get(k);
            if (f.isFloat())
                v.set(k, fifteenDigits(f.asFloat()));
            else
                keepFifteenDigits(f);
        }
    }
}

}  // namespace

void writeCharts(const SongData& song, const fs::path& assets) {
    std::string folder = content::songFolder(song.plan.title);
    // The score key: blanks to "-", lower-cased for the chart name.
    std::string key = content::dashedLower(song.plan.title);
    if (folder != key) key = folder;
    fs::path dir = assets / "data" / folder;
    for (int d = 0; d < 3; ++d) {
        const platform::Dynamic chart = chartFor(song, d);
        keepFifteenDigits(chart);
        saveText(chart.toJson() + "\n",
                 dir / (key + std::string(content::kDifficultySuffixes[size_t(d)]) + ".json"));
    }
    // An empty offset marker, so a first play writes nothing into the tree.
    saveText("", dir / "0.offset");
}

void writeSongAudio(const SongData& song, const fs::path& assets) {
    const SongPlan& p = song.plan;
    const int64_t frames = int64_t(std::llround(song.lengthSeconds * kRate));
    Stereo inst(frames), vox(frames);
    Rng rng(p.seed * 7 + 3);
    const int n = p.sections;
    for (int s = 0; s < n; ++s) {
        double start = song.sectionStartMs[size_t(s)] / 1000.0;
        double beat = 60.0 / song.sectionBpm[size_t(s)];
        bool body = s >= kIntroSections && s < n - kOutroSections;
        auto chord = chordOf(p, s);
        std::vector<double> padNotes;
        for (int c : chord) padNotes.push_back(p.keyRoot + c);
        pad(inst, start, beat * 4, padNotes, body ? 0.22 : 0.3);
        for (int b = 0; b < 4; ++b) {
            double t = start + b * beat;
            kick(inst, t, 0.9);
            if (body && (b % 2 == 1)) snare(inst, t, 0.45, rng);
            if (s < n - 1) {
                hat(inst, t + beat / 2, 0.35, rng, 0.3);
                if (body) hat(inst, t, 0.2, rng, -0.3);
            }
            if (body)
                for (int e = 0; e < 2; ++e)
                    bass(inst, t + e * beat / 2, beat / 2 * 0.8, p.keyRoot - 12 + chord[0] + (e ? 12 : 0),
                         0.28);
        }
    }
    // A last downbeat and the tonic ringing out over the tail.
    double end = song.sectionStartMs.back() / 1000.0 + 4 * 60.0 / song.sectionBpm.back();
    kick(inst, end, 0.9);
    pad(inst, end, kTailSeconds - 0.5,
        {double(p.keyRoot), double(p.keyRoot + degreeSemitones(p.minor, 2)), double(p.keyRoot + 7)}, 0.3);

    for (const auto& note : song.hard) {
        double step = stepMs(song.sectionBpm[size_t(note.section)]) / 1000.0;
        double t = song.sectionStartMs[size_t(note.section)] / 1000.0 + note.step * step;
        double len = note.holdSteps > 0 ? (note.holdSteps + 0.5) * step : std::max(0.09, step * 0.9);
        voice(vox, t, len, sungPitch(p, note.section, note.lane, note.player), 0.3, note.player ? 1 : 0);
    }
    normalise(inst, 0.85);
    normalise(vox, 0.8);
    fadeEnds(inst, 0.3);
    fadeEnds(vox, 0.3);

    fs::path dir = assets / "songs" / content::songFolder(p.title);
    saveBytes(platform::OggEncoder::encode(inst.s, 2, kRate, kSongQuality, p.title + " (instrumental)"),
              dir / "Inst.ogg");
    saveBytes(platform::OggEncoder::encode(mono(vox), 1, kRate, kSongQuality, p.title + " (vocals)"),
              dir / "Voices.ogg");
}

namespace {

void writeOgg(const Stereo& s, const fs::path& file, int channels, float quality, const std::string& title) {
    if (channels == 1)
        saveBytes(platform::OggEncoder::encode(mono(s), 1, kRate, quality, title), file);
    else
        saveBytes(platform::OggEncoder::encode(s.s, 2, kRate, quality, title), file);
}

// A looping menu piece: pad chords, bass, drums and a bell melody, `sections` bars of four beats.
Stereo loopPiece(double bpm, int sections, int root, bool minor, const std::vector<int>& prog, uint64_t seed,
                 bool drums, double bellGain) {
    double beat = 60.0 / bpm;
    Stereo out(int64_t(std::llround(sections * 4 * beat * kRate)));
    Rng rng(seed);
    SongPlan p{"", bpm, {}, sections, root, minor, prog, 1, "", seed};
    for (int s = 0; s < sections; ++s) {
        double start = s * 4 * beat;
        auto chord = chordOf(p, s);
        std::vector<double> padNotes;
        for (int c : chord) padNotes.push_back(root + c);
        pad(out, start, beat * 4 - 0.3, padNotes, 0.3);
        for (int b = 0; b < 4; ++b) {
            double t = start + b * beat;
            if (drums) {
                kick(out, t, 0.7);
                if (b % 2 == 1) snare(out, t, 0.3, rng);
                hat(out, t + beat / 2, 0.25, rng, 0.3);
            }
            bass(out, t, beat * 0.7, root - 12 + chord[0], 0.22);
            if (bellGain > 0 && rng.below(3) != 0) {
                int pick = chord[size_t(rng.below(3))] + 12 + (rng.below(4) == 0 ? 12 : 0);
                bell(out, t + (rng.below(2) ? beat / 2 : 0), beat / 2, root + pick, bellGain,
                     rng.unit() - 0.5);
            }
        }
    }
    normalise(out, 0.8);
    return out;
}

Stereo blip(const std::vector<double>& notes, double noteLen, double gain, bool bellTone) {
    Stereo out(int64_t((noteLen * double(notes.size()) + 0.35) * kRate));
    for (size_t i = 0; i < notes.size(); ++i) {
        if (bellTone)
            bell(out, noteLen * double(i), noteLen, notes[i], gain, 0);
        else
            voice(out, noteLen * double(i), noteLen * 0.8, notes[i], gain, 1);
    }
    normalise(out, 0.7);
    fadeEnds(out, 0.05);
    return out;
}

}  // namespace

void writeEngineSounds(const fs::path& assets) {
    // The splash jingle: one bell for each part of the logo as it appears (the splash adds the
    // parts 0.041, 0.184, 0.334, 0.495 and 0.636 s after it starts), rising through a major
    // chord, then the chord ringing out under the fade.
    const double times[] = {0.041, 0.184, 0.334, 0.495, 0.636};
    const double notes[] = {72, 76, 79, 84, 88};
    Stereo jingle(int64_t(2.4 * kRate));
    for (size_t i = 0; i < 5; ++i) bell(jingle, times[i], 0.5, notes[i], i == 4 ? 0.5 : 0.4, 0);
    pad(jingle, 0.636, 1.2, {60, 64, 67, 72}, 0.25);
    normalise(jingle, 0.7);
    fadeEnds(jingle, 0.4);
    writeOgg(jingle, assets / "flixel" / "sounds" / "flixel.ogg", 1, 0.0f, "splash jingle");
}

void writeEditorSounds(const fs::path& assets) {
    // The chart editor's hit sound: a dry click, a few milliseconds of a bright partial and a
    // noise burst falling away fast, so notes passing in quick runs stay apart.
    Stereo click(int64_t(0.06 * kRate));
    uint64_t noise = 0x9E3779B97F4A7C15ull;
    for (int64_t i = 0; i < click.frames(); ++i) {
        const double t = double(i) / kRate;
        noise ^= noise << 13;
        noise ^= noise >> 7;
        noise ^= noise << 17;
        const double white = double(noise >> 11) / double(1ull << 53) * 2 - 1;
        const double v = (0.6 * std::sin(2 * M_PI * 2400 * t) + 0.4 * white) * std::exp(-t / 0.006);
        click.add(i, v, v);
    }
    normalise(click, 0.8);
    writeOgg(click, assets / "sounds" / "SNAP.ogg", 1, 0.0f, "editor click");
}

void writeMusicAndSounds(const fs::path& assets) {
    fs::path music = assets / "music", sounds = assets / "sounds";
    writeOgg(loopPiece(content::music::kMenuBpm, 16, 57, false, {0, 4, 5, 3}, 5, true, 0.18),
             music / (std::string(content::music::kMenu) + ".ogg"), 2, -0.1f, "menu theme");
    writeOgg(loopPiece(90, 8, 53, false, {0, 3, 5, 4}, 6, false, 0.14),
             music / (std::string(content::music::kPause) + ".ogg"), 2, -0.1f, "pause theme");
    writeOgg(loopPiece(110, 8, 55, false, {0, 3, 4, 0}, 7, true, 0.16),
             music / (std::string(content::music::kResults) + ".ogg"), 2, -0.1f, "results theme");
    writeOgg(loopPiece(content::music::kGameOverBpm, 4, 50, true, {0, 5, 3, 4}, 8, false, 0.12),
             music / (std::string(content::music::kGameOver) + ".ogg"), 2, -0.1f, "game over");
    {
        Stereo end(int64_t(3.0 * kRate));
        kick(end, 0, 0.8);
        pad(end, 0, 2.0, {50, 57, 62, 66}, 0.5);
        bell(end, 0.0, 1.0, 74, 0.3, 0);
        bell(end, 0.15, 1.0, 78, 0.25, 0.3);
        normalise(end, 0.8);
        fadeEnds(end, 0.5);
        writeOgg(end, music / (std::string(content::music::kGameOverEnd) + ".ogg"), 2, -0.1f,
                 "game over end");
    }
    auto sfx = [&](const char* name, const Stereo& s) {
        writeOgg(s, sounds / (std::string(name) + ".ogg"), 1, 0.0f, name);
    };
    sfx("scrollMenu", blip({84}, 0.05, 0.5, true));
    sfx("confirmMenu", blip({72, 76, 79, 84}, 0.07, 0.5, true));
    sfx("cancelMenu", blip({76, 69}, 0.08, 0.5, true));
    sfx("intro3", blip({69}, 0.15, 0.5, true));
    sfx("intro2", blip({71}, 0.15, 0.5, true));
    sfx("intro1", blip({73}, 0.15, 0.5, true));
    sfx("introGo", blip({76, 81}, 0.1, 0.6, true));
    {
        Stereo loss(int64_t(1.4 * kRate));
        kick(loss, 0, 1.0);
        voice(loss, 0.05, 0.9, 45, 0.4, 0);
        voice(loss, 0.05, 0.9, 40, 0.4, 0);
        normalise(loss, 0.8);
        fadeEnds(loss, 0.3);
        sfx("gvx_loss_sfx", loss);
    }
    for (int i = 1; i <= 3; ++i) {
        Stereo miss(int64_t(0.3 * kRate));
        voice(miss, 0, 0.12, 40 + i * 2, 0.5, 0);
        voice(miss, 0, 0.12, 41 + i * 2, 0.5, 1);
        normalise(miss, 0.6);
        fadeEnds(miss, 0.08);
        sfx(("missnote" + std::to_string(i)).c_str(), miss);
    }
    // Voice blips of typed menu text: four short syllables a step apart.
    for (int i = 1; i <= 4; ++i)
        sfx(("GF_" + std::to_string(i)).c_str(), blip({double(62 + 2 * i)}, 0.06, 0.4, false));
    // The school week's dialogue tracks and the story's sounds (content::kStorySounds).
    writeOgg(loopPiece(100, 8, 57, false, {0, 5, 3, 4}, 9, false, 0.14),
             music / (std::string(content::music::kSchoolDialogue) + ".ogg"), 2, -0.1f, "school dialogue");
    writeOgg(loopPiece(80, 8, 50, true, {0, 1, 5, 0}, 10, false, 0.14),
             music / (std::string(content::music::kSchoolDialogueEvil) + ".ogg"), 2, -0.1f,
             "school dialogue (evil)");
    for (const auto& name : content::kStorySounds) {
        const std::string key(name);
        Stereo sound(int64_t(0.4 * kRate));
        if (key == "ANGRY") {
            sound = Stereo(int64_t(0.8 * kRate));
            kick(sound, 0, 1.0);
            voice(sound, 0.02, 0.6, 38, 0.5, 1);
        } else if (key == "ANGRY_TEXT_BOX") {
            sound = blip({50, 45}, 0.12, 0.6, true);
        } else if (key == "Kivvet_Dies") {
            // Long enough for the white fade that starts 3.2 s in.
            sound = Stereo(int64_t(5.0 * kRate));
            for (int i = 0; i < 8; ++i) voice(sound, i * 0.5, 0.6, 62 - i * 3, 0.4, i % 2);
            kick(sound, 3.6, 1.0);
        } else if (key == "pixelText") {
            sound = blip({79}, 0.03, 0.3, false);
        } else if (key == "clickText") {
            sound = blip({88}, 0.03, 0.5, true);
        } else {
            sound = Stereo(int64_t(1.0 * kRate));
            kick(sound, 0, 1.0);
            bell(sound, 0.02, 0.8, 40, 0.4, 0);
        }
        normalise(sound, 0.8);
        fadeEnds(sound, 0.02);
        sfx(key.c_str(), sound);
    }
    // The stage events' sounds, where the game asks for them (content::kStageSounds).
    for (const auto& s : content::kStageSounds) {
        const std::string key(s.key);
        Stereo sound = key == "carPass0"    ? carPassSound(0)
                       : key == "carPass1"  ? carPassSound(1)
                       : key == "thunder_1" ? thunderSound(1)
                       : key == "thunder_2" ? thunderSound(2)
                                            : trainPassSound();
        writeOgg(sound, assets / std::string(s.folder) / (key + ".ogg"), key == "train_passes" ? 2 : 1, 0.0f,
                 key);
    }
}

}  // namespace content_tool
