#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/ByNameCompleteness.h"
#include "support/HeaderMembers.h"

namespace flixel::demo {
// A class declared by name in this file, with one member left out.
struct GapSample {
    int declared = 0;
    int leftOut = 0;
};
}  // namespace flixel::demo

namespace {

std::set<std::string> membersOf(const std::string& source, const std::string& cls) {
    const auto dir = std::filesystem::temp_directory_path() / ("members-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Sample.h") << source;
    auto found = testing_support::publicMembersIn(dir);
    std::filesystem::remove_all(dir);
    return found[cls].members;
}

}  // namespace

// The header reading the check rests on: what counts as a public member and what does not.
TEST(ByNameCompleteness, ReadsThePublicMembersOfAHeader) {
    const std::string source = R"(
namespace flixel::demo {
template <class T>
class Sample : public Base<T, int> {
public:
    using Ptr = std::shared_ptr<Sample>;
    enum class Kind { A, B };
    struct Row { int hidden; };
    Sample(int a) : _a(a), _b{2} {}
    ~Sample() override;
    static constexpr double LIMIT = 3;  // a static
    std::map<std::string, int> table;
    int a = 1, b;
    std::function<void(int)> onDone = [](int) { };
    double speed{2.5};
    size_t (*measure)(const void* list) = nullptr;
    void update(double elapsed) override;
    const std::string& get_name() const { return _name; }
    static std::string nameOf(int kind, bool simple = false) { return simple ? "" : "a"; }
    static int afterDefault(int kind);
    Sample(int a, int b = 2) : _a(a), _b{b}, _c(b) { _a += 1; }
    int afterConstructor;
    bool operator!=(const Sample& o) const { return !(*this == o); }
    int afterOperator;
    template <class U>
    U convert() const;
    bool operator==(const Sample& o) const;
    friend class Other;
protected:
    int _guarded = 0;
private:
    int _a;
    void helper();
};
struct Plain {
    int x;
    void go() {}
};
}  // namespace flixel::demo
)";
    EXPECT_EQ(
        membersOf(source, "flixel::demo::Sample"),
        (std::set<std::string>{"LIMIT", "table", "a", "b", "onDone", "speed", "measure", "update", "get_name",
                               "nameOf", "afterDefault", "afterConstructor", "afterOperator", "convert"}));
    EXPECT_EQ(membersOf(source, "flixel::demo::Plain"), (std::set<std::string>{"x", "go"}));
}

// The file a class was declared in, as the compiler names it, relative to the tree.
TEST(ByNameCompleteness, NamesTheDeclaringFileRelativeToTheTree) {
    const std::string root = std::filesystem::path(QVG_SOURCE_ROOT).lexically_normal().generic_string();
    const struct {
        std::string given, expected;
    } cases[] = {
        {root + "/engine/core/FlxSprite.h", "engine/core/FlxSprite.h"},
        {root + "/engine/core/../math/FlxPoint.h", "engine/math/FlxPoint.h"},
        {"../../engine/core/FlxSprite.h", "engine/core/FlxSprite.h"},
        {"./../tests/support/NotByName.txt", "tests/support/NotByName.txt"},
        {"engine/core/FlxSprite.h", "engine/core/FlxSprite.h"},
        {"", "(not declared)"},
    };
    for (const auto& c : cases) EXPECT_EQ(testing_support::treeRelative(c.given), c.expected) << c.given;

    // The engine's classes, declared beside their folders (a signal through its helper).
    const struct {
        const char *cls, *file;
    } declared[] = {
        {"flixel.FlxSprite", "engine/core/CoreProperties.cpp"},
        {"flixel.FlxCamera", "engine/core/GameProperties.cpp"},
        {"flixel.util.FlxTimer", "engine/util/UtilProperties.cpp"},
        {"flixel.util.FlxSignal", "engine/util/UtilProperties.cpp"},
        {"flixel.tweens.FlxTween", "engine/tweens/TweenProperties.cpp"},
        {"flixel.addons.ui.FlxUIButton", "engine/addons/ui/UiButtonProperties.cpp"},
    };
    for (const auto& d : declared) {
        const auto* cls = flixel::reflect::Registry::findClass(d.cls);
        ASSERT_NE(cls, nullptr) << d.cls;
        EXPECT_EQ(testing_support::declaredIn(*cls), d.file) << d.cls;
    }
}

// A gap names the class's header, its dotted name and the file that declared it by name.
TEST(ByNameCompleteness, AGapNamesTheFileThatDeclaredTheClass) {
    using flixel::demo::GapSample;
    static const bool declared = [] {
        flixel::reflect::define<GapSample>("test.GapSample").field("declared", &GapSample::declared);
        return true;
    }();
    ASSERT_TRUE(declared);
    const auto dir = std::filesystem::temp_directory_path() / ("gaps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "GapSample.h") << "namespace flixel::demo {\nstruct GapSample {\n    int declared = "
                                          "0;\n    int leftOut = 0;\n};\n}\n";
    size_t checked = 0;
    const std::string gaps = testing_support::byNameGaps(dir, &checked);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(checked, 1u);
    EXPECT_EQ(gaps,
              "\n  flixel::demo::GapSample (GapSample.h, test.GapSample, declared in "
              "tests/engine/reflect/ByNameCompletenessTest.cpp): leftOut");
}

// Every public field, property and operation of every registered engine class is reachable by
// name, or listed with its reason in tests/support/NotByName.txt; a list line that no longer
// holds fails too.
TEST(ByNameCompleteness, EveryPublicMemberOfARegisteredEngineClassIsReachableOrListed) {
    size_t checked = 0;
    const std::string gaps =
        testing_support::byNameGaps(std::filesystem::path(QVG_SOURCE_ROOT) / "engine", &checked);
    EXPECT_GT(checked, 200u) << "the header reading found too few registered classes";
    EXPECT_TRUE(gaps.empty()) << "members not reachable by name: declare them in the file named, or give "
                                 "the reason in tests/support/NotByName.txt:"
                              << gaps;
}
