#include "platform/assets/ContentPaths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/ModOverlay.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Ids a hostile content set could make up without end: the kept files are forgotten past this.
constexpr std::size_t kMaxKeptFiles = 16384;

struct State {
    std::mutex mutex;
    fs::path overrideRoot;
    std::set<std::string, std::less<>> reported;
    // The root's canonical path for the configured one, and the files ids resolved to under it.
    fs::path rootFor, canonicalRoot;
    std::unordered_map<std::string, fs::path> files;
    std::atomic<uint64_t> generation{1};
};

State& state() {
    static State s;
    return s;
}

// SDL allocates the base path on every call; the executable does not move, so ask once.
const fs::path& executableFolder() {
    static const fs::path folder = [] {
        char* base = SDL_GetBasePath();
        fs::path p = base ? fs::path(base) : fs::current_path();
        SDL_free(base);
        return p;
    }();
    return folder;
}

fs::path configuredRoot() {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.overrideRoot.empty()) return s.overrideRoot;
    }
    const char* env = std::getenv("QVG_ASSETS");
    if (env && *env) return fs::path(env);
    return executableFolder() / "assets";
}

// True when `p` is `base` or lies below it; both canonical.
bool inside(const fs::path& p, const fs::path& base) {
    auto b = base.begin(), e = base.end();
    auto i = p.begin();
    for (; b != e; ++b, ++i) {
        if (i == p.end() || *i != *b) return false;
    }
    return true;
}

}  // namespace

fs::path ContentPaths::root() {
    const fs::path configured = configuredRoot();
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.canonicalRoot.empty() && s.rootFor == configured) return s.canonicalRoot;
    }
    std::error_code ec;
    fs::path r = fs::canonical(configured, ec);
    if (ec || !fs::is_directory(r, ec)) return {};
    std::lock_guard lock(s.mutex);
    if (s.rootFor != configured) s.files.clear();
    s.rootFor = configured;
    s.canonicalRoot = r;
    return r;
}

std::optional<fs::path> ContentPaths::resolve(std::string_view id) {
    if (id.starts_with("assets/")) id.remove_prefix(7);
    if (ModOverlay::active())
        if (auto file = ModOverlay::replacement(id)) return file;
    const fs::path base = root();
    if (base.empty()) return std::nullopt;
    State& s = state();
    const uint64_t generation = s.generation.load();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.files.find(std::string(id));
        // The kept path is canonical: a regular file there (not a link) is still the same answer.
        struct stat st {};
        if (it != s.files.end() && s.canonicalRoot == base && ::lstat(it->second.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            return it->second;
    }
    auto file = resolveUnder(base, id);
    if (file) {
        std::lock_guard lock(s.mutex);
        if (s.generation.load() == generation && s.canonicalRoot == base) {
            if (s.files.size() >= kMaxKeptFiles) s.files.clear();
            s.files[std::string(id)] = *file;
        }
    }
    return file;
}

std::size_t ContentPaths::textCapOf(std::string_view id) {
    if (id.starts_with("assets/")) id.remove_prefix(7);
    if (!id.ends_with(".json")) return MAX_TEXT_BYTES;
    // ".../data/<song>/<chart>.json": the folder above the file's folder is "data".
    const auto file = id.rfind('/');
    if (file == std::string_view::npos || file == 0) return MAX_TEXT_BYTES;
    const auto song = id.rfind('/', file - 1);
    const std::string_view above = song == std::string_view::npos ? std::string_view() : id.substr(0, song);
    const bool chart = above == "data" || above.ends_with("/data");
    return chart ? MAX_CHART_BYTES : MAX_TEXT_BYTES;
}

std::optional<std::string> ContentPaths::readText(std::string_view id, std::string* error) {
    ModOverlay::dropCheckedChart();  // a chart checked before and not taken is not this one
    const auto file = resolve(id);
    if (!file) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    const std::size_t cap = textCapOf(id);
    auto text = readFile(*file, cap, error);
    if (text && ModOverlay::active()) {
        if (id.starts_with("assets/")) id.remove_prefix(7);
        ModOverlay::applyTextParts(id, *text);
        // A mod's text that its reader could not parse would fail the game's start: the shipped
        // one stands in (ModOverlay logs the refusal).
        if (!ModOverlay::acceptsText(id, *text)) {
            const auto shipped = resolveUnder(root(), id);
            if (!shipped) {
                if (error)
                    *error = std::string(id) + ": the mod's text cannot be read and nothing ships there";
                return std::nullopt;
            }
            return readFile(*shipped, cap, error);
        }
    }
    return text;
}

bool ContentPaths::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> ContentPaths::resolveUnder(const fs::path& folder, std::string_view id) {
    if (id.empty() || id.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path rel(id);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    const fs::path base = folder.empty() ? fs::path() : fs::canonical(folder, ec);
    if (ec || base.empty()) return std::nullopt;
    fs::path file = fs::canonical(base / rel, ec);
    if (ec || !inside(file, base) || file == base) return std::nullopt;
    if (!fs::is_regular_file(file, ec) || ec) return std::nullopt;
    return file;
}

void ContentPaths::reportMissing(std::string_view id) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.reported.emplace(id).second) return;
    }
    TRACE("Missing asset: " + printable(id, 1024));
}

std::optional<std::string> ContentPaths::readFile(const fs::path& file, std::size_t maxBytes,
                                                  std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    // Opened first and checked on the open descriptor, so the file measured is the file read.
    // Non-blocking, so a pipe at the path cannot stall the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!f) {
        if (fd >= 0) ::close(fd);
        return fail("cannot be opened");
    }
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return fail("not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        std::fclose(f);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    const std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    // A file that grows while read is cut at the size measured; one that shrinks is read as is.
    out.resize(got);
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) return fail("read error");
    return out;
}

void ContentPaths::setRoot(const fs::path& folder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overrideRoot = folder;
    s.rootFor.clear();
    s.canonicalRoot.clear();
    s.files.clear();
    ++s.generation;
}

void ContentPaths::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overrideRoot.clear();
    s.reported.clear();
    s.rootFor.clear();
    s.canonicalRoot.clear();
    s.files.clear();
    ++s.generation;
}

uint64_t ContentPaths::generation() {
    return state().generation.load();
}

void ContentPaths::contentChanged() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.files.clear();
    ++s.generation;
}

}  // namespace platform
