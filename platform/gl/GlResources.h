#pragma once

#include <cstdint>

namespace platform::gl {

// GL names outlive the objects that own them only as far as this: a texture or program released
// while a context is alive is queued and deleted by that context's renderer at its next frame
// (no GL call happens in destructors). Names of a context that is gone are dropped.
enum class GlResourceKind { Texture, Program };

// A renderer's context starts.
void registerGlContext(uint64_t contextId);
void queueGlDelete(uint64_t contextId, GlResourceKind kind, uint32_t name);
// Deletes what is queued for this context (the context must be current).
void flushGlDeletes(uint64_t contextId);
// A renderer's context ends: forget its queued names.
void forgetGlContext(uint64_t contextId);

}  // namespace platform::gl
