// make_videos <assets> <test data> [--stills <folder>]: writes the game's videos and the test
// clips. The cutscenes and the stage loop are drawn from the pack's own pictures
// (tools/video/Cutscenes.h), the test clips carry their frame numbers
// (tools/video/FramePattern.h); WebM through libvpx and our Matroska writer, MP4 through the
// ffmpeg program (its own MPEG-4 and AAC encoders), run single-threaded with fixed arguments, so
// the files come out the same byte for byte. --stills also writes a picture of every second of
// each cutscene, for a look.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "tools/video/Cutscenes.h"
#include "tools/video/FramePattern.h"
#include "tools/video/WebmWriter.h"

// Handed to posix_spawnp so ffmpeg runs with this program's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The tone, the WAV header and the Vorbis encoder share this rate; if they differed, the sound
// would play at the wrong pitch.
constexpr int kRate = 44100;

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    // Written beside its target and then renamed, so a run that stops halfway leaves an earlier
    // file as it was. The inner block closes the stream, flushing its last bytes, before the
    // rename.
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

// The pattern shows eight bits, so the numbers repeat from 256 on; the two second test clips at 30
// frames a second need only 60.
std::vector<uint32_t> frame(int w, int h, int n) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    videogen::drawFrame(px.data(), w, h, w, n);
    return px;
}

// A soft tone, interleaved stereo.
std::vector<float> tone(double seconds, double hz) {
    const int frames = int(seconds * kRate);
    std::vector<float> s(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = float(0.2 * std::sin(2 * M_PI * hz * i / kRate));
        s[2 * size_t(i)] = v;
        s[2 * size_t(i) + 1] = v;
    }
    return s;
}

using Pictures = std::function<std::vector<uint32_t>(int)>;

void webm(const fs::path& path, const std::string& codec, int w, int h, int fps, double seconds, bool sound,
          const Pictures& pictures = {}, int kbps = 0) {
    videogen::WebmTrackVideo track{codec == "vp9" ? "V_VP9" : "V_VP8", w, h, double(fps)};
    std::unique_ptr<videogen::VorbisClipEncoder> vorbis;
    if (sound) vorbis = std::make_unique<videogen::VorbisClipEncoder>(kRate, 2);
    videogen::WebmWriter writer(track, vorbis ? &vorbis->track() : nullptr);
    // Without a given rate the picture size sets it, with 64 kbit/s as the floor: 64 * 36 / 200 is
    // 11, so the small clips get 64.
    videogen::VpxClipEncoder enc(codec, w, h, fps, kbps > 0 ? kbps : std::max(64, w * h / 200));
    const int frames = int(seconds * fps);
    // With no pictures function the numbered test pattern is drawn. All the video goes in before
    // the sound; the writer interleaves them by time later.
    for (int i = 0; i < frames; ++i) enc.encode((pictures ? pictures(i) : frame(w, h, i)).data(), i, writer);
    enc.flush(writer);
    if (vorbis) {
        const auto s = tone(seconds, 330);
        vorbis->encode(s.data(), int(s.size() / 2), writer);
        vorbis->finish(writer);
    }
    writeFile(path, writer.finish(seconds * 1000));
}

void writeWav(const fs::path& path, const std::vector<float>& s) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    // Two bytes per sample value. The RIFF size leaves out the first 8 bytes of the file, so the
    // 44 byte header counts as 36.
    const uint32_t data = uint32_t(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    // Samples have to lie within -1..1: 0.2 becomes 6553, while a value beyond the range would
    // wrap round in the 16 bit cast.
    for (float v : s) u16(uint16_t(int16_t(std::lround(v * 32767))));
    writeFile(path, b);
}

// How hard the encoder squeezes: the quantiser, the key frame distance (0: the encoder's own) and
// the sound's bit rate.
struct Mp4Settings {
    int quality = 4;
    int keyDistance = 0;
    int audioKbps = 48;
};

