#pragma once

// The songs: each is made from one plan (tempo map, 16-step sections, chord progression and the
// two sides' sung lines). The plan gives the instrumental, the vocals and the three charts, so
// the charts are exactly what is sung: a lane stands for a pitch of the current chord.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Dynamic.h"

namespace content_tool {

struct TempoChange {
    int section;
    double bpm;
};

struct SongPlan {
    std::string title;
    double bpm;
    std::vector<TempoChange> changes;  // changeBPM sections
    int sections;                      // including two intro and two outro sections
    int keyRoot;                       // MIDI note of the tonic
    bool minor;
    std::vector<int> progression;  // scale degrees (0-6), one chord per section, cycling
    double speed;
    std::string opponent;
    uint64_t seed;
};

// One sung or charted note.
struct SongNote {
    int section;
    int step;       // 0-15 within the section
    int lane;       // 0-3
    int holdSteps;  // 0 for a tap
    bool player;
};

struct SongData {
    SongPlan plan;
    std::vector<SongNote> hard;  // the full sung line; normal and easy are subsets
    std::vector<double> sectionStartMs;
    std::vector<double> sectionBpm;
    double lengthSeconds;
};

const std::vector<SongPlan>& songPlans();
// The edition's songs, in kEditionSongs order.
const std::vector<SongPlan>& editionSongPlans();

SongData composeSong(const SongPlan& plan);

// The MIDI pitch a note is sung at: its lane picks a tone of the section's chord (left the root,
// down the third, up the fifth, right the octave); the player sings an octave above the opponent.
double sungPitch(const SongPlan& plan, int section, int lane, bool player);

// Difficulty 0 easy, 1 normal, 2 hard.
std::vector<SongNote> notesFor(const SongData& song, int difficulty);
platform::Dynamic chartFor(const SongData& song, int difficulty);

// Writes data/<folder>/<chart>.json (three difficulties) and data/<folder>/0.offset.
void writeCharts(const SongData& song, const std::filesystem::path& assets);
// Writes songs/<folder>/Inst.ogg and Voices.ogg.
void writeSongAudio(const SongData& song, const std::filesystem::path& assets);

// Menu music and sound effects.
void writeMusicAndSounds(const std::filesystem::path& assets);
// The engine's own sounds: flixel/sounds/flixel.ogg, the splash screen's jingle.
void writeEngineSounds(const std::filesystem::path& assets);
// The chart editor's hit sound, sounds/SNAP.ogg.
void writeEditorSounds(const std::filesystem::path& assets);

}  // namespace content_tool
