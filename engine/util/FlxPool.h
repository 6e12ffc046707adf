#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/IFlxPool.h"

namespace flixel::util {

// A last-in first-out stack of spare objects. Entries below _count are available; entries at or
// above it are stale references to objects handed out again, kept so that get() never shifts the
// array and putUnsafe() only overwrites.
template <class T>
class FlxPool : public IFlxPool<T> {
public:
    using Ptr = std::shared_ptr<T>;
    using Factory = std::function<Ptr()>;

    // The factory stands for the element class: it makes a new element with no arguments.
    explicit FlxPool(Factory factory = [] { return std::make_shared<T>(); }) : _class(std::move(factory)) {}

    Ptr get() {
        if (_count != 0) {
            --_count;
            return _pool[static_cast<size_t>(_count)];
        }
        return create();
    }

    // Returns an object unless it is already available; destroys it first.
    void put(const Ptr& obj) {
        if (!obj) return;
        for (size_t i = 0; i < _pool.size(); ++i) {
            if (_pool[i] == obj) {
                if (i < static_cast<size_t>(_count)) return;
                break;
            }
        }
        store(obj);
    }

    // Returns an object without looking for a double return; callers test the in-pool flag first.
    void putUnsafe(const Ptr& obj) {
        if (!obj) return;
        store(obj);
    }

    void preAllocate(int32_t numObjects) override {
        for (int32_t i = 0; i < numObjects; ++i)
            if (Ptr obj = create()) place(obj);
    }

    std::vector<Ptr> clear() override {
        _count = 0;
        std::vector<Ptr> old = std::move(_pool);
        _pool = std::vector<Ptr>();
        return old;
    }

    int32_t get_length() const { return _count; }
    int32_t length() const { return _count; }

    // The storage, stale entries included.
    const std::vector<Ptr>& pool() const { return _pool; }

private:
    Ptr create() const { return _class ? _class() : Ptr(); }

    void store(const Ptr& obj) {
        obj->destroy();
        place(obj);
    }

    void place(const Ptr& obj) {
        if (static_cast<size_t>(_count) == _pool.size())
            _pool.push_back(obj);
        else
            _pool[static_cast<size_t>(_count)] = obj;
        ++_count;
    }

    std::vector<Ptr> _pool;
    Factory _class;
    int32_t _count = 0;
};

}  // namespace flixel::util
