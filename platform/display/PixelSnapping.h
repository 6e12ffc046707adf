#pragma once

namespace platform {

enum class PixelSnapping { ALWAYS, AUTO, NEVER };

}  // namespace platform
