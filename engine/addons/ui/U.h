#pragma once

#include <string>

#include "engine/addons/ui/Xml.h"

namespace flixel::addons::ui {

// The UI library's helpers for layout documents.
class U {
public:
    U() = delete;

    // The layout document folder + id + "." + extension read as a text asset and parsed. An id
    // starting "raw:" or "RAW:" loses the prefix and uses no folder. Null when no such asset
    // exists; a malformed document raises platform::Error naming the file.
    static Xml getXML(const std::string& id, const std::string& extension = "xml",
                      const std::string& folder = "assets/xml/");

    // The "name" attribute lower-cased, else the "id" attribute lower-cased, else empty.
    static std::string xml_name(const Xml& element);
};

}  // namespace flixel::addons::ui
