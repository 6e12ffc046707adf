#pragma once

namespace platform {

enum class Context3DWrapMode { CLAMP, REPEAT };

}  // namespace platform
