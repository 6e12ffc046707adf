/*
 * Gives asset tests real files on disk and a way to wait for loads. The put methods write below
 * assets/, writeManifest scans what is there and records the manifest's path, and load starts the
 * library and runs main-thread work until it ends. Files therefore come first, then the manifest,
 * then the load. The stores involved are static, so SetUp and TearDown reset them around each
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/MainThread.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/PngCodec.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"
#include "support/Patience.h"

// A content root of its own (assets/ with library folders and manifest/ beside it), pointed to by
// the content store for the test's life; log lines are captured. Everything is undone on destruction.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Process id and test name together keep tests apart that run at the same time in separate
        // processes.
        base = fs::temp_directory_path() / ("qvg-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted run may have this name.
        fs::remove_all(base);
        fs::create_directories(base / "assets");
        fs::create_directories(base / "manifest");
        platform::ContentPaths::setRoot(base / "assets");
        platform::Assets::reset();
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and goes first. The folder goes last, after the
        // stores that read from it are reset.
        platform::setTraceSink(nullptr);
        platform::Assets::reset();
        platform::MainThread::clear();
        platform::SoundAssets::setProvider({});
        platform::SoundAssets::clearCache();
        platform::ContentPaths::reset();
        platform::Font::reset();
        std::filesystem::remove_all(base);
    }

    // Writes a file below assets/.
    void put(const std::string& rel, const std::string& bytes) {
        auto file = base / "assets" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The picture has one colour throughout, by default opaque red (alpha FF, red FF).
    void putImage(const std::string& rel, int w = 2, int h = 2, uint32_t argb = 0xFFFF0000) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w * h), argb);
        auto png = platform::png::encode(w, h, pixels.data());
        put(rel, std::string(png.begin(), png.end()));
    }
    // Encodes a short generated tone, because getSound needs bytes that really decode.
    void putSound(const std::string& rel) {
        auto samples = platform::OggEncoder::tone(2205, 1, 22050, 440, 0.2, 0.2);
        auto ogg = platform::OggEncoder::encode(samples, 1, 22050);
        put(rel, std::string(ogg.begin(), ogg.end()));
    }
    // Scans a library's folder into manifest/<library>.json and records its path.
    void writeManifest(const std::string& library, const std::vector<std::string>& skip = {}) {
        // The default library covers assets/ as a whole, so folders of other libraries below it
        // have to be named in skip.
        auto folder = library == "default" ? base / "assets" : base / "assets" / library;
        auto manifest = platform::AssetManifest::scan(folder, library, skip);
        writeManifestText(library, manifest.toJson());
    }
    // Takes the text as it is, which lets tests write broken manifests. Recording the path is what
    // allows loadLibrary to find it by name.
    void writeManifestText(const std::string& library, const std::string& text) {
        std::ofstream(manifestPath(library), std::ios::binary) << text;
        platform::Assets::setLibraryPath(library, manifestPath(library));
    }
    std::string manifestPath(const std::string& library) const {
        return (base / "manifest" / (library + ".json")).string();
    }
    // Runs main-thread work until the future has an outcome.
    template <class F>
    void await(const F& future) {
        // A failed load counts as an outcome too, so callers check which one they got. A failed
        // assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(testsupport::waitUntil([&] { return future.isComplete() || future.isError(); },
                                           [] { platform::MainThread::runPending(); }))
            << "load never finished";
    }
    // Stricter than await: a load that ends in an error fails the test and prints the error.
    void load(const std::string& library) {
        auto f = platform::Assets::loadLibrary(library);
        await(f);
        ASSERT_TRUE(f.isComplete()) << library << ": " << f.error().value_or("");
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Parent of assets/ and manifest/. Files placed directly in it lie outside the content root.
    std::filesystem::path base;
    // Lines traced since SetUp, oldest first; a test may clear it between cases.
    std::vector<std::string> log;
};
