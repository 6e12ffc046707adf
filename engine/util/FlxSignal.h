#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "engine/util/IFlxSignal.h"
#include "platform/Error.h"

namespace flixel::util {

// Identity of a listener. Function objects cannot be compared, so every listener carries one:
// a member function bound to an object is identified by (object, method), so two bindings of the
// same method to the same object are the same listener; a plain function by its address; an
// explicit (owner, key) pair by itself; any other callable gets a fresh identity that the caller
// keeps (add() returns it) to remove it later.
class FlxListenerId {
public:
    FlxListenerId() = default;

    static FlxListenerId unique();
    static FlxListenerId keyed(const void* owner, uintptr_t key) {
        FlxListenerId id;
        id._kind = Kind::Keyed;
        id._owner = owner;
        std::memcpy(id._bits.data(), &key, sizeof key);
        return id;
    }
    template <class M>
    static FlxListenerId bound(const void* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Bits), "method pointer too large");
        FlxListenerId id;
        id._kind = Kind::Method;
        id._owner = owner;
        std::memcpy(id._bits.data(), &method, sizeof method);
        return id;
    }

    bool isNull() const { return _kind == Kind::Null; }
    bool operator==(const FlxListenerId& o) const {
        return _kind == o._kind && _owner == o._owner && _serial == o._serial && _bits == o._bits;
    }

private:
    enum class Kind : uint8_t { Null, Unique, Keyed, Method };
    using Bits = std::array<unsigned char, 2 * sizeof(void*)>;
    Kind _kind = Kind::Null;
    const void* _owner = nullptr;
    uint64_t _serial = 0;
    Bits _bits{};
};

// A function value together with its identity. Empty functions are null listeners.
template <class... Args>
class FlxListener {
public:
    using Function = std::function<void(Args...)>;

    FlxListener() = default;
    FlxListener(std::nullptr_t) {}

    // A plain function: identified by its address.
    FlxListener(void (*fn)(Args...)) {
        if (fn) {
            function = fn;
            id = FlxListenerId::bound(nullptr, fn);
        }
    }

    // Any other callable (lambda, std::function): a new identity.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FlxListener> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_v<F&, Args...>>>
    FlxListener(F&& fn) : function(std::forward<F>(fn)) {
        if (function) id = FlxListenerId::unique();
    }

    // A method bound to an object: identified by the pair.
    template <class C, class R, class... M>
    FlxListener(C* object, R (C::*method)(M...)) {
        if (object && method) {
            function = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
            id = FlxListenerId::bound(object, method);
        }
    }
    template <class C, class R, class... M>
    FlxListener(const C* object, R (C::*method)(M...) const) {
        if (object && method) {
            function = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
            id = FlxListenerId::bound(object, method);
        }
    }

    // An explicit identity chosen by the caller (an owner and a key of its own).
    template <class F>
    FlxListener(const void* owner, uintptr_t key, F&& fn) : function(std::forward<F>(fn)) {
        if (function) id = FlxListenerId::keyed(owner, key);
    }

    explicit operator bool() const { return static_cast<bool>(function) && !id.isNull(); }

    Function function;
    FlxListenerId id;
};

// One registered listener.
template <class... Args>
class FlxSignalHandler : public IFlxDestroyable {
public:
    FlxSignalHandler(FlxListener<Args...> listener_, bool dispatchOnce_)
        : listener(std::move(listener_)), dispatchOnce(dispatchOnce_) {}

    // Clears the listener. While the listener is running, its function object is released only
    // once the call has returned (a listener may remove itself or clear its signal).
    void destroy() override {
        destroyed = true;
        listener.id = FlxListenerId();
        if (calls == 0) listener.function = nullptr;
    }
    bool isNull() const { return destroyed; }

    FlxListener<Args...> listener;
    bool dispatchOnce;
    int calls = 0;
    bool destroyed = false;
};

// A list of listeners called together, in order of registration. Listeners added during a dispatch
// are called in that dispatch; removals asked for during a dispatch take effect when it ends.
// FlxSignal (FlxSignal0) takes no arguments; FlxSignal1 ... FlxSignal4 take one to four.
template <class... Args>
class FlxTypedSignal : public IFlxSignal {
public:
    using Listener = FlxListener<Args...>;
    using Handler = FlxSignalHandler<Args...>;
    using HandlerPtr = std::shared_ptr<Handler>;

    FlxTypedSignal() : _s(std::make_shared<State>()) {}
    FlxTypedSignal(const FlxTypedSignal&) = delete;
    FlxTypedSignal& operator=(const FlxTypedSignal&) = delete;
    ~FlxTypedSignal() override { release(); }

    // Each returns the listener's identity (null for a null listener), for a later remove or has.
    FlxListenerId add(Listener listener) {
        return listener ? registerListener(std::move(listener), false)->listener.id : FlxListenerId();
    }
    FlxListenerId addOnce(Listener listener) {
        return listener ? registerListener(std::move(listener), true)->listener.id : FlxListenerId();
    }
    template <class C, class M>
    FlxListenerId add(C* object, M method) {
        return add(Listener(object, method));
    }
    template <class C, class M>
    FlxListenerId addOnce(C* object, M method) {
        return addOnce(Listener(object, method));
    }

