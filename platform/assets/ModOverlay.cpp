/*
 * Reads a mod folder into one table of three path maps (files that replace, files to append, files
 * to merge) and answers queries by content path from it. mount() scans the folder with Scanner,
 * swaps the finished table into the shared State under its mutex and then has the content caches
 * dropped; unmount() takes the table away again. Queries copy the shared pointer to the table
 * through current() and search it without the lock, so a swap does not disturb a query already
 * running. For texts, applyTextParts() puts the merge part in first and the append part second,
 * while acceptsText() parses a modded text before it is used and keeps a parsed chart for
 * takeCheckedChart() on the same thread.
 */
#include "platform/assets/ModOverlay.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/Dynamic.h"
#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"

namespace platform {

namespace fs = std::filesystem;

// Mirrors whether State holds a table. It is written while the State mutex is held, in the same
// block that swaps the table, so the two change together.
std::atomic<bool> ModOverlay::active_{false};

namespace {
// Counts the folder reads really made: a mount() that finds the folder unchanged returns before
// the increment.
std::atomic<std::size_t> gScans{0};
}  // namespace

std::size_t ModOverlay::scans() {
    return gScans.load();
}

namespace {

using FileMap = std::map<std::string, fs::path, std::less<>>;

// What one mount found: content path to mod file, for each of the three ways a mod changes content.
struct Table {
    // Canonical path of the mod folder. Scanner builds relative paths from it, and refusal()
    // compares canonical link targets with it.
    fs::path folder;
    // Keys are content paths without the layer folder in front, values are canonical file paths.
    // The std::less<> comparison lets lookup() search with a string_view without building a
    // string.
    FileMap replace, append, merge;

