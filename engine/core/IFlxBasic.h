#pragma once

#include <cstdint>
#include <string>

namespace flixel {

// The surface of a frame object as a contract, for code that takes objects of different engine
// classes alike. The life flags are read through the get_ accessors and written through the setters.
class IFlxBasic {
public:
    virtual ~IFlxBasic() = default;

    virtual int32_t get_ID() const = 0;
    virtual bool get_active() const = 0;
    virtual bool get_visible() const = 0;
    virtual bool get_alive() const = 0;
    virtual bool get_exists() const = 0;
    virtual bool set_active(bool value) = 0;
    virtual bool set_visible(bool value) = 0;
    virtual bool set_alive(bool value) = 0;
    virtual bool set_exists(bool value) = 0;

    virtual void draw() = 0;
    virtual void update(double elapsed) = 0;
    virtual void destroy() = 0;
    virtual void kill() = 0;
    virtual void revive() = 0;
    virtual std::string toString() const = 0;
};

}  // namespace flixel
