// JSON reader benchmark: the speed of Dynamic::parseJson on a chart-shaped text (sections of
// notes, arrays of numbers) and on an object of many members (a hostile chart or save), in MB of
// text a second. `--ordered` also times the ordered tree the reader used before, for comparison
// (its member look-up is linear, so keep the member counts small with it).
//
//   bench_json [MB] [members...] [--ordered]   default: 16 MB, 10000 20000 40000 200000 members

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Dynamic.h"

using platform::Dynamic;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// As the chart editor writes charts: sections of 16 notes [time, lane, length].
std::string chartText(size_t bytes) {
    std::string out =
        "{\"song\":{\"song\":\"Bench\",\"bpm\":150,\"speed\":2,\"needsVoices\":false,\"notes\":[";
    char buf[64];
    for (size_t s = 0; out.size() < bytes; ++s) {
        out += s ? ",{" : "{";
        out += "\"lengthInSteps\":16,\"mustHitSection\":" + std::string(s % 2 ? "false" : "true") +
               ",\"sectionNotes\":[";
        for (size_t k = 0; k < 16; ++k) {
            const size_t i = s * 16 + k;
            std::snprintf(buf, sizeof buf, "%s[%.1f,%zu,%d]", k ? "," : "", static_cast<double>(i) * 100.0,
                          i % 8, i % 8 == 0 ? 200 : 0);
            out += buf;
        }
        out += "]}";
    }
    return out + "]}}";
}

std::string membersText(size_t members) {
    std::string out = "{";
    for (size_t i = 0; i < members; ++i)
        out += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    return out + "}";
}

template <typename Parse>
void time(const char* what, const std::string& text, Parse parse) {
    const auto start = Clock::now();
    size_t n = 0;
    int runs = 0;
    do {
        n += parse(text);
        ++runs;
    } while (secondsSince(start) < 1.0 && runs < 20);
    const double s = secondsSince(start) / runs;
    std::printf("%-34s %8.2f MB  %9.1f ms  %8.1f MB/s  (%zu values)\n", what,
                static_cast<double>(text.size()) / (1 << 20), s * 1000,
                static_cast<double>(text.size()) / (1 << 20) / s, n / static_cast<size_t>(runs));
}

size_t viaDynamic(const std::string& text) {
    return Dynamic::parseJson(text).size();
}

size_t viaOrdered(const std::string& text) {
    return nlohmann::ordered_json::parse(text).size();
}

}  // namespace

int main(int argc, char** argv) {
    size_t megabytes = 16;
    std::vector<size_t> members;
    bool ordered = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ordered") == 0)
            ordered = true;
        else if (members.empty() && megabytes == 16 && i == 1)
            megabytes = std::strtoull(argv[i], nullptr, 10);
        else
            members.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (members.empty()) members = {10000, 20000, 40000, 200000};

    const std::string chart = chartText(megabytes << 20);
    time("chart, Dynamic::parseJson", chart, viaDynamic);
    if (ordered) time("chart, ordered tree (before)", chart, viaOrdered);
    for (size_t m : members) {
        const std::string text = membersText(m);
        const std::string label = std::to_string(m) + " members, Dynamic::parseJson";
        time(label.c_str(), text, viaDynamic);
        if (ordered && m <= 40000) {
            const std::string before = std::to_string(m) + " members, ordered tree (before)";
            time(before.c_str(), text, viaOrdered);
        }
    }
    return 0;
}
