/*
 * Reads the uniforms and attributes out of GLSL source text and builds the matching input and
 * parameter objects, without asking a GL driver. The constructor stores both sources and runs
 * discover on the vertex stage, then the fragment stage. Each source goes through comment removal,
 * splitting at semicolons and tokenizing to a list of declarations, which is cached by source text
 * and shared between shaders under a mutex. Samplers become inputs, the other known types become
 * parameters, and both are then looked up by name.
 */
#include "platform/display/Shader.h"

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// Atomic, so shaders made on different threads get different ids; counting starts at 1.
std::atomic<uint64_t> nextShaderId{1};

std::string stripComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            out.push_back('\n');
        } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
            ++i;
            out.push_back(' ');
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Keeps words, commas and square brackets; any other character only separates. "uniform float
// a[3], b" gives uniform, float, a, [, 3, ], a comma and b.
std::vector<std::string> tokens(const std::string& statement) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : statement) {
        if (isIdentChar(c)) {
            cur.push_back(c);
            continue;
        }
        // A moved-from string has an unspecified value, so it is cleared before the next word is
        // collected.
        if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
        if (c == ',' || c == '[' || c == ']') out.emplace_back(1, c);
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

enum class Kind { Float, Int, Bool, Sampler, Unknown };

// Sets type only for a name in the table; for any other it returns Unknown and the caller drops
// the declaration.
Kind typeOf(const std::string& t, ShaderParameterType& type) {
    static const struct {
        const char* name;
        Kind kind;
        ShaderParameterType type;
    } table[] = {
        {"float", Kind::Float, ShaderParameterType::FLOAT},
        {"vec2", Kind::Float, ShaderParameterType::FLOAT2},
        {"vec3", Kind::Float, ShaderParameterType::FLOAT3},
        {"vec4", Kind::Float, ShaderParameterType::FLOAT4},
        {"mat2", Kind::Float, ShaderParameterType::MATRIX2X2},
        {"mat3", Kind::Float, ShaderParameterType::MATRIX3X3},
        {"mat4", Kind::Float, ShaderParameterType::MATRIX4X4},
        {"int", Kind::Int, ShaderParameterType::INT},
        {"ivec2", Kind::Int, ShaderParameterType::INT2},
        {"ivec3", Kind::Int, ShaderParameterType::INT3},
        {"ivec4", Kind::Int, ShaderParameterType::INT4},
        {"bool", Kind::Bool, ShaderParameterType::BOOL},
        {"bvec2", Kind::Bool, ShaderParameterType::BOOL2},
        {"bvec3", Kind::Bool, ShaderParameterType::BOOL3},
        {"bvec4", Kind::Bool, ShaderParameterType::BOOL4},
        {"sampler2D", Kind::Sampler, ShaderParameterType::INT},
    };
    for (const auto& e : table) {
        if (t == e.name) {
            type = e.type;
            return e.kind;
        }
    }
    return Kind::Unknown;
}

}  // namespace

Shader::Shader(std::string glVertexSource, std::string glFragmentSource)
    : vertexSource_(std::move(glVertexSource)),
      fragmentSource_(std::move(glFragmentSource)),
      id_(nextShaderId++) {
    // Reads the members, since the constructor's arguments have been moved from.
    discover(vertexSource_);
    discover(fragmentSource_);
}

Shader::~Shader() = default;