    bool operator==(const Table&) const = default;
    bool empty() const { return replace.empty() && append.empty() && merge.empty(); }
};

// What a scan saw, to tell an unchanged folder without reading it again: every folder and file
// met with its change time and size, and the shipped root the scan compared against.
struct Stamp {
    // Kept as text and measured again by unchanged() at the next mount.
    std::string path;
    int64_t changed = 0;
    int64_t size = 0;
    bool operator==(const Stamp&) const = default;
};
// Filled by Scanner while it walks and kept in State after the mount, even when the mod turned out
// to change nothing, so an idle folder is not read again.
struct Scan {
    fs::path folder, shippedRoot;
    std::vector<Stamp> stamps;
    // Set when something changed in the last seconds before the scan: file times are coarse, so a
    // change right after the scan could keep the same time. Such a scan is not trusted.
    bool recent = false;
};

// The state behind the static interface. The mutex guards the other fields, and the table is const
// once published: a mount replaces the pointer and does not edit the table a reader may hold.
struct State {
    std::mutex mutex;
    std::shared_ptr<const Table> table;
    // True from the first mount() until unmount(). It lets the first mount log its notes even when
    // nothing changed, and unchanged() is consulted only while it is set.
    bool mountedBefore = false;
    std::optional<Scan> lastScan;
    // Content paths whose modded text was refused since the mount, so each is logged once.
    std::set<std::string, std::less<>> refusedTexts;
};

// A function-local static, so it is built on first use, whichever thread gets here first, and does
// not depend on the order in which globals are set up.
State& state() {
    static State s;
    return s;
}

// Hands out a counted copy of the pointer. The caller must keep that copy for as long as it uses a
// path pointer from lookup(), because the table may be swapped out in the meantime.
std::shared_ptr<const Table> current() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.table;
}

// True when `p` lies below `base`; both canonical.
bool inside(const fs::path& p, const fs::path& base) {
    // Compares whole path parts, not characters: "/m/mod2/a" seen from "/m/mod" is "../mod2/a" and
    // fails, although the text starts the same. The base itself gives "." and does not count as
    // inside.
    const fs::path rel = p.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// The key a query names, or nothing when it could leave a folder. Most queries are already in
// the form the table keeps; only odd ones ("a//b", "./a") are normalised.
std::optional<std::string> keyOf(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path rel(relative);
    // A ".." part is refused wherever it stands, so "a/../b" gives no key even though it would
    // normalise to "b".
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel.lexically_normal().generic_string();
}

// Tries the query as it stands and normalises it only after a miss. The caller passes the same
// `key` to each look-up of one query, so searching several layers normalises at most once. The
// result points into the map.
const fs::path* lookup(const FileMap& map, std::string_view relative, std::optional<std::string>& key) {
    if (auto it = map.find(relative); it != map.end()) return &it->second;
    if (!key) key = keyOf(relative);
    // When the normalised key equals the query, the first search has already answered and a second
    // one could not find more.
    if (!key || *key == relative) return nullptr;
    auto it = map.find(*key);
    return it == map.end() ? nullptr : &it->second;
}

// The cap of the reader the file is for: a chart's, a text's, a picture's...
std::size_t capFor(bool textPart, const std::string& relative) {
    // Append and merge parts are read as text whatever their extension, so they take the text cap
    // and not the cap of the asset type.
    if (textPart) return ContentPaths::textCapOf(relative);
    switch (AssetManifest::typeOf(relative)) {
        case AssetType::TEXT:
            return ContentPaths::textCapOf(relative);
        case AssetType::IMAGE:
            return BitmapData::kMaxFileBytes;
        case AssetType::FONT:
            return Font::kMaxFileBytes;
        default:
            return ModOverlay::MAX_BINARY_BYTES;
    }
}

// Why a folder entry that is not a plain regular file inside the folder is refused.
std::string refusal(const fs::directory_entry& entry, const fs::path& base) {
    // Called after resolveUnder() has turned the entry down, so this finds the wording and does
    // not decide. The order matters: the target has to exist before its place can be judged, and
    // its place comes before its kind.
    std::error_code ec;
    if (!entry.is_symlink(ec)) return "not a regular file";
    const fs::path target = fs::canonical(entry.path(), ec);
    if (ec) return "a link that leads nowhere";
    if (!inside(target, base)) return "a link leaving the mod folder";
    if (fs::is_directory(target, ec)) return "a link to a folder (links to folders are not followed)";
    return "a link to something that is not a regular file";
}

std::optional<Stamp> stampOf(const fs::path& p) {
    struct stat st {};
    // lstat measures a link itself and not its target, so pointing a link elsewhere shows up as a
    // change of the link's own time or size.
    if (::lstat(p.c_str(), &st) != 0) return std::nullopt;
    return Stamp{p.string(), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                 static_cast<int64_t>(st.st_size)};
}

// True when every folder and file of the last scan is as it was (a file added or removed changes
// its folder's time); a few stat calls instead of reading every folder again.
bool unchanged(const Scan& scan, const fs::path& folder) {
    // The shipped root is compared too, because the notes about folders standing where the game
    // ships a file depend on it.
    if (scan.recent || scan.folder != folder || scan.shippedRoot != ContentPaths::root()) return false;
    for (const Stamp& s : scan.stamps) {
        const auto now = stampOf(s.path);
        // A path that can no longer be measured counts as changed, which covers deleted files.
        if (!now || !(*now == s)) return false;
    }
    return true;
}

// The size of a PNG picture from its header, without decoding it; nothing for other files.
std::optional<std::pair<int64_t, int64_t>> pngSize(const fs::path& file) {
    unsigned char head[24];
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk of a PNG must be IHDR: after the 8 signature bytes come 4 bytes of length,
    // the name at 12, the width at 16 and the height at 20, which is why 24 bytes are enough.
    if (n < sizeof head || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Numbers in a PNG are big-endian: 00 00 04 00 gives 4 * 256 = 1024. Each byte is widened to
    // 64 bits before the shift, so a set top bit does not make the result negative.
    auto be32 = [&](int at) {
        return (int64_t(head[at]) << 24) | (int64_t(head[at + 1]) << 16) | (int64_t(head[at + 2]) << 8) |
               int64_t(head[at + 3]);
    };
    return std::make_pair(be32(16), be32(20));
}

// Walks one mod folder once and fills the caller's Table, notes and Scan, which are held by
// reference and must outlive it. table.folder must be set to the canonical folder before run(). A
// refused file costs a note and not the mount: the walk goes on with the next entry.
class Scanner {
public:
    Scanner(Table& table, std::vector<std::string>& notes, Scan& scan)
        : table_(table), notes_(notes), scan_(scan) {}

    void run() {
        shippedRoot_ = ContentPaths::root();
        scan_.folder = table_.folder;
        scan_.shippedRoot = shippedRoot_;
        // The folder itself is stamped first, since the walk below yields what is in it but not
        // the folder. Without this a file added at the top level would go unnoticed by
        // unchanged().
        stamp(table_.folder);
        std::error_code ec;
        std::size_t count = 0;
        // Links to folders are not followed, as that option is not asked for. Such a link arrives
        // as an ordinary entry, goes to take() and is refused there.
        fs::recursive_directory_iterator it(table_.folder, fs::directory_options::skip_permission_denied, ec);
        if (ec) {
            notes_.push_back("Mod folder " + table_.folder.string() + " cannot be read: " + ec.message());
            return;
        }
        for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) {
                notes_.push_back("Mod folder " + table_.folder.string() +
                                 ": reading stopped: " + ec.message());
                return;
            }
            const fs::directory_entry& entry = *it;
            const std::string name = entry.path().filename().string();
            const std::string rel = entry.path().lexically_relative(table_.folder).generic_string();
            std::error_code e;
            const bool isLink = entry.is_symlink(e);
            if (!name.empty() && name.front() == '.') {
                // Without this the walk would still go down into a hidden folder and take its
                // files, since only the folder's own name starts with a dot.
                if (!isLink && entry.is_directory(e)) it.disable_recursion_pending();
                continue;
            }
            // Folders count too: a mod of many empty folders costs as much to read as one of files.
            if (++count > ModOverlay::MAX_FILES) {
                notes_.push_back("Mod folder " + printable(table_.folder.string()) + " holds more than " +
                                 std::to_string(ModOverlay::MAX_FILES) +
                                 " files and folders; the rest is not read");
                return;
            }
            stamp(entry.path());
            // The layer and content path come from the relative path alone; `rel` keeps the layer
            // folder, because notes and the resolver need the real place on disk.
            const auto [layer, contentPath] = split(rel);
            if (!isLink && entry.is_directory(e)) {
                // depth() is 0 for a folder directly in the mod folder: the 25th nested one is refused.
                if (it.depth() >= ModOverlay::MAX_DEPTH) {
                    refuse(rel, "folders nested too deeply, not read");
                    it.disable_recursion_pending();
                } else if (!contentPath.empty() && shipsFile(contentPath)) {
                    // The folder is noted but still walked: files below it have content paths of
                    // their own.
                    refuse(rel, "a folder, not a file");
                }
                continue;
            }
            take(entry, rel, layer, contentPath);
        }
    }

private:
    // "_append/a/b.txt" is "a/b.txt" of the append layer; anything else is its own content path.
    std::pair<FileMap*, std::string> split(const std::string& rel) {
        // "_append/data/x.txt" has its first slash at 7, so the layer is append and the content
        // path "data/x.txt". The match is on the whole first part, so "_append2/x.txt" is an
        // ordinary replacement.
        const auto slash = rel.find('/');
        if (slash != std::string::npos) {
            const std::string_view top = std::string_view(rel).substr(0, slash);
            if (top == ModOverlay::APPEND_FOLDER) return {&table_.append, rel.substr(slash + 1)};
            if (top == ModOverlay::MERGE_FOLDER) return {&table_.merge, rel.substr(slash + 1)};
        } else if (rel == ModOverlay::APPEND_FOLDER || rel == ModOverlay::MERGE_FOLDER) {
            // A layer folder itself has no content path. The empty string keeps run() from
            // comparing it with shipped files, and makes take() refuse a plain file of that name;
            // which layer is returned does not matter then.
            return {&table_.append, ""};
        }
        return {&table_.replace, rel};
    }

    bool shipsFile(const std::string& contentPath) const {
        // Without a shipped root nothing is shipped, so the note about a folder in place of a file
        // is not given.
        return !shippedRoot_.empty() && ContentPaths::resolveUnder(shippedRoot_, contentPath).has_value();
    }

    // The checks run from cheap to costly, and each failure leaves with one note. The file enters
    // its layer only at the end, so a refused file is absent from the table and queries for its
    // path find no mod file.
    void take(const fs::directory_entry& entry, const std::string& rel, FileMap* layer,
              const std::string& contentPath) {
        if (contentPath.empty() || !AssetManifest::isSafePath(contentPath)) {
            refuse(rel, "a name content ids cannot take");
            return;
        }
        // The resolver's own rules: a regular file whose canonical path stays in the folder.
        const auto file = ContentPaths::resolveUnder(table_.folder, rel);
        if (!file) {
            refuse(rel, refusal(entry, table_.folder));
            return;
        }
        struct stat st {};
        if (::stat(file->c_str(), &st) != 0) {
            refuse(rel, "cannot be measured");
            return;
        }
        // A second name of the file may lie anywhere on the disk: what the overlay would serve is
        // not the mod's own file.
        if (st.st_nlink > 1) {
            refuse(rel, "a file with " + std::to_string(st.st_nlink) +
                            " hard links (one may lie outside the mod folder)");
            return;
        }
        const auto size = static_cast<std::uintmax_t>(st.st_size);
        // The content path decides the cap, not the path on disk, so a part for a chart is held to
        // the chart's cap although it lies under a layer folder.
        const std::size_t cap = capFor(layer != &table_.replace, contentPath);
        if (size > cap) {
            refuse(rel, "larger than " + std::to_string(cap) + " bytes");
            return;
        }
        // Append and merge parts are texts, so only a file that replaces a picture is measured as
        // one.
        if (layer == &table_.replace && AssetManifest::typeOf(contentPath) == AssetType::IMAGE)
            if (!pictureFits(*file, rel)) return;
        layer->emplace(contentPath, *file);
    }

    // A picture is measured from its header: one past the pixel limit, or one that would take the
    // mod's pictures past their memory budget, is refused before anything decodes it.
    bool pictureFits(const fs::path& file, const std::string& rel) {
        const auto size = pngSize(file);
        if (!size) return true;  // not a PNG: the decoder refuses it with its own message
        const int64_t pixels = size->first * size->second;
        if (size->first > BitmapData::kMaxSide || size->second > BitmapData::kMaxSide) {
            refuse(rel, "a picture of " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                            " pixels, a side past " + std::to_string(BitmapData::kMaxSide));
            return false;
        }
        if (pixels > ModOverlay::MAX_PICTURE_PIXELS) {
            refuse(rel, "a picture of " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                            " pixels, more than " + std::to_string(ModOverlay::MAX_PICTURE_PIXELS));
            return false;
        }
        // Four bytes are counted for each pixel: a picture of 1000 x 500 takes 2,000,000 bytes of
        // the budget. The budget goes to pictures in the order the walk meets them, and a refused
        // one adds nothing, so a smaller one met later may still fit.
        if (pictureBytes_ + pixels * 4 > int64_t(ModOverlay::MAX_PICTURE_BYTES)) {
            refuse(rel, "the mod's pictures would take more than " +
                            std::to_string(ModOverlay::MAX_PICTURE_BYTES >> 20) + " MiB decoded");
            return false;
        }
        pictureBytes_ += pixels * 4;
        return true;
    }

    void refuse(const std::string& rel, const std::string& why) {
        // The path goes through printable() because file names come from the mod and end up in the
        // log.
        notes_.push_back("Mod file refused: " + printable((table_.folder / rel).string()) + ": " + why +
                         "; the shipped asset is used");
    }

    // An entry that cannot be measured gets no stamp, so unchanged() does not look at it.
    void stamp(const fs::path& p) {
        auto s = stampOf(p);
        if (!s) return;
        // With a start at 100 s, a file changed at 98.5 s is later than 98 s and marks the scan as
        // recent, and the next mount reads the folder again. Times in the future count as recent
        // as well.
        if (s->changed > startedAt_ - kRecentNs) scan_.recent = true;
        scan_.stamps.push_back(std::move(*s));
    }

    static constexpr int64_t kRecentNs = int64_t(2) * 1000000000;
    // Taken when the Scanner is built, before the walk, so a change made while the walk runs falls
    // in the recent window too. It uses the wall clock, as file times do.
    const int64_t startedAt_ = [] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    }();

