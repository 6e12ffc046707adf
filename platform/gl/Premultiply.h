#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gl {

// Straight ARGB words to premultiplied ones (the same layout, for a GL_BGRA upload): each colour
// byte becomes round(c * a / 255), alpha is kept. Exact, branch-free and without division, so the
// compiler vectorises it. `src` and `dst` may be the same.
void premultiplyArgb(const uint32_t* src, uint32_t* dst, std::size_t count);

}  // namespace platform::gl
