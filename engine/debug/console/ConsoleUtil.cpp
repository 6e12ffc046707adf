/*
 * Holds the one parser and interpreter that console commands share, and feeds names and values
 * into them. init() creates both; a command then goes through parseCommand() to an expression
 * tree, which the interpreter evaluates against its locals and the registered variables. State in
 * the interpreter lasts from one command to the next, until init() runs again or reset() drops it.
 * getFields() works apart from this, from reflection data alone.
 */
#include "engine/debug/console/ConsoleUtil.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/debug/log/LogStyle.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/util/FlxStringUtil.h"

namespace flixel::system::debug::console {

std::shared_ptr<script::Parser> ConsoleUtil::parser;
std::shared_ptr<_ConsoleUtil::Interp> ConsoleUtil::interp;

namespace _ConsoleUtil {

std::vector<std::string> Interp::getGlobals() const {
    std::vector<std::string> names;
    // A name that is both a local and a registered variable is listed twice.
    for (const auto& [name, value] : locals) names.push_back(name);
    for (const auto& [name, value] : variables) names.push_back(name);
    return names;
}

platform::Dynamic Interp::toArray(const platform::Dynamic& iterator) {
    platform::DynamicArray items;
    for (;;) {
        const platform::Dynamic& hasNext = iterator.get("hasNext");
        // A missing function or an answer that is not a Bool ends the loop, so a value that is no
        // iterator gives an empty array.
        if (!hasNext.isFunction() || !hasNext.call().boolOr(false)) break;
        const platform::Dynamic& next = iterator.get("next");
        if (!next.isFunction()) break;
        items.push_back(next.call());
    }
    return platform::Dynamic(std::move(items));
}

}  // namespace _ConsoleUtil

namespace {
// Turns use before init() into a script error that the console's callers can handle like a failed
// command, instead of a null dereference.
void requireInit() {
    if (!ConsoleUtil::parser || !ConsoleUtil::interp)
        throw script::ScriptError(script::ScriptError::Kind::ECustom,
                                  "The console is not ready: ConsoleUtil.init has not run");
}
}  // namespace

void ConsoleUtil::init() {
    parser = std::make_shared<script::Parser>();
    parser->allowJSON = true;
    parser->allowTypes = true;
    // A fresh interpreter starts without the earlier one's locals and registered names, so objects
    // must be registered after init(), not before.
    interp = std::make_shared<_ConsoleUtil::Interp>();
}

script::ExprPtr ConsoleUtil::parseCommand(std::string command) {
    requireInit();
    if (!command.empty() && command.back() == ';') command.pop_back();
    return parser->parseString(command);
}

ConsoleUtil::Value ConsoleUtil::runCommand(const std::string& command) {
    requireInit();
    return interp->expr(parseCommand(command));
}

ConsoleUtil::Value ConsoleUtil::runExpr(const script::ExprPtr& expr) {
    requireInit();
    return interp->expr(expr);
}

void ConsoleUtil::registerObject(const std::string& alias, const Value& object) {
    requireInit();
    const platform::Dynamic& d = object.dynamic();
    // Other values are passed over without an error, and whatever the alias named before stays in
    // place.
    if (object.isNull() || object.isObject() || d.isString() || d.isArray())
        interp->variables[alias] = object;
}

void ConsoleUtil::registerFunction(const std::string& alias, const Value& function) {
    requireInit();
    if (function.dynamic().isFunction()) interp->variables[alias] = function;
}

std::vector<std::string> ConsoleUtil::getFields(const Value& object) {
    std::vector<std::string> names;
    const reflect::ObjectRef ref = object.asObject();
    // Asked first, so that a class lists its static members rather than those of an instance.
    if (const reflect::ClassInfo* cls = ref.staticsOf()) {
        for (const auto& p : cls->statics()) names.push_back(p.name);
        for (const auto& m : cls->staticMethods()) names.push_back(m.name);
    } else if (ref.isRecord()) {
        names = ref.record()->keys();
    } else if (const reflect::ClassInfo* objectClass = ref.classInfo()) {
        // Walks up to the root class; a method overridden on the way appears more than once here
        // and is reduced to one below.
        for (const reflect::ClassInfo* c = objectClass; c; c = c->base()) {
            for (const auto& p : c->properties()) names.push_back(p.name);
            for (const auto& m : c->methods()) names.push_back(m.name);
        }
    } else if (object.dynamic().isString() || object.dynamic().isArray()) {
        names.push_back("length");
    }
    if (auto it = std::find(names.begin(), names.end(), "__constructs__"); it != names.end()) names.erase(it);

    std::vector<std::string> result;
    auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const std::string& name : names) {
        if (name.rfind("get_", 0) == 0 || name.rfind("set_", 0) == 0) {
            const std::string property = name.substr(4);
            // An accessor stands for its property: "get_width" and "set_width" together yield one
            // "width". If "width" is itself among the names, the accessors add nothing and it
            // enters on its own turn.
            if (!has(names, property) && !has(result, property)) result.push_back(property);
        } else if (!has(result, name)) {
            result.push_back(name);
        }
    }
    return sortFields(result);
}

// Callers should take the returned list, since the argument is overwritten along the way.
std::vector<std::string> ConsoleUtil::sortFields(std::vector<std::string>& fields) {
    std::vector<std::string> first;
    std::vector<std::string> underscored;
    for (const std::string& f : fields) (f.rfind("_", 0) == 0 ? underscored : first).push_back(f);
    util::FlxStringUtil::sortAlphabetically(first);
    util::FlxStringUtil::sortAlphabetically(underscored);
    fields = first;
    first.insert(first.end(), underscored.begin(), underscored.end());
    return first;
}

void ConsoleUtil::log(const Value& data) {
    // Without a log front end the line is dropped. The value travels as an array of one entry.
    if (FlxG::log)
        FlxG::log->advanced(platform::Dynamic::array({data.dynamic()}),
                            ::flixel::system::debug::log::LogStyle::CONSOLE.get());
}

void ConsoleUtil::reset() {
    parser.reset();
    interp.reset();
}

}  // namespace flixel::system::debug::console
