/*
 * Keeps a process-wide list of live contexts and a queue of GL names waiting to be deleted. A
 * context must be registered before names are queued for it, otherwise they are dropped; flushing
 * then deletes its names, and forgetting it discards them without a GL call.
 */
#include "platform/gl/GlResources.h"

#include <algorithm>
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
// Never destroyed: bitmaps and shaders held by static objects release their names during exit.
std::vector<Pending>& pending() {
    static auto* p = new std::vector<Pending>();
    return *p;
}
std::vector<uint64_t>& liveContexts() {
    static auto* c = new std::vector<uint64_t>();
    return *c;
}
bool isLive(uint64_t contextId) {
    for (uint64_t c : liveContexts()) {
        if (c == contextId) return true;
    }
    return false;
}
}  // namespace

void registerGlContext(uint64_t contextId) {
    if (!isLive(contextId)) liveContexts().push_back(contextId);
}

void queueGlDelete(uint64_t contextId, GlResourceKind kind, uint32_t name) {
    // Name 0 is what an object holds when it never created anything, so there is nothing to
    // delete.
    if (name != 0 && isLive(contextId)) pending().push_back({contextId, kind, name});
}

void flushGlDeletes(uint64_t contextId) {
    auto& p = pending();
    size_t keep = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].context != contextId) {
            // Entries of other contexts slide to the front: with contexts A, B, A and A flushed, B
            // moves to slot 0 and the size becomes 1.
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
    auto& live = liveContexts();
    live.erase(std::remove(live.begin(), live.end(), contextId), live.end());
    auto& p = pending();
    size_t keep = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].context != contextId) p[keep++] = p[i];
    }
    p.resize(keep);
}

}  // namespace platform::gl
