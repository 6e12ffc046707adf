#pragma once

#include <string>

namespace flixel::util {

// How writing a save slot went; only SUCCESS counts as written.
enum class FlxSaveStatus { SUCCESS, PENDING, ERROR };

inline std::string toString(FlxSaveStatus s) {
    switch (s) {
        case FlxSaveStatus::SUCCESS:
            return "SUCCESS";
        case FlxSaveStatus::PENDING:
            return "PENDING";
        case FlxSaveStatus::ERROR:
            return "ERROR";
    }
    return std::string();
}

}  // namespace flixel::util