    void remove(const FlxListenerId& id) {
        if (id.isNull()) return;
        HandlerPtr handler = getHandler(id);
        if (!handler) return;
        if (_s->processingListeners) {
            _s->pendingRemove.push_back(handler);
            return;
        }
        removeHandler(handler);
    }
    void remove(const Listener& listener) { remove(listener.id); }
    template <class C, class M>
    void remove(C* object, M method) {
        remove(FlxListenerId::bound(object, method));
    }

    bool has(const FlxListenerId& id) const { return !id.isNull() && getHandler(id) != nullptr; }
    bool has(const Listener& listener) const { return has(listener.id); }
    template <class C, class M>
    bool has(C* object, M method) const {
        return has(FlxListenerId::bound(object, method));
    }

    void removeAll() override {
        // Detach first: a handler's destroy must not see a list being cleared under it.
        std::vector<HandlerPtr> old;
        old.swap(_s->handlers);
        for (auto& h : old) h->destroy();
    }

    // Ends the signal's use. Safe during its own dispatch (the dispatch stops after the running
    // listener) and safe twice.
    void destroy() override {
        release();
        // A fresh state lets the object be used again instead of leaving dangling lists.
        _s = std::make_shared<State>();
    }

    void dispatch(const Args&... args) {
        // The dispatch keeps the state alive, so a listener may destroy or even delete the signal.
        std::shared_ptr<State> s = _s;
        s->processingListeners = true;
        struct Finish {
            FlxTypedSignal* self;
            std::shared_ptr<State>& s;
            ~Finish() {
                if (!s->destroyed) self->finishDispatch(*s);
            }
        } finish{this, s};

        for (size_t i = 0; !s->destroyed && i < s->handlers.size(); ++i) {
            HandlerPtr h = s->handlers[i];
            if (h->destroyed) continue;
            {
                struct Call {
                    Handler& h;
                    explicit Call(Handler& h_) : h(h_) { ++h_.calls; }
                    ~Call() {
                        if (--h.calls == 0 && h.destroyed) h.listener.function = nullptr;
                    }
                } call(*h);
                h->listener.function(args...);
            }
            if (s->destroyed) break;
            if (h->dispatchOnce && !h->destroyed) {
                if (s->processingListeners)
                    s->pendingRemove.push_back(h);
                else
                    removeHandler(h);
            }
        }
    }

    void operator()(const Args&... args) { dispatch(args...); }

    // Read access for inspection.
    const std::vector<HandlerPtr>& handlers() const { return _s->handlers; }
    const std::vector<HandlerPtr>& pendingRemove() const { return _s->pendingRemove; }
    bool processingListeners() const { return _s->processingListeners; }

private:
    struct State {
        std::vector<HandlerPtr> handlers;
        std::vector<HandlerPtr> pendingRemove;
        bool processingListeners = false;
        bool destroyed = false;
    };

    // Destroys every handler and stops a dispatch in progress.
    void release() {
        removeAll();
        _s->pendingRemove.clear();
        _s->destroyed = true;
    }

    HandlerPtr getHandler(const FlxListenerId& id) const {
        for (const auto& h : _s->handlers)
            if (!h->destroyed && h->listener.id == id) return h;
        return nullptr;
    }

    HandlerPtr registerListener(Listener listener, bool dispatchOnce) {
        HandlerPtr handler = getHandler(listener.id);
        if (!handler) {
            handler = std::make_shared<Handler>(std::move(listener), dispatchOnce);
            _s->handlers.push_back(handler);
            return handler;
        }
        if (handler->dispatchOnce != dispatchOnce)
            throw platform::Error(
                "You cannot addOnce() then add() the same listener without removing the relationship first.");
        // Added again after a removal asked for during this dispatch: the listener stays.
        auto& pending = _s->pendingRemove;
        pending.erase(std::remove(pending.begin(), pending.end(), handler), pending.end());
        return handler;
    }

    void removeHandler(const HandlerPtr& handler) {
        if (handler->destroyed) return;
        auto& list = _s->handlers;
        auto it = std::find(list.begin(), list.end(), handler);
        if (it != list.end()) list.erase(it);
        handler->destroy();
    }

    void finishDispatch(State& s) {
        s.processingListeners = false;
        for (size_t i = 0; i < s.pendingRemove.size() && !s.destroyed; ++i) {
            HandlerPtr h = s.pendingRemove[i];
            removeHandler(h);
        }
        if (!s.pendingRemove.empty()) s.pendingRemove = std::vector<HandlerPtr>();
    }

    std::shared_ptr<State> _s;
};

using FlxSignal0 = FlxTypedSignal<>;
using FlxSignal = FlxSignal0;
template <class A>
using FlxSignal1 = FlxTypedSignal<A>;
template <class A, class B>
using FlxSignal2 = FlxTypedSignal<A, B>;
template <class A, class B, class C>
using FlxSignal3 = FlxTypedSignal<A, B, C>;
template <class A, class B, class C, class D>
using FlxSignal4 = FlxTypedSignal<A, B, C, D>;

}  // namespace flixel::util
