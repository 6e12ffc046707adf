#pragma once

#include "engine/util/IFlxDestroyable.h"

namespace flixel::input {

// What the input front end and the game object call on every input manager.
class IFlxInputManager : public util::IFlxDestroyable {
public:
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

}  // namespace flixel::input
