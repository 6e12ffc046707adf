#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/debug/console/Script.h"

namespace flixel::system::debug::console {

namespace _ConsoleUtil {
// The console's interpreter: the language's own, able to list the names it knows.
class Interp : public script::Interp {
public:
    Interp() = default;
    // The local names, then the registered ones.
    std::vector<std::string> getGlobals() const;
    // Drains an iterator record (its "hasNext" and "next" functions) into an array.
    static platform::Dynamic toArray(const platform::Dynamic& iterator);
};
}  // namespace _ConsoleUtil

// The bridge between a typed debugger command and the console's language: parsing and running
// commands, the table of objects and functions commands may name, field names for completion and
// the console's log line. Every operation but getFields, sortFields and log needs init first.
class ConsoleUtil {
public:
    using Value = reflect::Value;

    static std::shared_ptr<script::Parser> parser;
    static std::shared_ptr<_ConsoleUtil::Interp> interp;

    static void init();
    // One final ";" is dropped before parsing.
    static script::ExprPtr parseCommand(std::string command);
    static Value runCommand(const std::string& command);
    static Value runExpr(const script::ExprPtr& expr);
    // Objects (strings, instances, records, arrays, classes) and null are registered; numbers and
    // booleans are ignored, and so are functions, which registerFunction takes.
    static void registerObject(const std::string& alias, const Value& object);
    static void registerFunction(const std::string& alias, const Value& function);
    // The names commands may read of the object, accessors folded into their property, sorted.
    static std::vector<std::string> getFields(const Value& object);
    // Names without a leading "_" first, then the others, each group without regard to case.
    static std::vector<std::string> sortFields(std::vector<std::string>& fields);
    static void log(const Value& data);

    // Back to the state before init (tests).
    static void reset();
};

}  // namespace flixel::system::debug::console
