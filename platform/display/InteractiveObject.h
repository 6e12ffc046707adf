/*
 * Adds three public input flags to DisplayObject; only mouse input starts enabled.
 */
#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled = true;
    bool doubleClickEnabled = false;
    bool tabEnabled = false;
};

}  // namespace platform