    Table& table_;
    std::vector<std::string>& notes_;
    Scan& scan_;
    fs::path shippedRoot_;
    // Decoded size of the pictures accepted so far in this scan, compared with the budget in
    // pictureFits().
    int64_t pictureBytes_ = 0;
};

// "a\nb\n" gives the lines a and b with finalBreak set; "a\nb" gives the same lines without it. An
// empty text gives one empty line, and mergeLines() relies on telling that case apart.
std::vector<std::string> splitLines(const std::string& text, bool& finalBreak) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    finalBreak = lines.size() > 1 && lines.back().empty();
    if (finalBreak) lines.pop_back();
    return lines;
}

// Overlays the part on the base by line number. An empty line in the part keeps the base line, and
// lines past the end are added: base "a\nb\nc\n" with part "\nB\n\nd" gives "a\nB\nc\nd\n".
std::string mergeLines(const std::string& base, const std::string& part) {
    bool baseBreak = false, partBreak = false;
    auto lines = splitLines(base, baseBreak);
    // An empty base counts as having no lines, so the part's first line is added even when it is
    // empty.
    if (lines.size() == 1 && lines[0].empty()) lines.clear();
    const auto changes = splitLines(part, partBreak);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i < lines.size()) {
            if (!changes[i].empty()) lines[i] = changes[i];
        } else {
            lines.push_back(changes[i]);
        }
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    // A final break in either text is enough to end the result with one.
    if (baseBreak || partBreak) out += '\n';
    return out;
}

