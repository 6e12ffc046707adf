#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
class TextField;
}  // namespace platform

namespace flixel::system::debug {

// Text fields of the debugger overlay: one line, not selectable, in the debugger's face.
class DebuggerUtil {
public:
    // The colour's top byte is the field's alpha, its lower 24 bits the text colour.
    static std::shared_ptr<platform::TextField> createTextField(double x = 0, double y = 0,
                                                                uint32_t color = 0xFFFFFFFF,
                                                                int32_t size = 12);
    static std::shared_ptr<platform::TextField> initTextField(std::shared_ptr<platform::TextField> textField,
                                                              double x = 0, double y = 0,
                                                              uint32_t color = 0xFFFFFFFF, int32_t size = 12);
    static std::shared_ptr<platform::BitmapData> fixSize(std::shared_ptr<platform::BitmapData> bitmapData) {
        return bitmapData;
    }
};

}  // namespace flixel::system::debug
