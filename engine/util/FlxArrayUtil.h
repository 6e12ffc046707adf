#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace flixel::util {

// Array helpers over std::vector. Element equality is the element type's ==, which for pointers
// and shared pointers is identity.
class FlxArrayUtil {
public:
    template <class T>
    static bool equals(const std::vector<T>* a, const std::vector<T>* b) {
        if (!a || !b) return a == b;
        return equals(*a, *b);
    }
    template <class T>
    static bool equals(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }

    // Empties the array from the end; with recursive, nested arrays taken off are emptied too.
    template <class T>
    static std::vector<T>& clearArray(std::vector<T>& array, bool recursive = false) {
        while (!array.empty()) {
            if constexpr (IsVector<T>::value) {
                if (recursive) clearArray(array.back(), true);
            } else if constexpr (IsSharedVector<T>::value) {
                if (recursive && array.back()) clearArray(*array.back(), true);
            }
            array.pop_back();
        }
        return array;
    }
    template <class T>
    static std::vector<T>* clearArray(std::vector<T>* array, bool recursive = false) {
        if (array) clearArray(*array, recursive);
        return array;
    }

    template <class T, class U>
    static bool contains(const std::vector<T>& array, const U& element) {
        return std::find(array.begin(), array.end(), element) != array.end();
    }

    // Shortens the array to at most newLength elements; a negative length changes nothing.
    template <class T>
    static std::vector<T>& setLength(std::vector<T>& array, int32_t newLength) {
        if (newLength < 0) return array;
        while (array.size() > static_cast<size_t>(newLength)) array.pop_back();
        return array;
    }

    template <class T>
    static std::vector<T> flatten2DArray(const std::vector<std::vector<T>>& array) {
        std::vector<T> out;
        for (const auto& row : array) out.insert(out.end(), row.begin(), row.end());
        return out;
    }

    // Removes the first occurrence by moving the last element into its place (order not kept).
    template <class T, class U>
    static std::vector<T>& fastSplice(std::vector<T>& array, const U& element) {
        auto it = std::find(array.begin(), array.end(), element);
        if (it != array.end()) swapAndPop(array, static_cast<size_t>(it - array.begin()));
        return array;
    }
    template <class T>
    static std::vector<T>& swapAndPop(std::vector<T>& array, size_t index) {
        if (index < array.size()) {
            if (index != array.size() - 1) array[index] = std::move(array.back());
            array.pop_back();
        }
        return array;
    }

    // The last element; null (a null pointer, or no value for other element types) when empty.
    template <class T>
    static auto last(const std::vector<T>& array) {
        if constexpr (std::is_constructible_v<T, std::nullptr_t>) {
            return array.empty() ? T(nullptr) : array.back();
        } else {
            return array.empty() ? std::optional<T>() : std::optional<T>(array.back());
        }
    }
    template <class T>
    static auto last(const std::vector<T>* array) {
        if (!array) return last(std::vector<T>());
        return last(*array);
    }

    // Appends, making the array first when there is none.
    template <class T>
    static std::shared_ptr<std::vector<T>> safePush(std::shared_ptr<std::vector<T>> array, T element) {
        if (!array) array = std::make_shared<std::vector<T>>();
        array->push_back(std::move(element));
        return array;
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsSharedVector : std::false_type {};
    template <class T>
    struct IsSharedVector<std::shared_ptr<std::vector<T>>> : std::true_type {};
};

}  // namespace flixel::util
