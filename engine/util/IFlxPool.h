#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace flixel::util {

// What every pool offers its users.
template <class T>
class IFlxPool {
public:
    virtual ~IFlxPool() = default;
    virtual void preAllocate(int32_t numObjects) = 0;
    // Empties the pool and hands back the old storage (nothing in it is destroyed).
    virtual std::vector<std::shared_ptr<T>> clear() = 0;
};

}  // namespace flixel::util
