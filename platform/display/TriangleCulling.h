#pragma once

namespace platform {

// Which triangles drawTriangles skips, by the winding of their vertices on screen.
enum class TriangleCulling { NEGATIVE = 0, NONE = 1, POSITIVE = 2 };

}  // namespace platform