namespace {

// A uniform or attribute as the source declares it.
struct Declaration {
    std::string name;
    Kind kind;
    ShaderParameterType type;
    bool isAttribute;
    // Number of elements, at least 1; a plain variable has 1.
    int32_t arraySize;
};

std::vector<Declaration> parseDeclarations(const std::string& source) {
    std::vector<Declaration> out;
    const std::string code = stripComments(source);
    size_t pos = 0;
    while (pos < code.size()) {
        size_t end = code.find(';', pos);
        // Text after the last semicolon is still read as a statement; pos then passes the end and
        // the loop stops.
        if (end == std::string::npos) end = code.size();
        std::vector<std::string> t = tokens(code.substr(pos, end - pos));
        pos = end + 1;
        // Find a declaration keyword anywhere in the statement (it may follow a preprocessor line).
        size_t k = 0;
        while (k < t.size() && t[k] != "attribute" && t[k] != "uniform") ++k;
        if (k >= t.size()) continue;
        const bool isAttribute = t[k] == "attribute";
        ++k;
        while (k < t.size() && (t[k] == "lowp" || t[k] == "mediump" || t[k] == "highp")) ++k;
        if (k >= t.size()) continue;
        ShaderParameterType type = ShaderParameterType::FLOAT;
        Kind kind = typeOf(t[k], type);
        if (kind == Kind::Unknown) continue;
        ++k;
        // One type can declare several names: "uniform float a[3], b" yields a with size 3 and b
        // with size 1.
        while (k < t.size()) {
            std::string name = t[k++];
            int32_t arraySize = 1;
            if (k < t.size() && t[k] == "[") {
                // Only a literal number is understood. A size given by a constant's name keeps 1,
                // and a literal 0 is raised to 1.
                if (k + 1 < t.size() && !t[k + 1].empty() &&
                    std::isdigit(static_cast<unsigned char>(t[k + 1][0]))) {
                    arraySize = std::max(1, std::atoi(t[k + 1].c_str()));
                }
                while (k < t.size() && t[k] != "]") ++k;
                ++k;
            }
            if (k < t.size() && t[k] == ",") ++k;
            // Names with the openfl_ prefix are reserved for the kit and get no object here. The
            // second test drops stray punctuation tokens.
            if (name.starts_with("openfl_") || !isIdentChar(name[0])) continue;
            out.push_back({std::move(name), kind, type, isAttribute, arraySize});
        }
    }
    return out;
}

// Every graphic makes a shader from the same two sources (a new text makes a new graphic), so
// each source is parsed once. The table stays small: sources come from the engine and the game.
std::shared_ptr<const std::vector<Declaration>> declarationsOf(const std::string& source) {
    // The lock is held while parsing too, so two threads asking for the same new source do not
    // parse it twice.
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<const std::vector<Declaration>>> parsed;
    std::lock_guard<std::mutex> hold(lock);
    auto found = parsed.find(source);
    if (found != parsed.end()) return found->second;
    if (parsed.size() >= 256) parsed.clear();  // sources made at run time: keep the table bounded
    auto entry = std::make_shared<const std::vector<Declaration>>(parseDeclarations(source));
    parsed.emplace(source, entry);
    // The caller shares ownership, so its list survives a later clear of the table.
    return entry;
}

}  // namespace

void Shader::discover(const std::string& source) {
    const auto declarations = declarationsOf(source);
    for (const Declaration& d : *declarations) {
        // The first declaration of a name wins, so a uniform declared in both stages gets one
        // object, with the type and size from the vertex source.
        if (findInput(d.name) != nullptr || findParameter(d.name) != nullptr) continue;
        if (d.kind == Kind::Sampler) {
            // Inputs and parameters are numbered separately: sampler a, float b, sampler c give
            // input indices 0 and 1 and parameter index 0.
            inputs_.push_back(std::make_unique<ShaderInput>(d.name, static_cast<int32_t>(inputs_.size())));
            continue;
        }
        std::unique_ptr<ShaderParameterBase> p;
        if (d.kind == Kind::Float)
            p = std::make_unique<ShaderParameter<double>>(d.name, d.type, d.isAttribute, d.arraySize);
        if (d.kind == Kind::Int)
            p = std::make_unique<ShaderParameter<int32_t>>(d.name, d.type, d.isAttribute, d.arraySize);
        if (d.kind == Kind::Bool)
            p = std::make_unique<ShaderParameter<bool>>(d.name, d.type, d.isAttribute, d.arraySize);
        // p is set by now: parsing dropped unknown kinds and samplers were handled above. A new
        // Kind needs its own branch before this line.
        p->index = static_cast<int32_t>(parameters_.size());
        parameters_.push_back(std::move(p));
    }
}

// Returns null when the name is not found. The object is held by pointer, so its address stays the
// same while the list grows.
ShaderInput* Shader::findInput(const std::string& name) {
    for (auto& i : inputs_) {
        if (i->name == name) return i.get();
    }
    return nullptr;
}

ShaderParameterBase* Shader::findParameter(const std::string& name) {
    for (auto& p : parameters_) {
        if (p->name == name) return p.get();
    }
    return nullptr;
}

// For callers that need the input to exist: a missing name throws instead of giving null. The
// reference belongs to this shader and must not outlive it.
ShaderInput& Shader::input(const std::string& name) {
    ShaderInput* i = findInput(name);
    if (i == nullptr) throw Error("Shader has no input \"" + name + "\"");
    return *i;
}

}  // namespace platform