// Changes the base in place through the reference asRecord() gives. Both values must be records.
// Only records are merged deeper; an array, number, string or null in the part takes the place of
// the old value whole: {"a":{"x":1,"y":2}} with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}.
void mergeJsonValue(const Dynamic& base, const Dynamic& part) {
    DynamicRecord& into = base.asRecord();
    for (const auto& [name, value] : part.asRecord().entries()) {
        Dynamic* old = into.find(name);
        if (old && old->isRecord() && value.isRecord())
            mergeJsonValue(*old, value);
        else
            into.set(name, value);
    }
}

std::optional<std::string> mergeJson(const std::string& base, const std::string& part, std::size_t cap,
                                     std::string& why) {
    try {
        // Each text is parsed within the limits for the cap separately; the size of the merged
        // text is checked afterwards in mergeText().
        const Dynamic into = parseJson(base, JsonLimits::forCap(cap));
        const Dynamic from = parseJson(part, JsonLimits::forCap(cap));
        if (!into.isRecord() || !from.isRecord()) {
            why = "both texts must be JSON objects";
            return std::nullopt;
        }
        mergeJsonValue(into, from);
        return into.toJson();
    } catch (const Error& e) {
        // A parse failure becomes a reason in `why`, so a broken merge part leaves the caller with
        // its old text and not with an exception.
        why = e.what();
        return std::nullopt;
    }
}

