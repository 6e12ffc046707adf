#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::gl {

// A linked GL program owned by the renderer's context. openfl_Position is bound to attribute 0 so
// that attribute 0 always has an array (compatibility contexts alias it with the fixed vertex).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Raises platform::Error with the compiler or linker log, naming `what`. `bindings` fixes more
    // attribute locations, so a variant of a program keeps the original's vertex layout.
    using Bindings = std::vector<std::pair<const char*, int32_t>>;
    void build(uint64_t contextId, const std::string& vertexSource, const std::string& fragmentSource,
               const char* positionAttribute, const std::string& what, const Bindings& bindings = {});
    uint32_t id() const { return program_; }
    int32_t attribute(const char* name) const;
    int32_t uniform(const char* name) const;

private:
    uint32_t program_ = 0;
    uint64_t context_ = 0;
};

}  // namespace platform::gl
