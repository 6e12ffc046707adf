#include "platform/gl/GlResources.h"

#include <cstddef>
#include <vector>

#include "platform/gl/GlHeaders.h"

namespace platform::gl {

namespace {
struct Pending {
    uint64_t context;
    GlResourceKind kind;
    uint32_t name;
};
std::vector<Pending>& pending() {
    static std::vector<Pending> p;
    return p;
}
}  // namespace

void queueGlDelete(uint64_t contextId, GlResourceKind kind, uint32_t name) {
    if (name != 0) pending().push_back({contextId, kind, name});
}

void flushGlDeletes(uint64_t contextId) {
    auto& p = pending();
    size_t keep = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].context != contextId) {
            p[keep++] = p[i];
            continue;
        }
        GLuint name = p[i].name;
        if (p[i].kind == GlResourceKind::Texture) {
            glDeleteTextures(1, &name);
        } else {
            glDeleteProgram(name);
        }
    }
    p.resize(keep);
}

void forgetGlContext(uint64_t contextId) {
    auto& p = pending();
    size_t keep = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].context != contextId) p[keep++] = p[i];
    }
    p.resize(keep);
}

}  // namespace platform::gl
