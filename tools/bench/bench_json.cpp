// JSON reader benchmark: the speed of Dynamic::parseJson on a chart-shaped text (sections of
// notes, arrays of numbers) and on an object of many members (a hostile chart or save), in MB of
// text a second. `--ordered` also times the ordered tree the reader used before, for comparison
// (its member look-up is linear, so keep the member counts small with it).
//
//   bench_json [MB] [members...] [--ordered]   default: 16 MB, 10000 20000 40000 200000 members
//   bench_json --memory KIND [MB [CAP]]   the heap one parse keeps and the process's peak, per
//       byte of text: KIND is braces (a chart of {}), numbers (a chart of 0s) or chart (as above),
//       one a process (the peak is the process's); with CAP (MiB), read with the limits of a
//       reader of that size cap

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/DynamicJson.h"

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

// The parse alone is timed; the value is freed after the clock stops (its own cost, reported
// beside it).
template <typename Parse>
void time(const char* what, const std::string& text, Parse parse) {
    double parsing = 0, freeing = 0;
    size_t n = 0;
    int runs = 0;
    const auto start = Clock::now();
    do {
        auto t0 = Clock::now();
        auto value = parse(text);
        parsing += secondsSince(t0);
        n += value.size();
        t0 = Clock::now();
        value = {};
        freeing += secondsSince(t0);
        ++runs;
    } while (secondsSince(start) < 1.0 && runs < 20);
    const double s = parsing / runs, mb = static_cast<double>(text.size()) / (1 << 20);
    std::printf("%-36s %7.2f MB  parse %8.1f ms  %7.1f MB/s  (free %6.1f ms)  %zu values\n", what, mb,
                s * 1000, mb / s, freeing / runs * 1000, n / static_cast<size_t>(runs));
}

Dynamic viaDynamic(const std::string& text) {
    return Dynamic::parseJson(text);
}

nlohmann::ordered_json viaOrdered(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

// A chart whose notes are `count` copies of `item`, within `bytes` of text.
std::string filledChart(size_t bytes, const std::string& item) {
    std::string out = "{\"song\":{\"song\":\"Bench\",\"bpm\":150,\"notes\":[";
    const std::string tail = "]}}";
    while (out.size() + item.size() + 1 + tail.size() <= bytes) {
        out += item;
        out += ',';
    }
    out.back() = ']';
    return out + "}}";
}

int memory(const std::string& kind, size_t megabytes, size_t capMegabytes) {
    const size_t bytes = megabytes << 20;
    std::string text;
    if (kind == "braces")
        text = filledChart(bytes, "{}");
    else if (kind == "numbers")
        text = filledChart(bytes, "0");
    else if (kind == "chart")
        text = chartText(bytes);
    else
        return std::fprintf(stderr, "unknown kind %s\n", kind.c_str()), 2;
    malloc_trim(0);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    const auto t0 = Clock::now();
    std::string outcome = "parsed";
    Dynamic value;
    try {
        value = capMegabytes ? platform::parseJson(text, platform::JsonLimits::forCap(capMegabytes << 20))
                             : Dynamic::parseJson(text);
    } catch (const std::exception& e) {
        outcome = e.what();
    }
    const double ms = secondsSince(t0) * 1000;
    const size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double mb = static_cast<double>(text.size());
    const double kept = static_cast<double>(heapAfter - heapBefore);
    // ru_maxrss is in KiB; the text itself is held before and after.
    const double peak = static_cast<double>(after.ru_maxrss - before.ru_maxrss) * 1024;
    std::printf(
        "%-8s %6.2f MiB of text: %8.1f ms, keeps %7.1f MB (%5.1f a byte), peak above the text %7.1f MB "
        "(%5.1f a byte): %s\n",
        kind.c_str(), mb / (1 << 20), ms, kept / 1e6, kept / mb, peak / 1e6, peak / mb,
        outcome.substr(0, 160).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--memory") == 0)
        return memory(argv[2], argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 16,
                      argc >= 5 ? std::strtoull(argv[4], nullptr, 10) : 0);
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

    // A chart of 20,000 notes (16 a section, as the editor writes them): about 0.4 MB.
    time("20,000-note chart, Dynamic::parseJson", chartText(20000 / 16 * 330), viaDynamic);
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
