#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "qvg/SourceRoot.h"
#include "support/HeaderClasses.h"
#include "support/HeaderMembers.h"

namespace testing_support {

// The one list of public members of registered classes that are not reachable by name, each line
// with its reason (tests/support/NotByName.txt).
struct NotByNameEntry {
    std::string cls;
    std::vector<std::string> members;
    std::string reason;
    int line = 0;
};

inline std::filesystem::path notByNamePath() {
    return std::filesystem::path(QVG_SOURCE_ROOT) / "tests" / "support" / "NotByName.txt";
}

// Lines "Class: member member ... | reason"; "#" starts a comment line.
inline std::vector<NotByNameEntry> readNotByName(std::string& problems) {
    std::ifstream in(notByNamePath());
    std::vector<NotByNameEntry> out;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const auto t = header_members::trim(line);
        if (t.empty() || t[0] == '#') continue;
        const size_t bar = t.find(" | ");
        const size_t colon = t.find(": ");
        NotByNameEntry e;
        e.line = n;
        if (bar == std::string::npos || colon == std::string::npos || colon > bar ||
            header_members::trim(t.substr(bar + 3)).empty()) {
            problems += "\n  line " + std::to_string(n) + ": not \"Class: member ... | reason\"";
            continue;
        }
        e.cls = t.substr(0, colon);
        std::istringstream members(t.substr(colon + 2, bar - colon - 2));
        for (std::string m; members >> m;) e.members.push_back(m);
        e.reason = header_members::trim(t.substr(bar + 3));
        out.push_back(std::move(e));
    }
    return out;
}

// Every name reachable on a registered class: its own and its bases' fields, properties and
// operations, statics included; "new" when it has a constructor.
inline std::set<std::string> reachableNames(const flixel::reflect::ClassInfo* cls) {
    std::set<std::string> names;
    for (const auto* c = cls; c; c = c->base()) {
        for (const auto& p : c->properties()) names.insert(p.name);
        for (const auto& p : c->statics()) names.insert(p.name);
        for (const auto& m : c->methods()) names.insert(m.name);
        for (const auto& m : c->staticMethods()) names.insert(m.name);
        if (c->creatable()) names.insert("new");
    }
    return names;
}

// A C++ member is reachable when its name is, or (an accessor "get_x", "set_x") when the
// property it reads or writes is, or (a keyword's spelling "int_") when the word is.
inline bool reachable(const std::set<std::string>& names, const std::string& member) {
    if (names.count(member)) return true;
    // A C++ keyword carries a trailing "_" (int_, union_); by name it is the word itself.
    if (member.size() > 1 && member.back() == '_' && names.count(member.substr(0, member.size() - 1)))
        return true;
    if (member.rfind("get_", 0) == 0 || member.rfind("set_", 0) == 0)
        return names.count(member.substr(4)) > 0;
    return false;
}

// Private and protected members that are reachable by name all the same, by C++ class: the check
// reads them as it reads the public ones.
inline const std::map<std::string, std::vector<std::string>>& hiddenByName() {
    static const std::map<std::string, std::vector<std::string>> members = {
        {"flixel::system::FlxSound", {"_sound", "_channel", "_transform"}},
    };
    return members;
}

// A file the compiler named (a class's declaredAt()), relative to the tree: the compiler is given
// absolute paths or paths relative to the build folder ("../../engine/core/CoreProperties.cpp").
inline std::string treeRelative(const std::string& file) {
    if (file.empty()) return "(not declared)";
    const auto root = std::filesystem::path(QVG_SOURCE_ROOT).lexically_normal();
    const auto path = std::filesystem::path(file).lexically_normal();
    if (path.is_absolute()) {
        const auto inside = path.lexically_relative(root);
        return inside.empty() || *inside.begin() == ".." ? path.generic_string() : inside.generic_string();
    }
    // The longest tail of the path that names a file of the tree.
    std::vector<std::filesystem::path> parts(path.begin(), path.end());
    for (size_t i = 0; i < parts.size(); ++i) {
        std::filesystem::path tail;
        for (size_t j = i; j < parts.size(); ++j) tail /= parts[j];
        if (parts[i] != ".." && std::filesystem::exists(root / tail)) return tail.generic_string();
    }
    return path.generic_string();
}

// Where a registered class was declared by name, relative to the tree.
inline std::string declaredIn(const flixel::reflect::ClassInfo& cls) {
    return treeRelative(cls.declaredAt().file_name());
}

// Compares the public members in the headers under `root` with the entries of the registered
// classes declared there. Returns what fails: members neither reachable nor listed, and list lines
// that no longer hold (a member gone or reachable now).
inline std::string byNameGaps(const std::filesystem::path& root, size_t* classesChecked = nullptr,
                              size_t* membersListed = nullptr) {
    const auto headers = publicMembersIn(root);
    std::string problems;
    const auto list = readNotByName(problems);
    std::map<std::string, std::set<std::string>> listed;
    for (const auto& e : list)
        for (const auto& m : e.members) listed[e.cls].insert(m);

    std::map<std::string, const flixel::reflect::ClassInfo*> registered;
    for (const auto* cls : flixel::reflect::Registry::classes()) {
        std::string name = demangle(cls->_type.name());
        name = name.substr(0, name.find('<'));
        // Several instantiations of one template: the first found stands for the others.
        registered.emplace(name, cls);
    }
    size_t checked = 0;
    for (const auto& [name, header] : headers) {
        auto it = registered.find(name);
        if (it == registered.end()) continue;
        ++checked;
        const auto names = reachableNames(it->second);
        const auto& exempt = listed[name];
        std::string missing;
        for (const auto& m : header.members)
            if (!reachable(names, m) && !exempt.count(m)) missing += " " + m;
        if (!missing.empty())
            problems += "\n  " + name + " (" + header.header + ", " + it->second->name() + ", declared in " +
                        declaredIn(*it->second) + "):" + missing;
    }
    size_t count = 0;
    for (const auto& e : list) {
        auto h = headers.find(e.cls);
        if (h == headers.end()) continue;  // another tree's class (the other test checks it)
        auto r = registered.find(e.cls);
        for (const auto& m : e.members) {
            ++count;
            if (!h->second.members.count(m)) {
                problems += "\n  line " + std::to_string(e.line) + ": " + e.cls + "::" + m +
                            " is not a public member";
            } else if (r != registered.end() && reachable(reachableNames(r->second), m)) {
                problems += "\n  line " + std::to_string(e.line) + ": " + e.cls + "::" + m +
                            " is reachable by name now (declared in " + declaredIn(*r->second) +
                            "): take it off the list";
            }
        }
    }
    for (const auto& [cls, members] : hiddenByName()) {
        auto h = headers.find(cls);
        if (h == headers.end()) continue;  // another tree's class
        auto r = registered.find(cls);
        for (const auto& m : members) {
            if (!h->second.hidden.count(m))
                problems += "\n  " + cls + "::" + m + " is not a private or protected member";
            else if (r == registered.end())
                problems += "\n  " + cls + "::" + m + " is not reachable by name (the class is not declared)";
            else if (!reachable(reachableNames(r->second), m))
                problems += "\n  " + cls + "::" + m + " is not reachable by name (declared in " +
                            declaredIn(*r->second) + ")";
        }
    }
    if (classesChecked) *classesChecked = checked;
    if (membersListed) *membersListed = count;
    return problems;
}

}  // namespace testing_support