// Elements are told apart by "id", else by "name"; an element with neither always adds.
pugi::xml_attribute keyAttribute(const pugi::xml_node& node) {
    if (auto id = node.attribute("id")) return id;
    return node.attribute("name");
}

// Joins the element name, the key attribute's name and its value. Elements match only when the
// three agree, so id="x" does not match name="x". The NUL between them keeps "ab" + "c" apart from
// "a" + "bc"; names and values from pugixml are C strings and cannot hold one.
std::string matchKey(const pugi::xml_node& node, const pugi::xml_attribute& key) {
    std::string out = node.name();
    out += '\0';
    out += key.name();
    out += '\0';
    out += key.value();
    return out;
}

// Sets every attribute of `from` on `into`. An element with many attributes gets an index, so
// the merge stays linear in them.
void mergeAttributes(pugi::xml_node into, const pugi::xml_node& from) {
    // Counting stops at 9, so deciding which way to go costs the same however many attributes
    // there are.
    std::size_t count = 0;
    for (auto a = into.first_attribute(); a && count <= 8; a = a.next_attribute()) ++count;
    for (auto a = from.first_attribute(); a && count <= 8; a = a.next_attribute()) ++count;
    if (count <= 8) {
        for (const auto& attr : from.attributes()) {
            auto old = into.attribute(attr.name());
            if (!old) old = into.append_attribute(attr.name());
            old.set_value(attr.value());
        }
        return;
    }
    std::unordered_map<std::string_view, pugi::xml_attribute> byName;
    // emplace keeps the first of two attributes with one name, the same one into.attribute() finds
    // in the short way above. The keys are views into the two documents, which stay alive during
    // the merge.
    for (auto a : into.attributes()) byName.emplace(a.name(), a);
    for (const auto& attr : from.attributes()) {
        // A name not yet indexed gets an empty handle here, which the next step fills with a newly
        // appended attribute; a repeat of the name then finds it.
        auto& slot = byName[attr.name()];
        if (!slot) slot = into.append_attribute(attr.name());
        slot.set_value(attr.value());
    }
}

// Merges attributes first and then children, matching elements by key and going down into each
// match. Recursion is as deep as the documents, so mergeXml() checks both with xmlPastBounds()
// before calling this.
void mergeXmlNode(pugi::xml_node into, const pugi::xml_node& from) {
    mergeAttributes(into, from);
    // The first element of each key among the children present before this merge.
    std::unordered_map<std::string, pugi::xml_node> byKey;
    // Children added below do not enter the index. Two elements of the part with the same new key
    // are therefore both appended, and do not merge into each other.
    for (auto child : into.children())
        if (child.type() == pugi::node_element)
            if (const auto key = keyAttribute(child)) byKey.emplace(matchKey(child, key), child);
    for (const auto& child : from.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text replaces the element's text and is not added to it; when the part holds several
            // text pieces, the last one stays.
            into.text().set(child.value());
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        pugi::xml_node match;
        if (const auto key = keyAttribute(child))
            if (auto it = byKey.find(matchKey(child, key)); it != byKey.end()) match = it->second;
        if (!match)
            into.append_copy(child);
        else
            mergeXmlNode(match, child);
    }
}

