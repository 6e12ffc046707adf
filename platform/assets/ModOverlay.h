#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Dynamic;

// A mod folder laid over the content root. The folder mirrors the assets folder: a file at
// "<folder>/<path>" answers the content id "assets/<path>" in place of the shipped file, or adds
// it when nothing ships there. Two folders inside it change texts instead of replacing them:
// "_append/<path>" is added after the text of "assets/<path>", and "_merge/<path>" is merged into
// it (JSON member by member, XML by element and id, other texts line by line; see mergeText).
//
// The folder is read once, when it is mounted: every later query is a table lookup, and with no
// mod mounted a query costs one flag test. Files are taken by the content resolver's rules
// (regular files whose canonical path stays inside the folder, within the size cap of the reader
// each is for: a chart's for a chart, ContentPaths::textCapOf); a file with more than one hard
// link is refused too, as its other names may lie anywhere. Anything refused is logged, and the
// shipped asset stays in use.
class ModOverlay {
public:
    ModOverlay() = delete;

    static constexpr std::string_view APPEND_FOLDER = "_append";
    static constexpr std::string_view MERGE_FOLDER = "_merge";
    // Bounds of one mod folder; what lies beyond them is left out with a log line.
    static constexpr int MAX_DEPTH = 24;
    static constexpr std::size_t MAX_FILES = 20000;
    // Largest sound, video or other binary file taken (images, fonts and texts have their
    // readers' own caps).
    static constexpr std::size_t MAX_BINARY_BYTES = std::size_t(1) << 30;
    // Files and folders are counted together against MAX_FILES. A picture the mod serves has at
    // most MAX_PICTURE_PIXELS (the largest shipped one has 9.5 million), and all of them together
    // at most MAX_PICTURE_BYTES decoded; both measured from the file's header when it is mounted.
    static constexpr int64_t MAX_PICTURE_PIXELS = int64_t(1) << 24;
    static constexpr std::size_t MAX_PICTURE_BYTES = std::size_t(768) << 20;
    // Bounds of the XML texts a merge reads (either side); past them the merge is not applied.
    static constexpr int MAX_MERGE_DEPTH = 64;
    static constexpr std::size_t MAX_MERGE_ELEMENTS = 100000;
    static constexpr std::size_t MAX_MERGE_ATTRIBUTES = 400000;

    // Reads `folder` and serves it. A missing or empty folder serves nothing (one log line).
    // Returns whether what the overlay serves changed, so callers drop what they cached. The same
    // folder mounted again is not read again while no folder or file in it changed.
    static bool mount(const std::filesystem::path& folder);
    // Serves nothing again; returns whether something was served.
    static bool unmount();

    static bool active() { return active_.load(std::memory_order_acquire); }
    // The canonical folder mounted, when it exists.
    static std::optional<std::filesystem::path> folder();

    // The mod file standing for a content path ("images/a.png", no "assets/" in front).
    static std::optional<std::filesystem::path> replacement(std::string_view relative);
    // Merges and then appends the mod's parts for that content path into its text. A part that
    // would take the text past its reader's cap (ContentPaths::textCapOf) is not applied (a log
    // line).
    static void applyTextParts(std::string_view relative, std::string& text);
    // Whether the text of a content path the mod changes can be read in its format (".xml",
    // ".json"); when not, one log line the first time, and the reader uses the shipped text.
    static bool acceptsText(std::string_view relative, const std::string& text);
    // The value acceptsText read from the last chart text (ContentPaths::textCapOf gives the chart
    // cap) it accepted on this thread, when `text` is that very text, so that the chart reader does
    // not read it again; handed over once. ContentPaths::readText drops one not taken.
    static std::optional<Dynamic> takeCheckedChart(const std::string& text);
    static void dropCheckedChart();
    // Content paths of the files the mod replaces or adds, in path order.
    static std::vector<std::string> files();
    // Content paths the mod changes in any of its three ways, in path order.
    static std::vector<std::string> paths();
    // Whether the mod changes the content path in any of its three ways.
    static bool touches(std::string_view relative);

    // The merge of one text into another, chosen by the path's extension: ".json" merges objects
    // member by member (nested objects likewise; any other value replaces), ".xml" merges the
    // root's attributes and matches child elements by name and "id" (else "name") attribute,
    // merging matches and adding the rest, and any other text replaces line by line (a non-empty
    // line n replaces line n; lines past the end are added). Nothing (and `error` says why) when
    // either side cannot be read as that format.
    static std::optional<std::string> mergeText(std::string_view relative, const std::string& base,
                                                const std::string& part, std::string* error = nullptr);

    static void reset() { unmount(); }
    // How many times a mod folder was read since the start (tests tell a read from a reuse).
    static std::size_t scans();

private:
    static std::atomic<bool> active_;
};

}  // namespace platform
