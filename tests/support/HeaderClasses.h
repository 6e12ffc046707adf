#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// The classes and structs declared at namespace scope in the headers under `root`, by their
// qualified C++ names (nested classes and anonymous namespaces aside), with the header declaring
// each (relative to `root`).
inline std::map<std::string, std::string> classesDeclaredIn(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const std::regex nsOpen(R"(^\s*namespace ([\w:]*)\s*\{)");
    const std::regex decl(R"(^(class|struct) (\w+)\b(?!.*;\s*$))");
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        // One entry per open brace: the namespace it opens ("" when anonymous), or none for any
        // other block.
        std::vector<std::optional<std::string>> blocks;
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            line = line.substr(0, line.find("//"));
            bool atNamespaceScope = true;
            for (const auto& b : blocks) atNamespaceScope = atNamespaceScope && b && !b->empty();
            if (atNamespaceScope && std::regex_search(line, m, decl)) {
                std::string name;
                for (const auto& b : blocks) name += *b + "::";
                found[name + m[2].str()] = fs::relative(entry.path(), root).string();
            }
            bool opensNamespace = std::regex_search(line, m, nsOpen);
            bool inString = false;
            for (char c : line) {
                if (c == '"') inString = !inString;
                if (inString) continue;
                if (c == '{') {
                    blocks.push_back(opensNamespace ? std::optional(m[1].str()) : std::nullopt);
                    opensNamespace = false;
                } else if (c == '}' && !blocks.empty()) {
                    blocks.pop_back();
                }
            }
        }
    }
    return found;
}

inline std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 ? out : name;
    std::free(out);
    return result;
}

}  // namespace testing_support
