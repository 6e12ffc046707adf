#pragma once

#include "engine/util/IFlxDestroyable.h"

namespace flixel::util {

// The untyped face of every signal; the typed operations (add, dispatch, ...) live on the
// signal template, since their parameter types depend on the listener type.
class IFlxSignal : public IFlxDestroyable {
public:
    virtual void removeAll() = 0;
};

}  // namespace flixel::util
