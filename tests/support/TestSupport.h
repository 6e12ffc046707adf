#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace testsupport {

// Sets (or, with nullopt, removes) an environment variable for the life of the object, then puts
// the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A name part unique to this run of a test program, and the same in the copy of the program that
// runs an exit test's statement (that copy is started again, with a process id of its own).
inline std::string runId() {
    if (const char* id = std::getenv("QVG_TEST_RUN_ID"); id && *id) return id;
    const std::string mine = std::to_string(::getpid());
    ::setenv("QVG_TEST_RUN_ID", mine.c_str(), 1);
    return mine;
}

// The bytes of a file under tests/data (QVG_TEST_DATA), empty when it cannot be read.
inline std::string testData(const std::string& name) {
    const char* root = std::getenv("QVG_TEST_DATA");
    std::ifstream in(std::string(root ? root : "tests/data") + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
