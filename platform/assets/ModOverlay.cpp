#include "platform/assets/ModOverlay.h"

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
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"

namespace platform {

namespace fs = std::filesystem;

std::atomic<bool> ModOverlay::active_{false};

namespace {

using FileMap = std::map<std::string, fs::path, std::less<>>;

// What one mount found: content path to mod file, for each of the three ways a mod changes content.
struct Table {
    fs::path folder;
    FileMap replace, append, merge;

    bool operator==(const Table&) const = default;
    bool empty() const { return replace.empty() && append.empty() && merge.empty(); }
};

struct State {
    std::mutex mutex;
    std::shared_ptr<const Table> table;
    bool mountedBefore = false;
};

State& state() {
    static State s;
    return s;
}

std::shared_ptr<const Table> current() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.table;
}

// True when `p` lies below `base`; both canonical.
bool inside(const fs::path& p, const fs::path& base) {
    const fs::path rel = p.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// The key a query names, or nothing when it could leave a folder. Most queries are already in
// the form the table keeps; only odd ones ("a//b", "./a") are normalised.
std::optional<std::string> keyOf(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path rel(relative);
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel.lexically_normal().generic_string();
}

const fs::path* lookup(const FileMap& map, std::string_view relative, std::optional<std::string>& key) {
    if (auto it = map.find(relative); it != map.end()) return &it->second;
    if (!key) key = keyOf(relative);
    if (!key || *key == relative) return nullptr;
    auto it = map.find(*key);
    return it == map.end() ? nullptr : &it->second;
}

std::size_t capFor(bool textPart, const std::string& relative) {
    if (textPart) return ContentPaths::MAX_TEXT_BYTES;
    switch (AssetManifest::typeOf(relative)) {
        case AssetType::TEXT:
            return ContentPaths::MAX_TEXT_BYTES;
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
    std::error_code ec;
    if (!entry.is_symlink(ec)) return "not a regular file";
    const fs::path target = fs::canonical(entry.path(), ec);
    if (ec) return "a link that leads nowhere";
    if (!inside(target, base)) return "a link leaving the mod folder";
    if (fs::is_directory(target, ec)) return "a link to a folder (links to folders are not followed)";
    return "a link to something that is not a regular file";
}

class Scanner {
public:
    Scanner(Table& table, std::vector<std::string>& notes) : table_(table), notes_(notes) {}

    void run() {
        shippedRoot_ = ContentPaths::root();
        std::error_code ec;
        std::size_t count = 0;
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
                if (!isLink && entry.is_directory(e)) it.disable_recursion_pending();
                continue;
            }
            const auto [layer, contentPath] = split(rel);
            if (!isLink && entry.is_directory(e)) {
                if (it.depth() + 1 >= ModOverlay::MAX_DEPTH) {
                    refuse(rel, "folders nested too deeply, not read");
                    it.disable_recursion_pending();
                } else if (!contentPath.empty() && shipsFile(contentPath)) {
                    refuse(rel, "a folder, not a file");
                }
                continue;
            }
            if (++count > ModOverlay::MAX_FILES) {
                notes_.push_back("Mod folder " + table_.folder.string() + " holds more than " +
                                 std::to_string(ModOverlay::MAX_FILES) + " files; the rest is not read");
                return;
            }
            take(entry, rel, layer, contentPath);
        }
    }

private:
    // "_append/a/b.txt" is "a/b.txt" of the append layer; anything else is its own content path.
    std::pair<FileMap*, std::string> split(const std::string& rel) {
        const auto slash = rel.find('/');
        if (slash != std::string::npos) {
            const std::string_view top = std::string_view(rel).substr(0, slash);
            if (top == ModOverlay::APPEND_FOLDER) return {&table_.append, rel.substr(slash + 1)};
            if (top == ModOverlay::MERGE_FOLDER) return {&table_.merge, rel.substr(slash + 1)};
        } else if (rel == ModOverlay::APPEND_FOLDER || rel == ModOverlay::MERGE_FOLDER) {
            return {&table_.append, ""};
        }
        return {&table_.replace, rel};
    }

    bool shipsFile(const std::string& contentPath) const {
        return !shippedRoot_.empty() && ContentPaths::resolveUnder(shippedRoot_, contentPath).has_value();
    }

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
        std::error_code ec;
        const auto size = fs::file_size(*file, ec);
        const std::size_t cap = capFor(layer != &table_.replace, contentPath);
        if (ec || size > cap) {
            refuse(rel, ec ? "cannot be measured" : "larger than " + std::to_string(cap) + " bytes");
            return;
        }
        layer->emplace(contentPath, *file);
    }

