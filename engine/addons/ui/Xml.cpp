/*
 * Wraps pugixml nodes in handles that share ownership of their document. Parsing, creating and
 * copying each start a new document, while navigation gives further handles into the same one.
 * Edits act on the shared tree, so every handle to an element sees them. Removal goes through
 * detach, which moves nodes instead of freeing them.
 */
#include "engine/addons/ui/Xml.h"

#include <sstream>

#include "platform/Error.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

Xml Xml::parse(const std::string& text, const std::string& source, bool allowEmpty) {
    // Allocated on the heap because the returned handle shares it; a local document would take its
    // nodes with it on return.
    auto doc = std::make_shared<pugi::xml_document>();
    // Plain parse: no document type processing, so no entity of a DTD is ever expanded.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default);
    // Handled apart from the other failures, since a text without an element is acceptable to
    // callers that pass allowEmpty.
    if (!result && result.status == pugi::status_no_document_element) {
        if (allowEmpty) return Xml();
        throw platform::Error(source + ": XML holds no element");
    }
    if (!result)
        throw platform::Error(source + ": malformed XML (" + result.description() + " at offset " +
                              platform::formatInt(static_cast<int64_t>(result.offset)) + ")");
    // Gives the first element at the top level and passes over any other kind of node.
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return Xml(doc, n);
    if (allowEmpty) return Xml();
    throw platform::Error(source + ": XML holds no element");
}

Xml Xml::create(const std::string& name) {
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node n = doc->append_child(name.c_str());
    return Xml(doc, n);
}

void Xml::set(const std::string& attribute, const std::string& value) {
    pugi::xml_attribute a = node_.attribute(attribute.c_str());
    // An existing attribute is overwritten in place and keeps its position; a new one goes to the
    // end.
    if (!a) a = node_.append_attribute(attribute.c_str());
    a.set_value(value.c_str());
}

void Xml::remove(const std::string& attribute) {
    node_.remove_attribute(attribute.c_str());
}

std::vector<std::pair<std::string, std::string>> Xml::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute())
        out.emplace_back(a.name(), a.value());
    return out;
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
    // An empty name matches any element.
    for (pugi::xml_node n = node_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && (name.empty() || name == n.name())) return Xml(doc_, n);
    return Xml();
}

Xml Xml::parent() const {
    pugi::xml_node p = node_.parent();
    // The parent of a top-level element is the document node, which is not an element, so the
    // answer is null.
    if (!p || p.type() != pugi::node_element) return Xml();
    return Xml(doc_, p);
}

// pugixml frees a removed node, which would leave other handles dangling; the element is moved to
// the end of the document's top level instead, and only elements are ever read from there.
void Xml::detach() {
    // Nothing to do for a null handle or for a node that already stands last at the top level.
    if (!node_ || (node_.parent() == *doc_ && node_ == doc_->last_child())) return;
    doc_->append_move(node_);
}

Xml Xml::insertChild(const Xml& child, size_t index) {
    if (!node_ || !child) return Xml();
    pugi::xml_node before;
    size_t i = 0;
    for (pugi::xml_node n = node_.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        // Only elements advance the count. With the children text, a, text, b, index 1 selects b.
        // Past the last element the loop ends with before null, which means append.
        if (i++ == index) {
            before = n;
            break;
        }
    }
    // The index was counted with the child still in its old place: moving a to index 2 in a, b, c
    // puts it before c and gives b, a, c.
    if (child.doc_ == doc_) {
        // Moving an element into itself or its own descendant would cut the tree.
        for (pugi::xml_node a = node_; a; a = a.parent())
            if (a == child.node_) return Xml();
        pugi::xml_node moved =
            before ? node_.insert_move_before(child.node_, before) : node_.append_move(child.node_);
        return Xml(doc_, moved);
    }
    // The original stays in its own document, and the returned handle refers to the copy.
    pugi::xml_node copied =
        before ? node_.insert_copy_before(child.node_, before) : node_.append_copy(child.node_);
    return Xml(doc_, copied);
}

bool Xml::removeChild(const Xml& child) {
    // Only a direct child is accepted; a grandchild gives false.
    if (!child || child.doc_ != doc_ || child.node_.parent() != node_ || !node_) return false;
    // detach is not const, so it is called on a copy of the handle, which refers to the same node.
    Xml(child).detach();
    return true;
}

std::string Xml::print() const {
    if (!node_) return "";
    std::ostringstream out;
    node_.print(out, "", pugi::format_raw);
    return out.str();
}

Xml Xml::copy() const {
    if (!node_) return Xml();
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node n = doc->append_copy(node_);
    return Xml(doc, n);
}

}  // namespace flixel::addons::ui
