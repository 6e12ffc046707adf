#pragma once

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace flixel::addons::ui {

// An element of a parsed layout document, or null. Copies refer to the same element, and the
// document lives as long as any of its elements does. An element taken out of its parent stays
// valid (it is kept by its document, outside every other element), so no handle ever dangles.
class Xml {
public:
    Xml() = default;

    // Raises platform::Error naming the source when the text is malformed, or (unless
    // allowEmpty) when it holds no element; with allowEmpty such a text gives null.
    static Xml parse(const std::string& text, const std::string& source, bool allowEmpty = false);
    // A new element of its own document.
    static Xml create(const std::string& name);

    explicit operator bool() const { return static_cast<bool>(node_); }
    bool operator==(const Xml& other) const { return node_ == other.node_; }

    std::string nodeName() const { return node_.name(); }
    void setNodeName(const std::string& name) { node_.set_name(name.c_str()); }
    bool has(const std::string& attribute) const {
        return static_cast<bool>(node_.attribute(attribute.c_str()));
    }
    // Empty when absent.
    std::string get(const std::string& attribute) const { return node_.attribute(attribute.c_str()).value(); }
    void set(const std::string& attribute, const std::string& value);
    void remove(const std::string& attribute);
    // Name and value of every attribute, in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    std::vector<Xml> elements() const;
    std::vector<Xml> elementsNamed(const std::string& name) const;
    Xml firstElement(const std::string& name = "") const;
    bool hasElement(const std::string& name) const { return static_cast<bool>(firstElement(name)); }
    // Any child at all: elements, text, comments.
    bool hasChildNodes() const { return static_cast<bool>(node_.first_child()); }

    // The enclosing element; null for a top-level or detached element.
    Xml parent() const;
    // Takes the element out of its parent (or out of its document's top level).
    void detach();
    // Puts child among this element's children before the element child at `index` (at the end
    // when index is past the last). A child of the same document moves there; one of another
    // document is copied. Gives the inserted element.
    Xml insertChild(const Xml& child, size_t index);
    Xml addChild(const Xml& child) { return insertChild(child, static_cast<size_t>(-1)); }
    // False when child is not a child element of this one.
    bool removeChild(const Xml& child);

    // The element with its attributes and children as one text without added white space.
    std::string print() const;
    // A deep copy in a document of its own, without parent.
    Xml copy() const;

private:
    Xml(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node) : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<pugi::xml_document> doc_;
    pugi::xml_node node_;
};

}  // namespace flixel::addons::ui
