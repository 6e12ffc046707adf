/*
 * Saves text through FileReference into a temporary folder and checks the file written, the event
 * raised and the error kept. The fixture gives each test a new folder and one FileReference, whose
 * complete, cancel and ioError events are recorded in a list. save() only starts the work, so a
 * test has to run the main thread's queue before it looks at that list. The destination comes
 * either from the fallback folder or from a chooser that the test sets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/MainThread.h"
#include "platform/events/Event.h"
#include "platform/net/FileReference.h"

using platform::FileReference;
namespace fs = std::filesystem;

namespace {

class FileReferenceTest : public ::testing::Test {
protected:
    // The process id and test name keep folders apart when several test runs share the machine,
    // and leftovers under the same name are removed first.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qvg-fileref-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The fallback folder sits one level below dir, so a name such as "../up.json" that got
        // through would land in dir, where the test can look for it.
        FileReference::setFallbackFolder((dir / "charts").string());
        file = std::make_shared<FileReference>();
        for (const char* type : {FileReference::COMPLETE, FileReference::CANCEL, FileReference::IO_ERROR})
            file->addEventListener(type, [this](platform::Event& e) { outcomes.push_back(e.type); });
    }
    void TearDown() override {
        // The listeners capture this fixture, so outcomes still queued are dropped before it goes
        // away.
        platform::MainThread::clear();
        // The fallback folder and the chooser are set through static calls and outlast a test,
        // while the choosers used here hold references to that test's locals.
        FileReference::reset();
        fs::remove_all(dir);
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::shared_ptr<FileReference> file;
    std::vector<std::string> outcomes;
};

TEST_F(FileReferenceTest, TheFallbackWritesOnlyPlainNamesInsideItsFolder) {
    struct Case {
        std::string name;
        const char* outcome;
    };
    // The last name is built with an explicit length of 3, since a plain literal would stop at the
    // zero byte and become the valid name "a".
    const Case cases[] = {{"song.json", "complete"},
                          {"", "ioError"},
                          {".", "ioError"},
                          {"..", "ioError"},
                          {"../up.json", "ioError"},
                          {"a\\b.json", "ioError"},
                          {std::string("a\0b", 3), "ioError"}};
    for (const Case& c : cases) {
        outcomes.clear();
        ASSERT_TRUE(file->save("{}", c.name));
        EXPECT_TRUE(outcomes.empty()) << "the outcome comes from the queue, not from save()";
        platform::MainThread::runPending();
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome}) << c.name;
    }
    EXPECT_EQ(slurp(dir / "charts" / "song.json"), "{}");
    EXPECT_FALSE(fs::exists(dir / "up.json"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "charts"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"song.json"}) << "no temporary file left";
}

TEST_F(FileReferenceTest, AnInjectedChooserDecidesAndASecondSaveWaits) {
    std::vector<FileReference::Choice> answers = {
        {FileReference::Choice::Kind::Path, (dir / "sub" / "a.json").string()},
        {FileReference::Choice::Kind::Cancel, ""},
        {FileReference::Choice::Kind::Error, "no disk"},
    };
    // Each accepted save takes one answer. If the refused save asked the chooser too, the later
    // outcomes would be out of step.
    size_t next = 0;
    FileReference::setChooser([&](const std::string& name) {
        EXPECT_EQ(name, "chart.json");
        return answers[next++];
    });
    for (const char* expected : {"complete", "cancel", "ioError"}) {
        outcomes.clear();
        ASSERT_TRUE(file->save("old", "chart.json"));
        EXPECT_FALSE(file->save("other", "chart.json")) << "refused while the first is open";
        platform::MainThread::runPending();
        EXPECT_EQ(outcomes, std::vector<std::string>{expected});
    }
    // "old" shows that the refused save's text did not replace the first one's.
    EXPECT_EQ(slurp(dir / "sub" / "a.json"), "old");
    EXPECT_EQ(file->errorText(), "no disk");
    // The path is still that of the first round: the cancelled and the failed save after it leave
    // it alone.
    EXPECT_EQ(file->savedPath(), (dir / "sub" / "a.json").string());
}

TEST_F(FileReferenceTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    fs::create_directories(dir / "target.json");  // a folder where the file would go
    FileReference::setChooser([&](const std::string&) {
        return FileReference::Choice{FileReference::Choice::Kind::Path, (dir / "target.json").string()};
    });
    file->save("new", "x.json");
    platform::MainThread::runPending();
    EXPECT_EQ(outcomes, std::vector<std::string>{"ioError"});
    // The reason has to name the destination, and the folder standing there must survive the
    // failed write.
    EXPECT_NE(file->errorText().find("target.json"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "target.json"));
}

}  // namespace
