#pragma once

#include "engine/util/IFlxDestroyable.h"

namespace flixel::util {

// A value that returns itself to its class's pool. put() does nothing while _inPool is set; the
// class's own get clears the flag again.
class IFlxPooled : public IFlxDestroyable {
public:
    virtual void put() = 0;
    bool _inPool = false;
};

}  // namespace flixel::util
