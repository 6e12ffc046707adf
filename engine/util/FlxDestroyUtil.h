#pragma once

#include <cstddef>
#include <vector>

namespace flixel::util {

// Release helpers. Each accepts null and returns null (a null of the argument's type), so that an
// owner clears its reference in the same statement: `_point = FlxDestroyUtil::put(_point);`.
// They take any pointer-like handle (std::shared_ptr, raw pointer).
class FlxDestroyUtil {
public:
    template <class P>
    static P destroy(const P& obj) {
        if (obj) obj->destroy();
        return P();
    }

    // Destroys every non-null element, first to last, then empties the array in place.
    template <class E>
    static void destroyArray(std::vector<E>& array) {
        // Index walk: a destroy may append to or shrink the array it belongs to.
        for (size_t i = 0; i < array.size(); ++i) {
            E element = array[i];
            if (element) element->destroy();
        }
        array.clear();
    }
    template <class E>
    static std::vector<E>* destroyArray(std::vector<E>* array) {
        if (array) destroyArray(*array);
        return nullptr;
    }

    template <class B>
    static B dispose(const B& bitmap) {
        if (bitmap) bitmap->dispose();
        return B();
    }

    // Keeps the bitmap when it has exactly the given size; otherwise disposes it and returns null.
    template <class B>
    static B disposeIfNotEqual(const B& bitmap, double width, double height) {
        if (bitmap && static_cast<double>(bitmap->get_width()) == width &&
            static_cast<double>(bitmap->get_height()) == height)
            return bitmap;
        if (bitmap) bitmap->dispose();
        return B();
    }

    template <class P>
    static P put(const P& obj) {
        if (obj) obj->put();
        return P();
    }

    // Returns every non-null element to its pool, first to last, then empties the list in place.
    template <class E>
    static void putArray(std::vector<E>& array) {
        for (size_t i = 0; i < array.size(); ++i) {
            E element = array[i];
            if (element) element->put();
        }
        array.clear();
    }
    template <class E>
    static std::vector<E>* putArray(std::vector<E>* array) {
        if (array) putArray(*array);
        return nullptr;
    }

    template <class Parent, class Child>
    static Child removeChild(const Parent& parent, const Child& child) {
        if (parent && child && parent->contains(child)) parent->removeChild(child);
        return Child();
    }
};

}  // namespace flixel::util