// Why a document is past the merge's bounds, or nothing; a walk without recursion, so the check
// itself is bounded by the document's size.
std::optional<std::string> xmlPastBounds(const pugi::xml_node& root, const char* side) {
    std::size_t elements = 0, attributes = 0;
    int depth = 0, deepest = 0;
    pugi::xml_node n = root;
    while (n) {
        if (n.type() == pugi::node_element) {
            ++elements;
            for (auto a = n.first_attribute(); a; a = a.next_attribute()) ++attributes;
        }
        if (elements > ModOverlay::MAX_MERGE_ELEMENTS)
            return std::string(side) + " holds more than " + std::to_string(ModOverlay::MAX_MERGE_ELEMENTS) +
                   " elements";
        if (attributes > ModOverlay::MAX_MERGE_ATTRIBUTES)
            return std::string(side) + " holds more than " +
                   std::to_string(ModOverlay::MAX_MERGE_ATTRIBUTES) + " attributes";
        if (n.first_child()) {
            n = n.first_child();
            if (++depth > deepest) deepest = depth;
            if (deepest > ModOverlay::MAX_MERGE_DEPTH)
                return std::string(side) + " nests elements more than " +
                       std::to_string(ModOverlay::MAX_MERGE_DEPTH) + " deep";
            continue;
        }
        // Climbs until a node has a next sibling or the root is reached. Stopping at the root
        // keeps the walk from going on to the root's own siblings.
        while (n && n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return std::nullopt;
}

std::optional<std::string> mergeXml(const std::string& base, const std::string& part, std::string& why) {
    pugi::xml_document into, from;
    // The declaration of the base is parsed as a node so that it survives the merge; that of the
    // part is not needed. Comments are not kept by these options, so the merged text has none.
    const unsigned options = pugi::parse_default | pugi::parse_declaration;
    const auto a = into.load_buffer(base.data(), base.size(), options);
    const auto b = from.load_buffer(part.data(), part.size(), pugi::parse_default);
    if (!a || !b) {
        // When both texts fail to parse, the base is the one reported.
        why = std::string(a ? "the merge part" : "the text") + " is not XML: " + (a ? b : a).description();
        return std::nullopt;
    }
    auto root = into.document_element();
    const auto other = from.document_element();
    // The roots are merged into each other without a key, so they must at least have the same
    // element name.
    if (!root || !other || std::string_view(root.name()) != other.name()) {
        why = "the root elements differ";
        return std::nullopt;
    }
    // Both sides are checked before the first change, since merging walks both of them.
    for (const auto& [doc, side] : {std::pair{&from, "the merge part"}, std::pair{&into, "the text"}}) {
        if (auto past = xmlPastBounds(doc->document_element(), side)) {
            why = *past;
            return std::nullopt;
        }
    }
    mergeXmlNode(root, other);
    std::ostringstream out;
    // format_no_declaration stops pugixml from adding a declaration of its own; one the base had
    // is written as the node it is.
    into.save(out, "\t", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

// The paths of the three layers, each once and sorted. A null table gives an empty set, so callers
// can pass the state before a first mount as it is.
std::set<std::string> pathsOf(const std::shared_ptr<const Table>& table) {
    std::set<std::string> out;
    if (table)
        for (const FileMap* layer : {&table->replace, &table->append, &table->merge})
            for (const auto& [path, file] : *layer) out.insert(path);
    return out;
}

// The libraries list what the mod adds, and nothing cached from the files it changed stays.
void servedChanged(const std::set<std::string>& before, const std::set<std::string>& after) {
    // Paths from before and after both count: one that was only in the old table must go back to
    // the shipped file. A path in both sets is listed twice.
    std::vector<std::string> changed(before.begin(), before.end());
    changed.insert(changed.end(), after.begin(), after.end());
    ContentPaths::contentChanged();
    Assets::refreshModFiles(changed);
    SoundAssets::clearCache();
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

std::optional<std::string> ModOverlay::mergeText(std::string_view relative, const std::string& base,
                                                 const std::string& part, std::string* error) {
    std::string why;
    std::optional<std::string> out;
    // The extension picks the merge, compared letter by letter, so a ".JSON" file is merged by
    // lines. Two texts within the cap can merge into a longer one, hence the check on the result
    // below.
    const std::size_t cap = ContentPaths::textCapOf(relative);
    if (endsWith(relative, ".json"))
        out = mergeJson(base, part, cap, why);
    else if (endsWith(relative, ".xml"))
        out = mergeXml(base, part, why);
    else
        out = mergeLines(base, part);
    if (out && out->size() > cap) {
        why = "the merged text would be larger than " + std::to_string(cap) + " bytes";
        out.reset();
    }
    if (!out && error) *error = why;
    return out;
}

// Returns true when the table served differs from the one before. A folder that is missing or
// changes nothing leaves `table` null, which takes down the mod mounted earlier. The scan runs
// without the lock, so queries go on being answered from the old table until the swap.
bool ModOverlay::mount(const fs::path& folder) {
    std::vector<std::string> notes;
    std::shared_ptr<Table> table;
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    // Stays without stamps when there is no folder, which later clears lastScan so that the next
    // mount looks again.
    Scan scan;
    if (ec || !fs::is_directory(base, ec)) {
        notes.push_back("Mod overlay: no mod folder at " + printable(folder.string()));
    } else {
        {
            // The same folder, nothing in it changed since it was read: keep what it gave.
            State& s = state();
            std::lock_guard lock(s.mutex);
            if (s.mountedBefore && s.lastScan && unchanged(*s.lastScan, base)) return false;
        }
        table = std::make_shared<Table>();
        table->folder = base;
        ++gScans;
        Scanner(*table, notes, scan).run();
        if (table->empty()) {
            notes.push_back("Mod overlay: " + printable(base.string()) + " changes no asset");
            table.reset();
        } else {
            notes.push_back("Mod overlay: " + printable(base.string()) + ": " +
                            std::to_string(table->replace.size()) + " files replace or add assets, " +
                            std::to_string(table->append.size()) + " append, " +
                            std::to_string(table->merge.size()) + " merge");
        }
    }
    State& s = state();
    bool changed = false, first = false;
    std::shared_ptr<const Table> old;
    {
        std::lock_guard lock(s.mutex);
        const bool same = (!s.table && !table) || (s.table && table && *s.table == *table);
        changed = !same;
        first = !s.mountedBefore;
        s.mountedBefore = true;
        if (scan.stamps.empty())
            s.lastScan.reset();
        else
            s.lastScan = std::move(scan);
        // Other files may be served now, so a text refused earlier is logged again if it is still
        // refused.
        if (changed) s.refusedTexts.clear();
        // The old table is kept for the list of changed paths; queries that hold it also keep it
        // alive.
        old = std::exchange(s.table, std::move(table));
        active_.store(s.table != nullptr, std::memory_order_release);
    }
    // A folder read again with the same result stays quiet.
    if (changed || first)
        for (const auto& line : notes) TRACE(line);
    // Runs after the lock is released: current() takes the same mutex, which is not recursive, so
    // calling it inside the block above would hang.
    if (changed) servedChanged(pathsOf(old), pathsOf(current()));
    return changed;
}

// Forgets the last scan as well, so mounting the same folder again reads it anew. Returns false,
// and leaves the caches alone, when no table was served.
bool ModOverlay::unmount() {
    std::shared_ptr<const Table> old;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.table, nullptr);
        s.mountedBefore = false;
        s.lastScan.reset();
        s.refusedTexts.clear();
        active_.store(false, std::memory_order_release);
    }
    if (old) servedChanged(pathsOf(old), {});
    return old != nullptr;
}

std::optional<fs::path> ModOverlay::folder() {
    if (!active()) return std::nullopt;
    auto table = current();
    // active() may have been true just before an unmount, so the table is tested again after it is
    // fetched; the other queries do the same.
    return table ? std::optional<fs::path>(table->folder) : std::nullopt;
}

std::optional<fs::path> ModOverlay::replacement(std::string_view relative) {
    if (!active()) return std::nullopt;
    auto table = current();
    if (!table) return std::nullopt;
    std::optional<std::string> key;
    const fs::path* file = lookup(table->replace, relative, key);
    // The path is copied out, because the pointer from lookup() is valid only while this function
    // holds the table.
    return file ? std::optional<fs::path>(*file) : std::nullopt;
}

// Changes `text` in place. A merge that fails is logged and leaves the text as it was, and the
// append part is still tried after it.
void ModOverlay::applyTextParts(std::string_view relative, std::string& text) {
    if (!active()) return;
    auto table = current();
    if (!table) return;
    std::optional<std::string> key;
    const std::size_t cap = ContentPaths::textCapOf(relative);
    if (const fs::path* file = lookup(table->merge, relative, key)) {
        std::string error;
        auto part = ContentPaths::readFile(*file, cap, &error);
        // `error` serves both steps: a failed read has filled it already, and a failed merge fills
        // it through mergeText().
        auto merged = part ? mergeText(relative, text, *part, &error) : std::nullopt;
        if (merged)
            text = std::move(*merged);
        else
            TRACE("Mod merge of " + printable(relative) + " not applied: " + error);
    }
    if (const fs::path* file = lookup(table->append, relative, key)) {
        std::string error;
        if (auto part = ContentPaths::readFile(*file, cap, &error)) {
            // The 1 leaves room for the line break that may go in between. With a chart cap of
            // 16777216 bytes, a text of 16777210 and a part of 6 come to 16777217 and the part is
            // left out.
            if (text.size() + part->size() + 1 > cap) {
                TRACE("Mod append of " + printable(relative) +
                      " not applied: the text would be larger than " + std::to_string(cap) + " bytes");
                return;
            }
            // Added as lines of their own, even after a text without a final line break.
            if (!text.empty() && text.back() != '\n') text += '\n';
            text += *part;
        } else {
            TRACE("Mod append of " + printable(relative) + " not applied: " + error);
        }
    }
}

namespace {

// The last chart text acceptsText read, known by where it lies, its size and a hash of it (a text
// read later into the same memory is another text), with what it read.
struct CheckedChart {
    // Compared as an address and not read through; null marks an empty slot.
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t hash = 0;
    Dynamic value;
};

CheckedChart& checkedChart() {
    // One slot for each thread, so no lock is needed, but a chart checked on one thread can only
    // be taken on that same thread.
    thread_local CheckedChart kept;
    return kept;
}

}  // namespace

std::optional<Dynamic> ModOverlay::takeCheckedChart(const std::string& text) {
    CheckedChart& kept = checkedChart();
    if (!kept.data) return std::nullopt;
    // The slot is emptied whether or not the text matches, so a parsed chart is handed out at most
    // once and does not stay in memory after a miss.
    CheckedChart taken = std::exchange(kept, {});
    // Address and size are compared first; the hash has to read the whole text and is worked out
    // only when both agree.
    if (taken.data != text.data() || taken.size != text.size() ||
        taken.hash != std::hash<std::string_view>()(text))
        return std::nullopt;
    return std::move(taken.value);
}

void ModOverlay::dropCheckedChart() {
    // Gives up the kept value for a caller that will not take it.
    if (checkedChart().data) checkedChart() = {};
}

bool ModOverlay::acceptsText(std::string_view relative, const std::string& text) {
    // Texts the mod has no part in pass without being parsed, so shipped content costs nothing
    // extra here.
    if (!active() || !touches(relative)) return true;
    std::string why;
    if (endsWith(relative, ".xml")) {
        pugi::xml_document doc;
        const auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
        if (!result)
            why = std::string("malformed XML (") + result.description() + " at offset " +
                  std::to_string(result.offset) + ")";
        else if (!doc.document_element())
            why = "XML holds no element";
    } else if (endsWith(relative, ".json")) {
        // Read as its reader will read it, within that reader's caps.
        try {
            const std::size_t cap = ContentPaths::textCapOf(relative);
            Dynamic value = parseJson(text, JsonLimits::forCap(cap));
            // textCapOf() gives this cap to charts, so the cap itself tells a chart from other
            // JSON. Its parsed value is kept, and a reader that calls takeCheckedChart() with the
            // same text need not parse it again.
            if (cap == ContentPaths::MAX_CHART_BYTES) {
                CheckedChart& kept = checkedChart();
                kept = {text.data(), text.size(), std::hash<std::string_view>()(text), std::move(value)};
            }
        } catch (const Error& e) {
            why = e.what();
        }
    }
    // An empty reason means accepted. Files other than .xml and .json have no check here and
    // always pass.
    if (why.empty()) return true;
    bool first = false;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // emplace reports whether the path was new to the set, so a text asked for again and again
        // is refused each time but logged once. The trace itself is written after the lock is
        // released.
        first = s.refusedTexts.emplace(relative).second;
    }
    if (first) TRACE("Mod text refused: " + printable(relative) + ": " + why + "; the shipped asset is used");
    return false;
}

std::vector<std::string> ModOverlay::files() {
    std::vector<std::string> out;
    if (!active()) return out;
    // Only the replace layer is listed: append and merge parts change a text and are not files
    // that stand for an asset by themselves.
    if (auto table = current())
        for (const auto& [path, file] : table->replace) out.push_back(path);
    return out;
}

std::vector<std::string> ModOverlay::paths() {
    if (!active()) return {};
    const auto out = pathsOf(current());
    return {out.begin(), out.end()};
}

bool ModOverlay::touches(std::string_view relative) {
    if (!active()) return false;
    auto table = current();
    if (!table) return false;
    std::optional<std::string> key;
    // The layers are tried in turn until one holds the path, sharing `key` so that an oddly
    // written query is normalised once for the three.
    return lookup(table->replace, relative, key) || lookup(table->merge, relative, key) ||
           lookup(table->append, relative, key);
}

}  // namespace platform
