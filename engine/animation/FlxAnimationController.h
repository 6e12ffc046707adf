#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxPrerotatedAnimation.h"

namespace flixel {
class FlxSprite;
}
namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::animation {

// A callback held out of line: unset, it is one pointer in the controller (every sprite has a
// controller, few set a callback). Assigned, tested and called like the std::function it holds.
template <class Signature>
class OutOfLineFunction;
template <class R, class... A>
class OutOfLineFunction<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    OutOfLineFunction() = default;
    OutOfLineFunction(std::nullptr_t) {}
    OutOfLineFunction(const OutOfLineFunction& other) { *this = other.function(); }
    OutOfLineFunction& operator=(const OutOfLineFunction& other) {
        if (this != &other) *this = other.function();
        return *this;
    }
    OutOfLineFunction(OutOfLineFunction&&) noexcept = default;
    OutOfLineFunction& operator=(OutOfLineFunction&&) noexcept = default;
    OutOfLineFunction& operator=(std::nullptr_t) {
        // Kept, emptied: a callback may clear itself while it runs.
        if (_f) *_f = nullptr;
        return *this;
    }
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, OutOfLineFunction> &&
                                                std::is_constructible_v<Function, F&&>>>
    OutOfLineFunction& operator=(F&& f) {
        if (_f)
            *_f = std::forward<F>(f);
        else if (Function made(std::forward<F>(f)); made)
            _f = std::make_unique<Function>(std::move(made));
        return *this;
    }

    explicit operator bool() const { return _f && *_f; }
    R operator()(A... args) const {
        if (!_f) throw std::bad_function_call();
        return (*_f)(std::forward<A>(args)...);
    }
    // The function held; an empty one when none is.
    Function function() const { return _f ? *_f : Function(); }

private:
    std::unique_ptr<Function> _f;
};

// Animations as definitions (what `add` is given), in name order, for many controllers to share:
// sprites of one look take one set (`useAnimations`) instead of each adding the same animations,
// and each makes an animation of its own only when one is first asked for. Made by a controller
// from its animations (`shareAnimations`); never changed after.
class AnimationSet {
public:
    struct Definition {
        std::string name;
        // Read-only while shared: an animation made from it copies it before an append.
        FlxAnimation::FrameList frames;
        double frameRate = 0;
        bool looped = true;
        bool flipX = false;
        bool flipY = false;
    };
    // A table marks what it took from its set in one word.
    static constexpr size_t kMaxSize = 64;

    const std::vector<Definition>& definitions() const { return _definitions; }
    // The position of the definition under the name, or -1.
    int32_t indexOf(const std::string& name) const;

private:
    friend class FlxAnimationController;
    std::vector<Definition> _definitions;
    int32_t _highestFrame = -1;  // the largest frame index of any definition
};

// A controller's animations by name, in name order. One is held in line: most sprites have a
// single animation, and a sprite's own controller then needs no heap block for it. From two on,
// all of them sit in one sorted array on the heap. Animations held here are never null. Beside
// them the table may draw on a shared set: a name the table does not hold is then the set's
// definition, until it is taken (made into an animation here, replaced or removed).
class AnimationTable {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<FlxAnimation> anim;
    };

    AnimationTable() = default;
    AnimationTable(AnimationTable&& other) noexcept;
    AnimationTable& operator=(AnimationTable&& other) noexcept;
    AnimationTable(const AnimationTable&) = delete;
    AnimationTable& operator=(const AnimationTable&) = delete;

    // The animations held (not the set's definitions not yet taken).
    Entry* begin() { return _many ? _many->data() : &_one; }
    Entry* end() { return _many ? _many->data() + _many->size() : &_one + (_one.anim ? 1 : 0); }
    const Entry* begin() const { return const_cast<AnimationTable*>(this)->begin(); }
    const Entry* end() const { return const_cast<AnimationTable*>(this)->end(); }

    // The entry under the name, or null. Adding or erasing invalidates it.
    Entry* find(const std::string& name);
    const Entry* find(const std::string& name) const { return const_cast<AnimationTable*>(this)->find(name); }
    // The name must not be in the table yet.
    Entry* add(const std::string& name, std::shared_ptr<FlxAnimation> anim);
    void erase(Entry* entry);
    // Drops the animations and the set.
    void clear();

    // The set drawn on (null when none). Only an empty table takes one.
    const std::shared_ptr<const AnimationSet>& set() const { return _set; }
    void useSet(std::shared_ptr<const AnimationSet> set);
    // The set's definition under the name while it is not taken, else null.
    const AnimationSet::Definition* untaken(const std::string& name, size_t* index = nullptr) const;
    bool taken(size_t index) const { return (_taken >> index) & 1; }
    void take(size_t index) { _taken |= uint64_t{1} << index; }

private:
    Entry _one;  // the only entry while there is no array
    std::unique_ptr<std::vector<Entry>> _many;
    std::shared_ptr<const AnimationSet> _set;
    uint64_t _taken = 0;  // bit i: the set's definition i is taken
};

// A sprite's named animations: built from its frames by index, name, name prefix with a number,
// or prefix alone; one is current and sets the sprite's frame as it plays.
class FlxAnimationController {
public:
    using FlxAnimationPtr = std::shared_ptr<FlxAnimation>;
    using FramePtr = std::shared_ptr<graphics::frames::FlxFrame>;
    using Indices = std::vector<int32_t>;
    using FinishCallback = OutOfLineFunction<void(const std::string& name)>;
    using FrameCallback =
        OutOfLineFunction<void(const std::string& name, int32_t frameNumber, int32_t frameIndex)>;

