#pragma once

namespace flixel::util {

// Objects that release what they hold; destroy() is safe to call twice.
class IFlxDestroyable {
public:
    virtual ~IFlxDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace flixel::util
