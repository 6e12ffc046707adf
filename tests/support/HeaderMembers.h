#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// The public members of the classes declared at namespace scope in the headers under `root`: a
// light reading of the declarations, not a compiler. Fields, statics and operations count by
// name; constructors, destructors, operators, friends, type names and nested classes do not.
struct HeaderClass {
    std::string header;
    std::set<std::string> members;
    std::set<std::string> hidden;  // the private and protected ones, read the same way
};

namespace header_members {

// The text without comments, and with string and character literals emptied.
inline std::string stripped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 1;
            out += ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            out += q;
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == '\\') ++i;
            out += q;
        } else if (s[i] == '#') {
            // Preprocessor lines carry no declarations the registry sees.
            while (i < s.size() && s[i] != '\n') {
                if (s[i] == '\\') ++i;
                ++i;
            }
            out += '\n';
        } else {
            out += s[i];
        }
    }
    return out;
}

inline bool isIdent(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifiers of a piece of text, in order.
inline std::vector<std::string> identifiers(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        if (isIdent(s[i]) && !std::isdigit(static_cast<unsigned char>(s[i]))) {
            size_t j = i;
            while (j < s.size() && isIdent(s[j])) ++j;
            out.push_back(s.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

inline std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

inline bool startsWithWord(const std::string& s, const char* word) {
    const size_t n = std::char_traits<char>::length(word);
    return s.compare(0, n, word) == 0 && (s.size() == n || !isIdent(s[n]));
}

// Drops a leading "template <...>".
inline std::string withoutTemplateHead(std::string s) {
    while (startsWithWord(s, "template")) {
        size_t i = s.find('<');
        if (i == std::string::npos) return s;
        int depth = 0;
        for (; i < s.size(); ++i) {
            if (s[i] == '<') ++depth;
            if (s[i] == '>' && --depth == 0) break;
        }
        s = trim(s.substr(i + 1));
    }
    return s;
}

// The member names one declaration inside a class body declares.
inline void membersOf(const std::string& className, std::string decl, std::set<std::string>& out) {
    decl = withoutTemplateHead(trim(decl));
    if (decl.empty()) return;
    // Operators are C++ syntax, not members by name ("operator<=>" would read as a field).
    for (const auto& id : identifiers(decl))
        if (id == "operator") return;
    for (const char* skip :
         {"using", "typedef", "friend", "static_assert", "enum", "class", "struct", "union"})
        if (startsWithWord(decl, skip)) return;
    // The first top-level "(" or "=" or "{" tells an operation from a field.
    int angle = 0;
    size_t paren = std::string::npos, assign = std::string::npos, brace = std::string::npos;
    for (size_t i = 0; i < decl.size(); ++i) {
        const char c = decl[i];
        if (c == '<') ++angle;
        if (c == '>' && angle > 0) --angle;
        if (angle > 0) continue;
        if (c == '(' && paren == std::string::npos && assign == std::string::npos &&
            brace == std::string::npos)
            paren = i;
        if (c == '=' && assign == std::string::npos && paren == std::string::npos) assign = i;
        if (c == '{' && brace == std::string::npos && paren == std::string::npos) brace = i;
    }
    // A function pointer field, "R (*name)(A...)": its name is inside the first parentheses.
    if (paren != std::string::npos) {
        const size_t star = decl.find_first_not_of(" \t\r\n", paren + 1);
        if (star != std::string::npos && decl[star] == '*') {
            const auto ids = identifiers(decl.substr(star + 1, decl.find(')', star) - star - 1));
            if (!ids.empty()) out.insert(ids.front());
            return;
        }
    }
    if (paren != std::string::npos) {
        const auto ids = identifiers(decl.substr(0, paren));
        if (ids.empty()) return;
        const std::string& name = ids.back();
        if (name == className || decl.find('~') < paren || name.rfind("operator", 0) == 0) return;
        for (const auto& id : ids)
            if (id == "operator") return;
        out.insert(name);
        return;
    }
    // Fields: the name of each declarator, before its initialiser.
    const std::string& head = decl;
    int depth = 0;
    std::string part;
    std::vector<std::string> parts;
    for (char c : head) {
        if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
        if (c == '>' || c == ')' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    for (std::string p : parts) {
        p = p.substr(0, std::min({p.find('='), p.find('{'), p.find('[')}));
        for (size_t k = 0; k < p.size(); ++k) {  // a bit-field's width (a lone ':', not "::")
            if (p[k] != ':') continue;
            if (k + 1 < p.size() && p[k + 1] == ':') {
                ++k;
                continue;
            }
            p = p.substr(0, k);
            break;
        }
        const auto ids = identifiers(p);
        if (!ids.empty() && ids.size() >= (parts.size() > 1 ? 1u : 2u)) out.insert(ids.back());
    }
}

// Whether the text before a block heads an operation: a "(" at the top level before any "=" or
// "{" there ("void f(int a = 1) {", "R operator=(...) {"), where an initialiser has its "=" or
// brace first ("f = [](int) {", "g{[] {...}}"). Template arguments do not count ("function<void()>").
inline bool isOperationHead(const std::string& t) {
    for (const auto& id : identifiers(t))
        if (id == "operator") return true;
    int depth = 0, angle = 0;
    for (char c : t) {
        if (depth == 0 && c == '<') ++angle;
        if (depth == 0 && c == '>' && angle > 0) --angle;
        if (angle > 0) continue;
        if (depth == 0 && c == '(') return true;
        if (depth == 0 && (c == '=' || c == '{')) return false;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
    }
    return false;
}

// Whether an operation's head has a constructor's initialiser list (a lone ":" after its
// parameters), whose brace initialisers come before the body.
inline bool hasInitialisers(const std::string& t) {
    int depth = 0;
    bool params = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0 && c == ')') params = true;
        }
        if (params && depth == 0 && c == ':') {
            if (i + 1 < t.size() && t[i + 1] == ':') {
                ++i;
                continue;
            }
            return true;
        }
    }
    return false;
}

// Walks a class body (between its braces) for the public declarations.
inline void readBody(const std::string& className, const std::string& body, bool isStruct,
                     std::set<std::string>& out, std::set<std::string>& hidden) {
    bool isPublic = isStruct;
    std::string decl;
    int depth = 0;
    size_t i = 0;
    auto flush = [&] {
        membersOf(className, decl, isPublic ? out : hidden);
        decl.clear();
    };
    while (i < body.size()) {
        const char c = body[i];
        if (depth == 0) {
            // Access specifiers.
            const std::string t = trim(decl);
            if (c == ':' && body.compare(i, 2, "::") != 0 && (i == 0 || body[i - 1] != ':') &&
                (t == "public" || t == "private" || t == "protected")) {
                isPublic = t == "public";
                decl.clear();
                ++i;
                continue;
            }
            if (c == ';') {
                flush();
                ++i;
                continue;
            }
        }
        if (c == '{' || c == '(' || c == '[') ++depth;
        if (c == '}' || c == ')' || c == ']') --depth;
        decl += c;
        ++i;
        if (c == '}' && depth == 0) {
            // A block closing at the top: an inline operation's body ends its declaration; a
            // brace initialiser or a nested type's body goes on to its ";".
            // A constructor's body is the block after its initialisers ("a(1), b{2} {}").
            const std::string t = withoutTemplateHead(trim(decl));
            const bool nestedType = startsWithWord(t, "enum") || startsWithWord(t, "class") ||
                                    startsWithWord(t, "struct") || startsWithWord(t, "union");
            if (!nestedType && isOperationHead(t)) {
                size_t j = i;
                while (j < body.size() && std::isspace(static_cast<unsigned char>(body[j]))) ++j;
                const bool more = j < body.size() && (body[j] == ',' || body[j] == '{') && hasInitialisers(t);
                if ((j >= body.size() || body[j] != ';') && !more) flush();
            }
        }
    }
    flush();
}

}  // namespace header_members

inline std::map<std::string, HeaderClass> publicMembersIn(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    using namespace header_members;
    std::map<std::string, HeaderClass> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string s = stripped(buf.str());
        const std::string header = fs::relative(entry.path(), root).string();
        // Blocks: the namespace each opens ("" anonymous), or "{" for any other block.
        std::vector<std::string> blocks;
        std::string statement;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == ';') {
                statement.clear();
                continue;
            }
            if (c == '}') {
                if (!blocks.empty()) blocks.pop_back();
                statement.clear();
                continue;
            }
            if (c != '{') {
                statement += c;
                continue;
            }
            bool atNamespaceScope = true;
            for (const auto& b : blocks) atNamespaceScope = atNamespaceScope && b != "{" && !b.empty();
            const std::string t = withoutTemplateHead(trim(statement));
            statement.clear();
            if (startsWithWord(t, "namespace")) {
                const auto ids = identifiers(t.substr(9));
                std::string name;
                for (const auto& id : ids) name += (name.empty() ? "" : "::") + id;
                blocks.push_back(name.empty() ? "" : name);
                continue;
            }
            const bool isClass = startsWithWord(t, "class"), isStruct = startsWithWord(t, "struct");
            // The body, up to its closing brace.
            int depth = 1;
            size_t j = i + 1;
            for (; j < s.size() && depth > 0; ++j) {
                if (s[j] == '{') ++depth;
                if (s[j] == '}') --depth;
            }
            if (atNamespaceScope && (isClass || isStruct) && t.find('(') == std::string::npos &&
                t.find('=') == std::string::npos) {
                const auto ids =
                    identifiers(t.substr(0, t.find(':') == std::string::npos ? t.size() : t.find(':')));
                // "class [[attr]] Name final" : the last identifier that is not "final".
                std::string name;
                for (const auto& id : ids)
                    if (id != "class" && id != "struct" && id != "final" && id != "alignas") name = id;
                if (!name.empty()) {
                    std::string qualified;
                    for (const auto& b : blocks) qualified += b + "::";
                    HeaderClass& cls = found[qualified + name];
                    cls.header = header;
                    readBody(name, s.substr(i + 1, j - i - 2), isStruct, cls.members, cls.hidden);
                }
            }
            i = j - 1;
        }
    }
    return found;
}

}  // namespace testing_support