    // What a frame step does not read comes first; then what every step reads: the callback's
    // test, the sprite, the frame index, the in-place first animation and the current one. In a
    // sprite's block the sprite's points follow, read by the same update and by drawing.
    std::shared_ptr<FlxPrerotatedAnimation> _prerotated;
    // Ordered by name, so copies re-add animations in a stable order.
    AnimationTable _animations;
    FinishCallback finishCallback;
    FrameCallback callback;
    FlxSprite* _sprite = nullptr;
    int32_t frameIndex = -1;  // written through set_frameIndex

private:
    bool _firstAnimationMade = false;
    // The first animation of a sprite's own controller is made in place here, inside the
    // sprite's block, instead of in a heap block of its own: most sprites have one animation,
    // read on every update. Later ones get blocks of their own.
    alignas(FlxAnimation) unsigned char _firstAnimation[sizeof(FlxAnimation)];
    FlxAnimationPtr _curAnim;

public:
    explicit FlxAnimationController(FlxSprite* sprite);
    ~FlxAnimationController();
    FlxAnimationController(const FlxAnimationController&) = delete;
    FlxAnimationController& operator=(const FlxAnimationController&) = delete;

    void update(double elapsed);
    FlxAnimationController& copyFrom(FlxAnimationController& controller);
    void createPrerotated(FlxAnimationController* parent = nullptr);
    void destroyAnimations();
    void destroy();
    void clearPrerotated();
    void clearAnimations();

    void add(const std::string& name, const Indices& frames, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    // The list itself is kept when every index is in range (so later appends reach it).
    void add(const std::string& name, const std::shared_ptr<Indices>& frames, double frameRate = 30,
             bool looped = true, bool flipX = false, bool flipY = false);
    void append(const std::string& name, const Indices& frames);
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                    int32_t frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);
    void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);
    void addByStringIndices(const std::string& name, const std::string& prefix,
                            const std::vector<std::string>& indices, const std::string& postfix,
                            int32_t frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    void appendByStringIndices(const std::string& name, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix);
    void addByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                      const std::string& postfix, int32_t frameRate = 30, bool looped = true,
                      bool flipX = false, bool flipY = false);
    void appendByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                         const std::string& postfix);
    void addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate = 30,
                     bool looped = true, bool flipX = false, bool flipY = false);
    void appendByPrefix(const std::string& name, const std::string& prefix);

    // The animations as a set other controllers can take (their lists shared, not copied); null
    // past AnimationSet::kMaxSize of them.
    std::shared_ptr<const AnimationSet> shareAnimations() const;
    // Replaces the animations with the set's (the prerotated one stays). Each is made the first
    // time it is asked for: by name, played, copied. A set showing frames this sprite lacks is
    // added as `add` would, one animation at a time.
    void useAnimations(const std::shared_ptr<const AnimationSet>& set);

    int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) const;
    void remove(const std::string& name);
    FlxAnimationPtr getByName(const std::string& name) const;
    // An empty name stops and clears the current animation.
    void play(const std::string& animName, bool force = false, bool reversed = false, int32_t frame = 0);
    void reset();
    void finish();
    void stop();
    void pause();
    void resume();
    void reverse();
    void randomFrame();
    void fireCallback();
    void fireFinishCallback(const std::string& name);
    int32_t getFrameIndex(const FramePtr& frame) const;
    std::vector<std::string> getNameList() const;

    const FlxAnimationPtr& get_curAnim() const { return _curAnim; }
    FlxAnimationPtr set_curAnim(const FlxAnimationPtr& anim);
    int32_t set_frameIndex(int32_t frame);
    std::string get_frameName() const;
    std::string set_frameName(const std::string& value);
    std::string get_name() const { return _curAnim ? _curAnim->name : std::string(); }
    std::string set_name(const std::string& value) {
        play(value);
        return value;
    }
    bool get_paused() const { return _curAnim ? _curAnim->paused : false; }
    bool set_paused(bool value);
    bool get_finished() const { return _curAnim ? _curAnim->finished : true; }
    bool set_finished(bool value);
    int32_t get_frames() const;

private:
    // A sprite's own controller makes its first animation in place (see _firstAnimation).
    FlxAnimationPtr makeAnimation(const std::string& name, const std::shared_ptr<Indices>& frames,
                                  double frameRate, bool looped, bool flipX, bool flipY);

    // The entry under the name, made from the set's definition when the set still has it.
    AnimationTable::Entry* entryFor(const std::string& name);
    void store(const std::string& name, const FlxAnimationPtr& anim);
    // The animations as definitions, in name order: those held and the set's not taken.
    // `shared`: the list is a set's.
    struct Listed {
        AnimationSet::Definition definition;
        bool shared = false;
    };
    std::vector<Listed> listed() const;
    // The animation's list, made its own first when it is a list shared through the frames.
    Indices& appendable(FlxAnimation& anim) const;
    void findByPrefix(std::vector<FramePtr>& out, const std::string& prefix) const;
    void byPrefixHelper(Indices& target, std::vector<FramePtr>& found, const std::string& prefix) const;
    void byNamesHelper(Indices& target, const std::vector<std::string>& names) const;
    void byStringIndicesHelper(Indices& target, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix) const;
    void byIndicesHelper(Indices& target, const std::string& prefix, const Indices& indices,
                         const std::string& postfix) const;
};

}  // namespace flixel::animation