    void refuse(const std::string& rel, const std::string& why) {
        notes_.push_back("Mod file refused: " + (table_.folder / rel).string() + ": " + why +
                         "; the shipped asset is used");
    }

    Table& table_;
    std::vector<std::string>& notes_;
    fs::path shippedRoot_;
};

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

std::string mergeLines(const std::string& base, const std::string& part) {
    bool baseBreak = false, partBreak = false;
    auto lines = splitLines(base, baseBreak);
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
    if (baseBreak || partBreak) out += '\n';
    return out;
}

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

std::optional<std::string> mergeJson(const std::string& base, const std::string& part, std::string& why) {
    try {
        const Dynamic into = Dynamic::parseJson(base);
        const Dynamic from = Dynamic::parseJson(part);
        if (!into.isRecord() || !from.isRecord()) {
            why = "both texts must be JSON objects";
            return std::nullopt;
        }
        mergeJsonValue(into, from);
        return into.toJson();
    } catch (const Error& e) {
        why = e.what();
        return std::nullopt;
    }
}

// Elements are told apart by "id", else by "name"; an element with neither always adds.
pugi::xml_attribute keyAttribute(const pugi::xml_node& node) {
    if (auto id = node.attribute("id")) return id;
    return node.attribute("name");
}

std::string matchKey(const pugi::xml_node& node, const pugi::xml_attribute& key) {
    std::string out = node.name();
    out += '\0';
    out += key.name();
    out += '\0';
    out += key.value();
    return out;
}

constexpr int kMaxXmlDepth = 512;

