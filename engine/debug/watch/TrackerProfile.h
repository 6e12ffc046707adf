#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flixel::reflect {
class ClassInfo;
}

namespace flixel::system::debug::watch {

// Which variables of a class a tracker shows, and the classes whose profiles it extends.
class TrackerProfile {
public:
    const reflect::ClassInfo* objectClass = nullptr;
    std::shared_ptr<std::vector<std::string>> variables;
    std::shared_ptr<std::vector<const reflect::ClassInfo*>> extensions;

    // The lists are kept as given, not copied.
    explicit TrackerProfile(const reflect::ClassInfo* objectClass_,
                            std::shared_ptr<std::vector<std::string>> variables_ = nullptr,
                            std::shared_ptr<std::vector<const reflect::ClassInfo*>> extensions_ = nullptr)
        : objectClass(objectClass_), variables(std::move(variables_)), extensions(std::move(extensions_)) {}

    // "(variables: [x,y] | extensions: [flixel.FlxObject])"; a missing list reads null.
    std::string toString() const;
};

}  // namespace flixel::system::debug::watch
