/*
 * Checks how ContentPaths turns ids into files, against a real folder tree with links in it. SetUp
 * builds the tree and makes base/root the content root, and the tests then ask for ids, change
 * files or switch roots. The root and the kept answers are static, so TearDown resets them before
 * it deletes the tree. Expected paths are built from the canonical root, since that is the form
 * resolve returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

namespace fs = std::filesystem;
using platform::ContentPaths;

namespace {

// A content root of its own beside a folder that must stay out of reach, with links that stay
// inside and links that leave.
class ContentPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("qvg-content-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "root/images/sub");
        fs::create_directories(base / "outside");
        write(base / "root/images/a.png", "png");
        write(base / "root/images/sub/b.txt", "b");
        write(base / "root/data.json", "{}");
        write(base / "outside/secret.txt", "secret");
        // Two links leave the root, one to a file and one to a folder. Both targets exist, so a
        // refusal cannot be mistaken for a missing file.
        fs::create_symlink(base / "outside/secret.txt", base / "root/leak.txt");
        fs::create_directory_symlink(base / "outside", base / "root/away");
        // A relative target counts from the link's own folder, so this one points to
        // root/images/a.png.
        fs::create_symlink("images/a.png", base / "root/alias.png");
        // A device that never runs out of bytes: treating it as a normal file would mean reading
        // without end.
        fs::create_symlink("/dev/zero", base / "root/zero.bin");
        ContentPaths::setRoot(base / "root");
    }
    void TearDown() override {
        ContentPaths::reset();
        // Takes off whatever sink a test has set.
        platform::setTraceSink({});
        fs::remove_all(base);
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path base;
};

TEST_F(ContentPathsTest, IdsResolveOnlyToRegularFilesInsideTheRoot) {
    // The temporary folder may itself be reached through a link, in which case paths built from
    // base would not equal the resolved ones.
    const fs::path root = fs::canonical(base / "root");
    struct Case {
        // A std::string rather than a C string, because the last case has a NUL inside. Its 14
        // characters are the 9 of "data.json", the NUL and ".png"; cut at the NUL it would name a
        // file that exists.
        std::string id;
        const char* file;  // relative to the root, or null for nothing
    };
    const Case cases[] = {
        {"images/a.png", "images/a.png"},
        {"assets/images/a.png", "images/a.png"},
        {"images/sub/b.txt", "images/sub/b.txt"},
        {"images/./sub//b.txt", "images/sub/b.txt"},
        {"alias.png", "images/a.png"},  // a link that stays inside is followed
        {"data.json", "data.json"},
        {"", nullptr},
        {"assets/", nullptr},
        {"images", nullptr},  // a folder
        {"images/missing.png", nullptr},
        {"../outside/secret.txt", nullptr},
        {"images/../../outside/secret.txt", nullptr},
        {"images/../data.json", nullptr},  // ".." is refused even when it would stay inside
        {"assets/../../../../etc/hostname", nullptr},
        {"../../../../etc/hostname", nullptr},
        {"/etc/hostname", nullptr},
        {(base / "root/data.json").string(), nullptr},  // absolute, even inside the root
        {"leak.txt", nullptr},                          // a link to a file outside
        {"away/secret.txt", nullptr},                   // through a linked folder outside
        {"zero.bin", nullptr},                          // a link to a device
        {std::string("data.json\0.png", 14), nullptr},
    };
    for (const Case& c : cases) {
        auto got = ContentPaths::resolve(c.id);
        if (c.file) {
            ASSERT_TRUE(got.has_value()) << c.id;
            EXPECT_EQ(*got, root / c.file) << c.id;
        } else {
            // The streamed part is evaluated just when the expectation fails, that is when got
            // holds a path, so it is not dereferenced while empty.
            EXPECT_FALSE(got.has_value()) << c.id << " -> " << got->string();
        }
    }
}

// The override wins over QVG_ASSETS, which wins over the folder beside the executable. The test
// removes them one after the other to reach the next.
TEST_F(ContentPathsTest, RootComesFromTheOverrideTheEnvironmentOrBesideTheExecutable) {
    EXPECT_EQ(ContentPaths::root(), fs::canonical(base / "root"));
    // An empty path removes the override.
    ContentPaths::setRoot({});
    const char* env = std::getenv("QVG_ASSETS");
    // Copied, since the pointer from getenv may no longer be valid once the variable is changed.
    const std::string saved = env ? env : "";
    ::setenv("QVG_ASSETS", (base / "outside").c_str(), 1);
    // The change takes effect without a reset, so the variable has to be looked at again after the
    // override is gone.
    EXPECT_EQ(ContentPaths::root(), fs::canonical(base / "outside"));
    EXPECT_TRUE(ContentPaths::resolve("secret.txt"));
    ::unsetenv("QVG_ASSETS");
    // The test binary has no "assets" folder beside it.
    EXPECT_EQ(ContentPaths::root(), fs::path());
    // With no root at all an id resolves to nothing; it is not tried against the working
    // directory.
    EXPECT_FALSE(ContentPaths::resolve("images/a.png"));
    // Gives later tests the variable back. If it was not set before, the unsetenv above has
    // already restored that state.
    if (env) ::setenv("QVG_ASSETS", saved.c_str(), 1);
}

TEST_F(ContentPathsTest, MissingIdsAreLoggedOncePerId) {
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    ContentPaths::reportMissing("images/none.png");
    ContentPaths::reportMissing("images/none.png");
    ContentPaths::reportMissing("sounds/none.ogg");
    // Three reports make two lines, because the repeated id is dropped.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Missing asset: images/none.png"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Missing asset: sounds/none.ogg"), std::string::npos) << lines[1];
}

TEST_F(ContentPathsTest, PlainNamesAreOneFolderEntryNeverAPath) {
    using namespace std::string_view_literals;
    // "a..b" passes because ".." is refused as a whole name and not as a part of one. The sv
    // suffix keeps the full length, so the NUL in "nul\0x" below is seen; a plain C string would
    // end at "nul" and pass.
    for (std::string_view good : {"warmup"sv, "Paper Kite"sv, "a..b"sv, ".hidden"sv, "x:y"sv})
        EXPECT_TRUE(ContentPaths::isPlainName(good)) << good;
    for (std::string_view bad : {""sv, "."sv, ".."sv, "../up"sv, "a/b"sv, "a\\b"sv, "/abs"sv, "nul\0x"sv})
        EXPECT_FALSE(ContentPaths::isPlainName(bad)) << bad;
}

TEST_F(ContentPathsTest, ReadFileRefusesWhatIsNotARegularFileOrTooLarge) {
    std::string error;
    // The limit is inclusive: the 2 bytes of "{}" fit a limit of 2 and are refused at 1.
    EXPECT_EQ(ContentPaths::readFile(base / "root/data.json", 2, &error), "{}");
    EXPECT_FALSE(ContentPaths::readFile(base / "root/data.json", 1, &error));
    EXPECT_NE(error.find("larger than 1 bytes"), std::string::npos) << error;
    // Refused for its kind and not its size, as the message shows, so the limit is never what
    // stops the read.
    EXPECT_FALSE(ContentPaths::readFile("/dev/zero", 1 << 20, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(ContentPaths::readFile(base / "root/images", 1 << 20, &error));
    EXPECT_FALSE(ContentPaths::readFile(base / "root/none", 1 << 20, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace

// An id is resolved once and kept; the kept answer never outlives the file it names, a file
// turned into a link that leaves the root, a new root or a change of what a mod serves.
TEST_F(ContentPathsTest, KeptAnswersFollowTheFilesAndTheRoot) {
    const fs::path root = fs::canonical(base / "root");
    ASSERT_EQ(ContentPaths::resolve("images/a.png"), root / "images/a.png");
    // Asked twice so that an answer is already kept when the file is removed below.
    ASSERT_EQ(ContentPaths::resolve("images/a.png"), root / "images/a.png");

    fs::remove(base / "root/images/a.png");
    EXPECT_FALSE(ContentPaths::resolve("images/a.png")) << "a removed file";
    write(base / "root/images/a.png", "png");
    EXPECT_EQ(ContentPaths::resolve("images/a.png"), root / "images/a.png") << "written again";

    // Makes sure an answer is kept for this id before the file behind it becomes a link.
    ASSERT_TRUE(ContentPaths::resolve("data.json"));
    fs::remove(base / "root/data.json");
    fs::create_symlink(base / "outside/secret.txt", base / "root/data.json");
    EXPECT_FALSE(ContentPaths::resolve("data.json")) << "now a link out of the root";

    const uint64_t before = ContentPaths::generation();
    ContentPaths::contentChanged();
    // Callers can rely on the number being different, which is enough to notice that content
    // changed.
    EXPECT_NE(ContentPaths::generation(), before);

    fs::create_directories(base / "other/images");
    write(base / "other/images/a.png", "other");
    // The same id must now lead to the new root's file, although the old one still exists under
    // the old root.
    ContentPaths::setRoot(base / "other");
    EXPECT_EQ(ContentPaths::resolve("images/a.png"), fs::canonical(base / "other/images/a.png"));
    // Present under the old root but not here, so a kept answer from before would show.
    EXPECT_FALSE(ContentPaths::resolve("images/sub/b.txt"));
}