// Runs ffmpeg with the pictures written to its standard input as raw frames.
void mp4(const fs::path& path, int w, int h, int fps, int frames, const Pictures& pictures,
         const std::vector<float>& sound, const fs::path& scratch, const Mp4Settings& settings = {}) {
    const fs::path audio = scratch / "sound.wav";
    writeWav(audio, sound);
    fs::create_directories(path.parent_path());
    // ffmpeg picks the container from the file's ending, so the temporary name ends in .mp4 too.
    const std::string tmp = path.string() + ".tmp.mp4";
    // Options apply to the file named after them: raw format, size and rate belong to the pipe,
    // what follows the second -i to the output. The pixel format is bgra because a 0xAARRGGBB word
    // lies in little-endian memory as B, G, R, A.
    std::vector<std::string> args = {"ffmpeg",       "-nostdin",
                                     "-hide_banner", "-loglevel",
                                     "error",        "-y",
                                     "-threads",     "1",
                                     "-f",           "rawvideo",
                                     "-pix_fmt",     "bgra",
                                     "-s",           std::to_string(w) + "x" + std::to_string(h),
                                     "-r",           std::to_string(fps),
                                     "-i",           "pipe:0",
                                     "-i",           audio.string(),
                                     "-c:v",         "mpeg4",
                                     "-q:v",         std::to_string(settings.quality)};
    if (settings.keyDistance > 0) args.insert(args.end(), {"-g", std::to_string(settings.keyDistance)});
    args.insert(args.end(),
                {"-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", std::to_string(settings.audioKbps) + "k",
                 "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a",
                 "+bitexact", "-movflags", "+faststart", tmp});
    std::vector<char*> argv;
    // argv points into the strings of args, so args may not change from here until the spawn.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe for ffmpeg");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    // The child has to drop its copy of the write end; while a copy stays open, ffmpeg would wait
    // for more pictures and not see the end of its input.
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the read end gone, a write fails once ffmpeg has exited, instead
    // of filling a pipe that nobody reads.
    close(pipeFds[0]);
    bool written = spawned == 0;
    for (int i = 0; written && i < frames; ++i) {
        const auto px = pictures(i);
        const auto* p = reinterpret_cast<const char*>(px.data());
        size_t left = px.size() * 4;
        while (left > 0) {
            // A pipe may take fewer bytes than offered, so the rest is sent in further rounds.
            const ssize_t n = write(pipeFds[1], p, left);
            if (n <= 0) {
                written = false;
                break;
            }
            p += n;
            left -= size_t(n);
        }
    }
    // This ends ffmpeg's input and has to come before waitpid, or both processes would wait for
    // each other.
    close(pipeFds[1]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("ffmpeg failed for " + path.string());
    fs::rename(tmp, path);
}

// The test clip: frame numbers in blocks and a tone.
void testMp4(const fs::path& path, int w, int h, int fps, double seconds, double hz,
             const fs::path& scratch) {
    mp4(
        path, w, h, fps, int(seconds * fps), [w, h](int i) { return frame(w, h, i); }, tone(seconds, hz),
        scratch);
}

Pictures drawn(const videogen::Clip& clip) {
    // The clip is held by reference and has to outlive the returned function. Each call starts on
    // a fresh black canvas, so nothing painted on one carries over to the next.
    return [&clip](int i) {
        videogen::Canvas c(clip.width, clip.height);
        clip.draw(c, i);
        return c.px;
    };
}

void stills(const videogen::Clip& clip, const fs::path& folder) {
    fs::create_directories(folder);
    const auto pictures = drawn(clip);
    // One picture per second, named by the second: a 2.5 second clip at 30 frames a second gives
    // frames 0, 30 and 60 as 0, 1 and 2.
    for (int i = 0; i < int(clip.seconds * clip.fps); i += clip.fps) {
        const auto px = pictures(i);
        platform::BitmapData b(clip.width, clip.height, false, 0);
        std::copy(px.begin(), px.end(), b.mutablePixels());
        b.savePng((folder / (clip.name + "-" + std::to_string(i / clip.fps) + ".png")).string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--stills")) {
        std::cerr << "usage: make_videos <assets> <test data> [--stills <folder>]\n";
        return 2;
    }
    // Otherwise writing to an ffmpeg that has quit would kill this program; with the signal
    // ignored, the write returns an error that mp4 turns into an exception.
    signal(SIGPIPE, SIG_IGN);
    try {
        const fs::path assets = argv[1];
        const fs::path data = argv[2];
        // The process id keeps runs at the same time from overwriting each other's sound.wav.
        const fs::path scratch = fs::temp_directory_path() / ("make_videos-" + std::to_string(getpid()));
        fs::create_directories(scratch);
        const auto cutscenes = videogen::storyCutscenes(assets);
        const auto loop = videogen::stageLoop(assets);
        // With --stills the run ends after the pictures and writes no videos.
        if (argc == 5) {
            for (const auto& c : cutscenes) stills(c, argv[4]);
            stills(loop, argv[4]);
            return 0;
        }
        // The placeholder the song screen binds before the song's own background video.
        webm(assets / "videos/daWeirdVid/dontDelete.webm", "vp8", 64, 36, 30, 1, false);
        // The background video of the shipped modchart.
        webm(assets / "videos" / (loop.name + ".webm"), "vp8", loop.width, loop.height, loop.fps,
             loop.seconds, false, drawn(loop), 500);
        for (const auto& c : cutscenes)
            mp4(assets / "videos" / (c.name + ".mp4"), c.width, c.height, c.fps, int(c.seconds * c.fps),
                drawn(c), c.sound(), scratch, {5, c.fps * 2, 64});
        // Test clips.
        webm(data / "video/clip-vp8.webm", "vp8", 64, 36, 30, 2, false);
        webm(data / "video/clip-vp9.webm", "vp9", 64, 36, 30, 2, false);
        webm(data / "video/clip-vp8-vorbis.webm", "vp8", 64, 36, 30, 2, true);
        testMp4(data / "video/clip.mp4", 64, 36, 30, 2, 440, scratch);
        // Only after the last mp4 call, as each one writes its sound there.
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::cerr << "make_videos: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
