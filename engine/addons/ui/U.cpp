#include "engine/addons/ui/U.h"

#include <algorithm>
#include <cctype>

#include "engine/system/FlxAssets.h"

namespace flixel::addons::ui {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

Xml U::getXML(const std::string& id, const std::string& extension, const std::string& folder) {
    std::string name = id;
    std::string dir = folder;
    if (name.starts_with("raw:") || name.starts_with("RAW:")) {
        name = name.substr(4);
        dir.clear();
    }
    const std::string path = dir + name + "." + extension;
    // The asset lookup refuses absolute paths and "..", so an id cannot leave the assets.
    std::optional<std::string> text = system::FlxAssets::getText(path);
    if (!text) return Xml();
    return Xml::parse(*text, path);
}

std::string U::xml_name(const Xml& element) {
    if (!element) return "";
    std::string name = lower(element.get("name"));
    if (name.empty()) name = lower(element.get("id"));
    return name;
}

}  // namespace flixel::addons::ui
