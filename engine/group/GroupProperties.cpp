/*
 * Fills the reflection registry with the group classes, so code that knows just a class or member
 * name can build groups, read them and call their methods. One function binds the base group and
 * then the plain group that extends it; the other binds the sprite group, which wraps an inner
 * group. Most entries are bare member pointers. Lambdas stand where the C++ member does not fit as
 * it is: bounds are adjusted before they reach the group, raw pointers are turned back into shared
 * ones, and class names are looked up before a walk starts.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

namespace {

// A group's bound by name: the group keeps the magnitude, and -2^31, which has none as an Int,
// stands for the largest bound.
int32_t groupBound(int32_t value) {
    // Negating INT32_MIN overflows a 32-bit int, so that one value is swapped before the group
    // takes the magnitude. 5 and -5 pass through unchanged, while -2147483648 comes out as
    // 2147483647. The constructor, both maxSize setters and set_maxSize all go through here; a new
    // way to set a bound by name must do so too.
    return value == INT32_MIN ? INT32_MAX : value;
}

// The protected members of the engine's classes that are reachable by name, named from a
// subclass (the only place C++ lets code take their addresses).
struct GroupAccess : group::FlxGroup {
    // Written as &FlxGroup::_marker this would not compile, because protected access must be named
    // through the derived class. The pointer's type still belongs to the class that declares the
    // member, so it works on a plain FlxGroup and no GroupAccess object is needed.
    static constexpr auto markerField() { return &GroupAccess::_marker; }
    static constexpr auto destroyedField() { return &GroupAccess::_destroyed; }
};
// The same device for member functions of the sprite group. It adds no data and is not
// instantiated here; its static functions just hand out the pointers.
struct SpriteGroupAccess : group::FlxSpriteGroup {
    // The auto return type needs a single function of this name: an overload of preAdd would make
    // the address ambiguous and stop the build.
    static constexpr auto preAddOp() { return &SpriteGroupAccess::preAdd; }
    static constexpr auto clipRectTransformOp() { return &SpriteGroupAccess::clipRectTransform; }
};

}  // namespace

// Groups.
void registerGroups() {
    using namespace flixel;
    using group::FlxGroup;

    using group::FlxGroupBase;
    // The values in defaults fill the trailing parameters, so forEachBasic called with a function
    // alone runs with false and filter 0, which is every member.
    define<FlxGroupBase>("flixel.group.FlxTypedGroup")
        .extends<FlxBasic>()
        .readOnly("length", &FlxGroupBase::length)
        .method("basicAt", &FlxGroupBase::basicAt)
        // The same member as basicAt, held as its owner holds it.
        .method("rawAt",
                [](const FlxGroupBase& g, int32_t index) -> std::shared_ptr<FlxBasic> {
                    FlxBasic* b = g.rawAt(index);
                    // Locking the object's own weak pointer joins the ownership that already
                    // exists. A shared_ptr built straight from b would start a second count and
                    // delete the member twice. The result is null for an empty slot, and also when
                    // no shared_ptr owns the member.
                    return b ? b->weak_from_this().lock() : nullptr;
                })
        // The filter: 0 every member, 1 the living, 2 the dead, 3 the existing.
        .method("forEachBasic", &FlxGroupBase::forEachBasic, defaults(false, 0))
        .staticMethod("overlaps", &FlxGroupBase::overlaps, defaults(nullptr))
        .staticMethod("resolveGroup", [](const FlxBasic* object) -> std::shared_ptr<FlxGroupBase> {
            FlxGroupBase* g = FlxGroupBase::resolveGroup(object);
            // weak_from_this gives the pointer as its base type, so it is cast back down. No
            // run-time check is needed, as g is already a FlxGroupBase; a null g gives a null
            // result.
            return g ? std::static_pointer_cast<FlxGroupBase>(g->weak_from_this().lock()) : nullptr;
        });
    // The signal getters below are not const, since they create the signal when first asked, while
    // the accessor is handed a const group; hence the const_cast. Reading memberAdded by name can
    // therefore change the group. Templates such as recycle are bound in their void form, because
    // a member pointer needs one concrete instantiation.
    define<group::FlxGroup>("flixel.group.FlxGroup")
        .extends<group::FlxGroupBase>()
        .property("maxSize", &group::FlxGroup::get_maxSize,
                  [](FlxGroup& g, int32_t value) { g.set_maxSize(groupBound(value)); })
        .constructor([](int32_t maxSize) { return std::make_shared<FlxGroup>(groupBound(maxSize)); },
                     defaults(0))
        .method("destroy", &FlxGroup::destroy)
        .method("kill", &FlxGroup::kill)
        .method("revive", &FlxGroup::revive)
        .method("update", &FlxGroup::update)
        .method("draw", &FlxGroup::draw)
        .method("add", &FlxGroup::add)
        .method("insert", &FlxGroup::insert)
        .method("remove", &FlxGroup::remove, defaults(false))
        .method("replace", &FlxGroup::replace)
        .method("clear", &FlxGroup::clear)
        .method("getFirstNull", &FlxGroup::getFirstNull)
        .method("getFirstExisting", &FlxGroup::getFirstExisting)
        .method("getFirstAlive", &FlxGroup::getFirstAlive)
        .method("getFirstDead", &FlxGroup::getFirstDead)
        .method("getFirstAvailable", &FlxGroup::getFirstAvailable<void>, defaults(false))
        .method("countLiving", &FlxGroup::countLiving)
        .method("countDead", &FlxGroup::countDead)
        .method("getRandom", &FlxGroup::getRandom, defaults(0, 0))
        .method("indexOf", &FlxGroup::indexOf)
        .method("contains", &FlxGroup::contains)
        .method("forEach", &FlxGroup::forEach, defaults(false))
        .method("forEachAlive", &FlxGroup::forEachAlive, defaults(false))
        .method("forEachDead", &FlxGroup::forEachDead, defaults(false))
        .method("forEachExists", &FlxGroup::forEachExists, defaults(false))
        .method("get_maxSize", &FlxGroup::get_maxSize)
        .method("set_maxSize", [](FlxGroup& g, int32_t value) { return g.set_maxSize(groupBound(value)); })
        .readOnly("members", &group::FlxGroup::members)
        // Made on first use, as in code.
        .object("memberAdded", [](const FlxGroup& g) { return &const_cast<FlxGroup&>(g).get_memberAdded(); })
        .object("memberRemoved",
                [](const FlxGroup& g) { return &const_cast<FlxGroup&>(g).get_memberRemoved(); })
        // No class by name: the factory makes the object (null: recycling only).
        .method("recycle", &FlxGroup::recycle<void>, defaults(nullptr, false, true))
        .method("recycleCreateObject", &FlxGroup::recycleCreateObject<void>, defaults(nullptr))
        // The class by its dotted name: the members that are of it (or derive from it).
        .method(
            "forEachOfType",
            [](FlxGroup& g, const std::string& className, const FlxGroup::Function& function, bool recurse) {
                // Looked up once, before the walk, so an unknown name throws even for an empty
                // group and before the callback has run for any member.
                const ClassInfo* cls = Registry::findClass(className);
                if (!cls) throw platform::Error("forEachOfType: no class named " + className);
                g.forEach(
                    [&](const FlxBasicPtr& member) {
                        const ClassInfo* of = ObjectRef(member).classInfo();
                        // The member's class is asked whether it is of the wanted one, not the
                        // reverse. With "flixel.group.FlxGroup", a member registered as extending
                        // it matches, but one that is just a FlxTypedGroup does not. Members
                        // without class info are passed over.
                        if (of && of->isA(cls)) function(member);
                    },
                    recurse);
            },
            defaults(false))
        .method("sort", &FlxGroup::sort, defaults(-1))
        // Recycling's next slot and the destroyed flag: kept by the group's own operations.
        .readOnly("_marker", GroupAccess::markerField())
        .readOnly("_destroyed", GroupAccess::destroyedField());
}

// The sprite group.
void registerSpriteGroup() {
    using namespace flixel;

    using group::FlxSpriteGroup;
    // Registered under FlxSprite, not under the group base, so asking for
    // "flixel.group.FlxTypedGroup" by name does not match a sprite group. The alias makes the
    // typed name lead to this same class.
    define<FlxSpriteGroup>("flixel.group.FlxSpriteGroup")
        .extends<FlxSprite>()
        .alias("flixel.group.FlxTypedSpriteGroup")
        .readOnly("length", &FlxSpriteGroup::get_length)
        .property("maxSize", &FlxSpriteGroup::get_maxSize,
                  [](FlxSpriteGroup& g, int32_t value) { g.set_maxSize(groupBound(value)); })
        .field("directAlpha", &FlxSpriteGroup::directAlpha)
        .object("group", &FlxSpriteGroup::group)
        .readOnly("innerGroup", [](const FlxSpriteGroup& g) { return g.group; })
        // The inner group's own list (an empty one once the group is destroyed).
        .readOnly("members",
                  [](const FlxSpriteGroup& g) -> const std::vector<FlxSpritePtr>& {
                      // Static because the lambda returns a reference: a local vector would be
                      // gone by the time the caller read it. Being const, one empty list can serve
                      // every destroyed group.
                      static const std::vector<FlxSpritePtr> none;
                      return g.group ? g.group->members : none;
                  })
        .method("add", &FlxSpriteGroup::add)
        .method("remove", &FlxSpriteGroup::remove, defaults(false))
        .method("insert", &FlxSpriteGroup::insert)
        .method("replace", &FlxSpriteGroup::replace)
        .method("clear", &FlxSpriteGroup::clear)
        .method("sort", &FlxSpriteGroup::sort, defaults(-1))
        .method("forEach", &FlxSpriteGroup::forEach, defaults(false))
        .method("forEachAlive", &FlxSpriteGroup::forEachAlive, defaults(false))
        .method("forEachDead", &FlxSpriteGroup::forEachDead, defaults(false))
        .method("forEachExists", &FlxSpriteGroup::forEachExists, defaults(false))
        .method("countLiving", &FlxSpriteGroup::countLiving)
        .method("countDead", &FlxSpriteGroup::countDead)
        .method("getFirstAlive", &FlxSpriteGroup::getFirstAlive)
        .method("getFirstDead", &FlxSpriteGroup::getFirstDead)
        .method("getFirstExisting", &FlxSpriteGroup::getFirstExisting)
        .method("getFirstNull", &FlxSpriteGroup::getFirstNull)
        .method("getFirstAvailable", &FlxSpriteGroup::getFirstAvailable<void>, defaults(false))
        .method("getRandom", &FlxSpriteGroup::getRandom, defaults(0, 0))
        .method("recycle", &FlxSpriteGroup::recycle<void>, defaults(nullptr, false, true))
        // As the inner group's: the class by its dotted name.
        .method(
            "forEachOfType",
            [](FlxSpriteGroup& g, const std::string& className,
               const std::function<void(const FlxSpritePtr&)>& function, bool recurse) {
                // A registered name that no member matches is not an error: the walk runs and the
                // callback is not called. An unregistered name throws on the next line.
                const ClassInfo* cls = Registry::findClass(className);
                if (!cls) throw platform::Error("forEachOfType: no class named " + className);
                g.forEach(
                    [&](const FlxSpritePtr& member) {
                        // Uses the class of the object itself, not the FlxSprite type of the
                        // pointer, so sprites of derived classes can be told apart.
                        const ClassInfo* of = ObjectRef(member).classInfo();
                        if (of && of->isA(cls)) function(member);
                    },
                    recurse);
            },
            defaults(false))
        .method("preAdd", SpriteGroupAccess::preAddOp())
        .method("clipRectTransform", SpriteGroupAccess::clipRectTransformOp());
}

}  // namespace flixel::reflect
