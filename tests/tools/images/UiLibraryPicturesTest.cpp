#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "qvg/SourceRoot.h"
#include "tools/images/UiLibraryPictures.h"

namespace fs = std::filesystem;

// Drawing the UI library's defaults again gives exactly the committed files, and nothing under
// flixel/flixel-ui is left over from an older drawing.
TEST(UiLibraryPictures, RegenerateAsCommitted) {
    const fs::path assets = fs::path(QVG_SOURCE_ROOT) / "assets";
    std::set<std::string> drawn;
    for (const auto& file : tools::uiLibraryFiles()) {
        drawn.insert(file.path);
        std::ifstream in(assets / file.path, std::ios::binary);
        ASSERT_TRUE(in) << file.path << " is not committed";
        const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(committed == file.bytes) << file.path << " differs from the committed file";
    }
    for (const auto& e : fs::recursive_directory_iterator(assets / "flixel" / "flixel-ui"))
        if (e.is_regular_file())
            EXPECT_TRUE(drawn.count(fs::relative(e.path(), assets).string())) << e.path();
}