bool mergeXmlNode(pugi::xml_node into, const pugi::xml_node& from, int depth) {
    if (depth > kMaxXmlDepth) return false;
    for (const auto& attr : from.attributes()) {
        auto old = into.attribute(attr.name());
        if (!old) old = into.append_attribute(attr.name());
        old.set_value(attr.value());
    }
    // The first element of each key among the children present before this merge.
    std::unordered_map<std::string, pugi::xml_node> byKey;
    for (auto child : into.children())
        if (child.type() == pugi::node_element)
            if (const auto key = keyAttribute(child)) byKey.emplace(matchKey(child, key), child);
    for (const auto& child : from.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            into.text().set(child.value());
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        pugi::xml_node match;
        if (const auto key = keyAttribute(child))
            if (auto it = byKey.find(matchKey(child, key)); it != byKey.end()) match = it->second;
        if (!match) {
            into.append_copy(child);
        } else if (!mergeXmlNode(match, child, depth + 1)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> mergeXml(const std::string& base, const std::string& part, std::string& why) {
    pugi::xml_document into, from;
    const unsigned options = pugi::parse_default | pugi::parse_declaration;
    const auto a = into.load_buffer(base.data(), base.size(), options);
    const auto b = from.load_buffer(part.data(), part.size(), pugi::parse_default);
    if (!a || !b) {
        why = std::string(a ? "the merge part" : "the text") + " is not XML: " + (a ? b : a).description();
        return std::nullopt;
    }
    auto root = into.document_element();
    const auto other = from.document_element();
    if (!root || !other || std::string_view(root.name()) != other.name()) {
        why = "the root elements differ";
        return std::nullopt;
    }
    if (!mergeXmlNode(root, other, 0)) {
        why = "elements nested too deeply";
        return std::nullopt;
    }
    std::ostringstream out;
    into.save(out, "\t", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

std::set<std::string> pathsOf(const std::shared_ptr<const Table>& table) {
    std::set<std::string> out;
    if (table)
        for (const FileMap* layer : {&table->replace, &table->append, &table->merge})
            for (const auto& [path, file] : *layer) out.insert(path);
    return out;
}

// The libraries list what the mod adds, and nothing cached from the files it changed stays.
void servedChanged(const std::set<std::string>& before, const std::set<std::string>& after) {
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
    if (endsWith(relative, ".json"))
        out = mergeJson(base, part, why);
    else if (endsWith(relative, ".xml"))
        out = mergeXml(base, part, why);
    else
        out = mergeLines(base, part);
    if (!out && error) *error = why;
    return out;
}

bool ModOverlay::mount(const fs::path& folder) {
    std::vector<std::string> notes;
    std::shared_ptr<Table> table;
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(base, ec)) {
        notes.push_back("Mod overlay: no mod folder at " + folder.string());
    } else {
        table = std::make_shared<Table>();
        table->folder = base;
        Scanner(*table, notes).run();
        if (table->empty()) {
            notes.push_back("Mod overlay: " + base.string() + " changes no asset");
            table.reset();
        } else {
            notes.push_back("Mod overlay: " + base.string() + ": " + std::to_string(table->replace.size()) +
                            " files replace or add assets, " + std::to_string(table->append.size()) +
                            " append, " + std::to_string(table->merge.size()) + " merge");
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
        old = std::exchange(s.table, std::move(table));
        active_.store(s.table != nullptr, std::memory_order_release);
    }
    // A folder read again with the same result stays quiet.
    if (changed || first)
        for (const auto& line : notes) TRACE(line);
    if (changed) servedChanged(pathsOf(old), pathsOf(current()));
    return changed;
}

bool ModOverlay::unmount() {
    std::shared_ptr<const Table> old;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.table, nullptr);
        s.mountedBefore = false;
        active_.store(false, std::memory_order_release);
    }
    if (old) servedChanged(pathsOf(old), {});
    return old != nullptr;
}

std::optional<fs::path> ModOverlay::folder() {
    if (!active()) return std::nullopt;
    auto table = current();
    return table ? std::optional<fs::path>(table->folder) : std::nullopt;
}

std::optional<fs::path> ModOverlay::replacement(std::string_view relative) {
    if (!active()) return std::nullopt;
    auto table = current();
    if (!table) return std::nullopt;
    std::optional<std::string> key;
    const fs::path* file = lookup(table->replace, relative, key);
    return file ? std::optional<fs::path>(*file) : std::nullopt;
}

void ModOverlay::applyTextParts(std::string_view relative, std::string& text) {
    if (!active()) return;
    auto table = current();
    if (!table) return;
    std::optional<std::string> key;
    if (const fs::path* file = lookup(table->merge, relative, key)) {
        std::string error;
        auto part = ContentPaths::readFile(*file, ContentPaths::MAX_TEXT_BYTES, &error);
        auto merged = part ? mergeText(relative, text, *part, &error) : std::nullopt;
        if (merged)
            text = std::move(*merged);
        else
            TRACE("Mod merge of " + std::string(relative) + " not applied: " + error);
    }
    if (const fs::path* file = lookup(table->append, relative, key)) {
        std::string error;
        if (auto part = ContentPaths::readFile(*file, ContentPaths::MAX_TEXT_BYTES, &error)) {
            // Added as lines of their own, even after a text without a final line break.
            if (!text.empty() && text.back() != '\n') text += '\n';
            text += *part;
        } else {
            TRACE("Mod append of " + std::string(relative) + " not applied: " + error);
        }
    }
}

std::vector<std::string> ModOverlay::files() {
    std::vector<std::string> out;
    if (!active()) return out;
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
    return lookup(table->replace, relative, key) || lookup(table->merge, relative, key) ||
           lookup(table->append, relative, key);
}

}  // namespace platform
