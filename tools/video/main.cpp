// make_videos <assets> <test data>: writes the game's videos and the test clips. Pictures are
// drawn by code (tools/video/FramePattern.h); WebM through libvpx and our Matroska writer, MP4
// through the ffmpeg program (its own MPEG-4 and AAC encoders), run with fixed arguments.
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/video/FramePattern.h"
#include "tools/video/WebmWriter.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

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

void webm(const fs::path& path, const std::string& codec, int w, int h, int fps, double seconds, bool sound) {
    videogen::WebmTrackVideo track{codec == "vp9" ? "V_VP9" : "V_VP8", w, h, double(fps)};
    std::unique_ptr<videogen::VorbisClipEncoder> vorbis;
    if (sound) vorbis = std::make_unique<videogen::VorbisClipEncoder>(kRate, 2);
    videogen::WebmWriter writer(track, vorbis ? &vorbis->track() : nullptr);
    videogen::VpxClipEncoder enc(codec, w, h, fps, std::max(64, w * h / 200));
    const int frames = int(seconds * fps);
    for (int i = 0; i < frames; ++i) enc.encode(frame(w, h, i).data(), i, writer);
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
    for (float v : s) u16(uint16_t(int16_t(std::lround(v * 32767))));
    writeFile(path, b);
}

int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void mp4(const fs::path& path, int w, int h, int fps, double seconds, double hz, const fs::path& scratch) {
    const int frames = int(seconds * fps);
    std::vector<uint8_t> raw;
    raw.reserve(size_t(w) * size_t(h) * 4 * size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto px = frame(w, h, i);
        const auto* p = reinterpret_cast<const uint8_t*>(px.data());
        raw.insert(raw.end(), p, p + px.size() * 4);
    }
    const fs::path video = scratch / "frames.bgra";
    const fs::path audio = scratch / "tone.wav";
    writeFile(video, raw);
    writeWav(audio, tone(seconds, hz));
    fs::create_directories(path.parent_path());
    const std::string tmp = path.string() + ".tmp.mp4";
    const int rc = run({"ffmpeg",
                        "-nostdin",
                        "-hide_banner",
                        "-loglevel",
                        "error",
                        "-y",
                        "-threads",
                        "1",
                        "-f",
                        "rawvideo",
                        "-pix_fmt",
                        "bgra",
                        "-s",
                        std::to_string(w) + "x" + std::to_string(h),
                        "-r",
                        std::to_string(fps),
                        "-i",
                        video.string(),
                        "-i",
                        audio.string(),
                        "-c:v",
                        "mpeg4",
                        "-q:v",
                        "4",
                        "-pix_fmt",
                        "yuv420p",
                        "-c:a",
                        "aac",
                        "-b:a",
                        "48k",
                        "-map_metadata",
                        "-1",
                        "-fflags",
                        "+bitexact",
                        "-flags:v",
                        "+bitexact",
                        "-flags:a",
                        "+bitexact",
                        "-movflags",
                        "+faststart",
                        tmp});
    if (rc != 0) throw std::runtime_error("ffmpeg failed for " + path.string());
    fs::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_videos <assets> <test data>\n";
        return 2;
    }
    try {
        const fs::path assets = argv[1];
        const fs::path data = argv[2];
        const fs::path scratch = fs::temp_directory_path() / ("make_videos-" + std::to_string(getpid()));
        fs::create_directories(scratch);
        // The placeholder the song screen binds before the song's own background video.
        webm(assets / "videos/daWeirdVid/dontDelete.webm", "vp8", 64, 36, 30, 1, false);
        // The background video of the shipped modchart.
        webm(assets / "videos/stageLoop.webm", "vp8", 320, 180, 30, 4, false);
        // Cutscenes.
        const struct {
            const char* name;
            double seconds;
            double hz;
        } cutscenes[] = {
            {"intro", 3, 262}, {"song2", 2, 294}, {"song3", 2, 330}, {"cre", 2, 349}, {"mirl", 2, 392}};
        for (const auto& c : cutscenes)
            mp4(assets / "videos" / (std::string(c.name) + ".mp4"), 320, 180, 30, c.seconds, c.hz, scratch);
        // Test clips.
        webm(data / "video/clip-vp8.webm", "vp8", 64, 36, 30, 2, false);
        webm(data / "video/clip-vp9.webm", "vp9", 64, 36, 30, 2, false);
        webm(data / "video/clip-vp8-vorbis.webm", "vp8", 64, 36, 30, 2, true);
        mp4(data / "video/clip.mp4", 64, 36, 30, 2, 440, scratch);
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::cerr << "make_videos: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
