#pragma once

namespace platform {

// How a shader input samples its bitmap.
enum class Context3DTextureFilter { LINEAR, NEAREST };

}  // namespace platform
