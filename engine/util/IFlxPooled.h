#pragma once

#include "engine/util/IFlxDestroyable.h"

namespace flixel::util {

// A value that returns itself to its class's pool. put() does nothing while _inPool is set; the
// class's own get clears the flag again.
class IFlxPooled : public IFlxDestroyable {
public:
    virtual void put() = 0;
    bool _inPool = false;
    // Set on a one-use value that the operation reading it hands back (the "weak" protocol of
    // points and rectangles); kept here, next to _inPool, where it costs no space.
    bool _weak = false;
};

}  // namespace flixel::util
