#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/addons/ui/FontFixer.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/text/Font.h"
#include "qvg/SourceRoot.h"

// A content root of its own for the test's life (assets/ under a temporary folder), with log lines
// captured; fonts, the font map and the content store are reset afterwards.
class UiContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        base = fs::temp_directory_path() / ("qvg-ui-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "assets");
        platform::ContentPaths::setRoot(base / "assets");
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        platform::setTraceSink(nullptr);
        platform::ContentPaths::reset();
        platform::Font::reset();
        flixel::addons::ui::FontFixer::reset();
        std::filesystem::remove_all(base);
    }

    // Writes a file below assets/.
    void put(const std::string& rel, const std::string& bytes) {
        auto file = base / "assets" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Copies a file of the shipped assets below assets/.
    void putShipped(const std::string& from, const std::string& to) {
        auto file = base / "assets" / to;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(QVG_SOURCE_ROOT) / "assets" / from, file);
    }
    std::string read(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path base;
    std::vector<std::string> log;
};
