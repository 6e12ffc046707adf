// Save store benchmark: what reading a slot at the store's size cap costs at start (time and the
// process's peak memory), and whether the slot is still written afterwards with the player's
// settings and scores in it. One kind of slot a process, so that the peak is that slot's.
//
//   bench_store KIND [MiB]   KIND: game-format (as the store writes a slot), compact (the same
//       record without spaces: the store's own text of it is larger), small-records (a list of
//       {"i":0}, the most values a byte); the slot is MiB large less one byte (default: the cap);
//       deep-member (the small members beside one of 1,100 nested lists, whatever MiB says),
//       text-beside-dense (the small members, a "keep" text of 4 MiB and a list of empty lists
//       filling the slot, past the value budget: the text fits what the budget leaves)
//   bench_store --smallest   each kind at 1 MiB in one process

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Dynamic.h"
#include "platform/net/SharedObject.h"

using platform::Dynamic;
using platform::SharedObject;
namespace fs = std::filesystem;

namespace {

// The record's text up to its "pad" member's value, and what closes it, compact.
const char* const kHead =
    R"({"format":"qvg-store","version":1,"data":{"r":{"volume":{"f":"0.5"},"upBind":"I",)"
    R"("songScores":{"r":{"warmup":{"i":123456}}},)";
const char* const kTail = "}}}";

std::string slotText(const std::string& kind, size_t bytes) {
    std::string text = kHead;
    text.reserve(bytes);
    if (kind == "deep-member") {
        text += R"("deep":)" + std::string(1100, '[') + std::string(1100, ']');
    } else if (kind == "text-beside-dense") {
        text += R"("keep":")" + std::string(size_t(4) << 20, 'k') + R"(","dense":[)";
        while (text.size() + 5 + std::strlen(kTail) < bytes) text += "[],";
        text += "[]]";
    } else if (kind == "small-records") {
        text += R"("many":[)";
        const std::string item = R"({"i":0})";
        while (text.size() + item.size() + 2 + std::strlen(kTail) < bytes) text += item + ",";
        text += item + "]";
    } else {
        text += R"("pad":")";
        text.append(bytes - text.size() - 1 - std::strlen(kTail), 'p');
        text += '"';
    }
    text += kTail;
    if (kind == "game-format") {
        // The pad sized so that the store's own text of the record is `bytes` long.
        Dynamic record = SharedObject::decode(text);
        record.set("pad", "");
        const size_t empty = SharedObject::encode(record).size();
        record.set("pad", std::string(bytes - empty, 'p'));
        text = SharedObject::encode(record);
    }
    return text;
}

long peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool run(const std::string& kind, size_t bytes) {
    SharedObject::forgetAll();
    const fs::path file = fs::path(SharedObject::storeRoot()) / "quietfox42" / "groovix.sol";
    fs::create_directories(file.parent_path());
    { std::ofstream(file, std::ios::binary) << slotText(kind, bytes); }
    const size_t size = fs::file_size(file);
    const auto start = std::chrono::steady_clock::now();
    auto store = SharedObject::getLocal("groovix", std::string("quietfox42"));
    const double read = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool kept =
        store->data["upBind"].stringOr("") == "I" && store->data["songScores"]["warmup"].intOr(0) == 123456;
    bool written = true;
    store->data.set("volume", 0.25);
    try {
        store->flush();
    } catch (const std::exception&) {
        written = false;
    }
    SharedObject::forgetAll();
    const bool readBack =
        SharedObject::getLocal("groovix", std::string("quietfox42"))->data["volume"].floatOr(0) == 0.25;
    const bool textKept = store->data["keep"].stringOr("").size() == (size_t(4) << 20);
    std::printf(
        "%-17s %10zu bytes: read %.3f s, peak %ld MiB, settings and scores %s%s, written %s\n", kind.c_str(),
        size, read, peakMiB(), kept ? "kept" : "lost",
        kind == "text-beside-dense" ? (textKept ? ", the 4 MiB text kept" : ", the 4 MiB text lost") : "",
        written && readBack ? "yes" : "no");
    SharedObject::forgetAll();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/bench_store.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    bool ran = false;
    if (argc > 1 && std::strcmp(argv[1], "--smallest") == 0) {
        for (const char* kind : {"game-format", "compact", "small-records", "deep-member"})
            ran = run(kind, (size_t(1) << 20) - 1);
    } else if (argc > 1) {
        const size_t mib = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : SharedObject::MAX_FILE_BYTES >> 20;
        ran = run(argv[1], (mib << 20) - 1);
    } else {
        std::fprintf(stderr, "usage: bench_store KIND [MiB] | --smallest\n");
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return ran ? 0 : 1;
}
