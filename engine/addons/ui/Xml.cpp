#include "engine/addons/ui/Xml.h"

#include "platform/Error.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

Xml Xml::parse(const std::string& text, const std::string& source) {
    auto doc = std::make_shared<pugi::xml_document>();
    // Plain parse: no document type processing, so no entity of a DTD is ever expanded.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result)
        throw platform::Error(source + ": malformed XML (" + result.description() + " at offset " +
                              platform::formatInt(static_cast<int64_t>(result.offset)) + ")");
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return Xml(doc, n);
    throw platform::Error(source + ": XML holds no element");
}

void Xml::set(const std::string& attribute, const std::string& value) {
    pugi::xml_attribute a = node_.attribute(attribute.c_str());
    if (!a) a = node_.append_attribute(attribute.c_str());
    a.set_value(value.c_str());
}

std::vector<Xml> Xml::elements() const {
    std::vector<Xml> out;
    for (pugi::xml_node n = node_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) out.push_back(Xml(doc_, n));
    return out;
}

std::vector<Xml> Xml::elementsNamed(const std::string& name) const {
    std::vector<Xml> out;
    for (pugi::xml_node n = node_.child(name.c_str()); n; n = n.next_sibling(name.c_str()))
        out.push_back(Xml(doc_, n));
    return out;
}

Xml Xml::firstElement(const std::string& name) const {
    for (pugi::xml_node n = node_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && (name.empty() || name == n.name())) return Xml(doc_, n);
    return Xml();
}

}  // namespace flixel::addons::ui
