#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/FlxBasic.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxSignal.h"
#include "platform/Dynamic.h"

// The engine's signals by name, whatever their listeners take: a function value is added, added
// once, removed and looked for (the same value names the same listener), and is called with the
// listener's arguments as by-name values (an engine object as a handle the registry takes back as
// the object). `dispatch` takes those arguments by name.
namespace flixel::reflect {

namespace detail {

// A listener's argument as a function value gets it. Raw pointers to engine objects go as the
// object itself, kept alive by the handle; lists and other values as copies, so nothing a listener
// keeps points into the dispatch.
template <class A>
platform::Dynamic listenerArg(const A& a) {
    using D = std::remove_cv_t<std::remove_reference_t<A>>;
    if constexpr (std::is_pointer_v<D> &&
                  std::is_base_of_v<FlxBasic, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        if (!a) return {};
        return plainOf(Value(ObjectRef(std::const_pointer_cast<FlxBasic>(a->weak_from_this().lock()))));
    } else {
        return plainOf(toValue(ObjectRef(), D(a)));
    }
}

// The identity of a listener given by name: the function value itself.
inline util::FlxListenerId listenerIdOf(const Value& fn) {
    if (!fn.dynamic().isFunction()) wrongKind("Function", fn);
    return util::FlxListenerId::keyed(&fn.dynamic().asFunction(), 0);
}

template <class... Args>
util::FlxListener<Args...> listenerOf(const Value& fn) {
    listenerIdOf(fn);  // raises for anything but a function value
    const platform::Dynamic f = fn.dynamic();
    return util::FlxListener<Args...>(&f.asFunction(), 0, [f](Args... a) { f.call({listenerArg(a)...}); });
}

// The listeners of a handler list as function values calling them.
template <class... Args>
platform::Dynamic listenersOf(const std::vector<std::shared_ptr<util::FlxSignalHandler<Args...>>>& handlers) {
    platform::DynamicArray out;
    out.reserve(handlers.size());
    for (const auto& h : handlers)
        out.push_back(h && h->listener.function ? callableOf(h->listener.function) : platform::Dynamic());
    return platform::Dynamic(std::move(out));
}

}  // namespace detail

template <class... Args>
ClassBuilder<util::FlxTypedSignal<Args...>> defineSignal(
    std::string_view dottedName, const std::source_location& where = std::source_location::current()) {
    using S = util::FlxTypedSignal<Args...>;
    ClassBuilder<S> entry = define<S>(dottedName, where);
    entry.method("add", [](S& s, const Value& fn) { s.add(detail::listenerOf<Args...>(fn)); })
        .method("addOnce", [](S& s, const Value& fn) { s.addOnce(detail::listenerOf<Args...>(fn)); })
        .method("remove", [](S& s, const Value& fn) { s.remove(detail::listenerIdOf(fn)); })
        .method("has", [](const S& s, const Value& fn) { return s.has(detail::listenerIdOf(fn)); })
        .method("dispatch", [](S& s, Args... a) { s.dispatch(a...); })
        .method("removeAll", &S::removeAll)
        .method("destroy", &S::destroy)
        // The listener table, read only: what is listening, what is to go when the dispatch ends.
        .readOnly("handlers", [](const S& s) { return detail::listenersOf(s.handlers()); })
        .readOnly("pendingRemove", [](const S& s) { return detail::listenersOf(s.pendingRemove()); })
        .readOnly("processingListeners", [](const S& s) { return s.processingListeners(); });
    return entry;
}

}  // namespace flixel::reflect
