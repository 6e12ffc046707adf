#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/ByNameCompleteness.h"
#include "support/HeaderMembers.h"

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

// Every public field, property and operation of every registered engine class is reachable by
// name, or listed with its reason in tests/support/NotByName.txt; a list line that no longer
// holds fails too.
TEST(ByNameCompleteness, EveryPublicMemberOfARegisteredEngineClassIsReachableOrListed) {
    size_t checked = 0;
    const std::string gaps =
        testing_support::byNameGaps(std::filesystem::path(QVG_SOURCE_ROOT) / "engine", &checked);
    EXPECT_GT(checked, 200u) << "the header reading found too few registered classes";
    EXPECT_TRUE(gaps.empty()) << "members not reachable by name: declare them in engine/reflect, or give "
                                 "the reason in tests/support/NotByName.txt:"
                              << gaps;
}
