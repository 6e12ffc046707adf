// U's documents: layout XML and JSON from the assets, XML files of the file system.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/system/FlxAssets.h"
#include "platform/Error.h"
#include "platform/assets/ContentPaths.h"

namespace flixel::addons::ui {

using system::FlxAssets;

// No slash is put between folder and name, so the folder must bring its own. The "raw:" prefix
// drops the folder: "raw:levels/one" with extension "xml" reads levels/one.xml. A missing or
// unreadable asset gives an empty Xml.
Xml U::xml(const std::string& id, const std::string& extension, bool, const std::string& folder) {
    std::string name = id;
    std::string dir = folder;
    if (name.starts_with("raw:") || name.starts_with("RAW:")) {
        name = name.substr(4);
        dir.clear();
    }
    const std::string path = dir + name + "." + extension;
    // The asset lookup refuses absolute paths and "..", so an id cannot leave the assets.
    if (!FlxAssets::exists(path)) return Xml();
    std::optional<std::string> text = FlxAssets::getText(path);
    if (!text) return Xml();
    return Xml::parse(*text, path, true);
}

// Folder "a" and id "b" read assets/xml/a/b.xml. A "raw:" id keeps its meaning only with an empty
// folder, because the prefix must stand first.
Xml U::getXML(const std::string& id, const std::string& folder) {
    return xml(folder.empty() ? id : folder + "/" + id, "xml", true, "assets/xml/");
}

// Takes a file system path, not an asset id. No file there gives an empty Xml, but a file that is
// there and cannot be read throws, so callers can tell the two apart.
Xml U::readXml(const std::string& path) {
    std::error_code ec;
    // Only a regular file counts (a folder or a device is no document).
    if (!std::filesystem::is_regular_file(path, ec)) return Xml();
    std::string error;
    std::optional<std::string> text =
        platform::ContentPaths::readFile(path, platform::ContentPaths::MAX_TEXT_BYTES, &error);
    if (!text) throw platform::Error(path + ": " + error);
    return Xml::parse(*text, path, true);
}

// Printing and parsing again builds a separate tree, so changes to the copy do not reach the
// original.
Xml U::copyXml(const Xml& data) {
    if (!data) return Xml();
    return Xml::parse(data.print(), "copy of <" + data.nodeName() + ">");
}

Xml U::unparentXML(Xml data) {
    // A top-level element leaves its document's top level as well.
    if (data) data.detach();
    return data;
}

void U::writeXml(const Xml& data, const std::string& path, bool addDataWrapper, bool addHeader) {
    std::string text;
    if (addHeader) text += "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    if (addDataWrapper) text += "<data>\n";
    text += data.print();
    if (addDataWrapper) text += "</data>";

    // Written beside the old file and renamed over it: a failed write leaves the old one alone.
    const std::filesystem::path target(path);
    // The temporary name lies in the same folder, so the rename stays within one file system. For
    // ui.xml it is ui.xml.tmp, and a leftover file of that name is overwritten.
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed by hand because buffered text may only be written now, and a failure then must
        // show in the stream's state before the rename.
        if (out) out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw platform::Error(path + ": could not write the XML file");
        }
    }
    // The failure comes back as a code instead of an exception, so the temporary file can be
    // removed before the error is thrown.
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw platform::Error(path + ": could not replace the XML file (" + ec.message() + ")");
    }
}

namespace {

// The printed element cut into its tags and the text runs between them.
std::vector<std::string> xmlPieces(const std::string& printed) {
    // An element a that holds an empty b and the text "hi" gives four pieces: the opening tag, b,
    // the text and the closing tag. Runs of mere white space are dropped, while other runs keep
    // theirs.
    std::vector<std::string> pieces;
    size_t i = 0;
    while (i < printed.size()) {
        if (printed[i] != '<') {
            size_t end = printed.find('<', i);
            if (end == std::string::npos) end = printed.size();
            std::string run = printed.substr(i, end - i);
            if (run.find_first_not_of(" \t\r\n") != std::string::npos) pieces.push_back(std::move(run));
            i = end;
            continue;
        }
        size_t end;
        // Comments and CDATA sections are tried before tags, since they may contain a ">" that
        // does not end them. One that is never closed takes the rest of the text.
        if (printed.compare(i, 4, "<!--") == 0) {
            end = printed.find("-->", i + 4);
            end = end == std::string::npos ? printed.size() : end + 3;
        } else if (printed.compare(i, 9, "<![CDATA[") == 0) {
            end = printed.find("]]>", i + 9);
            end = end == std::string::npos ? printed.size() : end + 3;
        } else {
            // A tag: up to the first ">" outside quoted attribute values.
            char quote = 0;
            end = i + 1;
            for (; end < printed.size(); ++end) {
                const char c = printed[end];
                if (quote) {
                    // Only the same mark that opened a value closes it, so an apostrophe inside
                    // double quotes changes nothing.
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            end = end < printed.size() ? end + 1 : printed.size();
        }
        pieces.push_back(printed.substr(i, end - i));
        i = end;
    }
    return pieces;
}

}  // namespace

// Puts each piece on a line of its own, one tab per level. Text gets its own line as well and so
// gains white space around it.
std::string U::formatXml(const Xml& data) {
    std::string out;
    int depth = 0;
    for (const std::string& piece : xmlPieces(data.print())) {
        out.append(static_cast<size_t>(std::max(depth, 0)), '\t');
        const size_t n = piece.size();
        if (n > 1 && piece[0] == '<' && piece[1] == '/') {
            // The tabs were added for the depth of the content. Taking one back lines the closing
            // tag up with its opening tag.
            if (!out.empty()) out.pop_back();
            --depth;
        } else if (piece[0] == '<' && n > 1 && piece[n - 1] == '>' && piece[n - 2] != '/' &&
                   piece[n - 2] != '-' && piece[1] != '?' && piece[1] != '!') {
            // Only an opening tag leads one level deeper. Self-closing tags, declarations and
            // comments have no closing tag that would lead back.
            ++depth;
        }
        out += piece;
        out += '\n';
    }
    return out;
}

// The folder must end in its own slash. A missing or empty asset gives a null value, while
// malformed JSON throws with the path put before the parser's message.
platform::Dynamic U::json(const std::string& id, const std::string& extension, const std::string& folder) {
    const std::string path = folder + id + "." + extension;
    if (!FlxAssets::exists(path)) return platform::Dynamic();
    std::optional<std::string> text = FlxAssets::getText(path);
    if (!text || text->empty()) return platform::Dynamic();
    try {
        return platform::Dynamic::parseJson(*text);
    } catch (const platform::Error& e) {
        throw platform::Error(path + ": " + e.what());
    }
}

}  // namespace flixel::addons::ui
