#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace flixel::addons::ui {

// An element of a parsed layout document, or null. Copies refer to the same document, which lives
// as long as any of its elements does.
class Xml {
public:
    Xml() = default;

    // Raises platform::Error naming the source when the text is malformed or holds no element.
    static Xml parse(const std::string& text, const std::string& source);

    explicit operator bool() const { return static_cast<bool>(node_); }
    bool operator==(const Xml& other) const { return node_ == other.node_; }

    std::string nodeName() const { return node_.name(); }
    bool has(const std::string& attribute) const {
        return static_cast<bool>(node_.attribute(attribute.c_str()));
    }
    // Empty when absent.
    std::string get(const std::string& attribute) const { return node_.attribute(attribute.c_str()).value(); }
    void set(const std::string& attribute, const std::string& value);

    std::vector<Xml> elements() const;
    std::vector<Xml> elementsNamed(const std::string& name) const;
    Xml firstElement(const std::string& name = "") const;
    bool hasElement(const std::string& name) const { return static_cast<bool>(firstElement(name)); }

private:
    Xml(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node) : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<pugi::xml_document> doc_;
    pugi::xml_node node_;
};

}  // namespace flixel::addons::ui
