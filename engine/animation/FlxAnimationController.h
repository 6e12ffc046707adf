#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// A controller's animations by name, in name order. One is held in line: most sprites have a
// single animation, and a sprite's own controller then needs no heap block for it. From two on,
// all of them sit in one sorted array on the heap. Animations held here are never null.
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

    bool empty() const { return begin() == end(); }
    size_t size() const { return static_cast<size_t>(end() - begin()); }
    Entry* begin() { return _many ? _many->data() : &_one; }
    Entry* end() { return _many ? _many->data() + _many->size() : &_one + (_one.anim ? 1 : 0); }
    const Entry* begin() const { return const_cast<AnimationTable*>(this)->begin(); }
    const Entry* end() const { return const_cast<AnimationTable*>(this)->end(); }

    // The entry under the name, or null. Adding or erasing invalidates it.
    Entry* find(const std::string& name);
    const Entry* find(const std::string& name) const { return const_cast<AnimationTable*>(this)->find(name); }
    // The name must not be in the table yet.
    void add(const std::string& name, std::shared_ptr<FlxAnimation> anim);
    void erase(Entry* entry);
    void clear();

private:
    Entry _one;  // the only entry while there is no array
    std::unique_ptr<std::vector<Entry>> _many;
};

// A sprite's named animations: built from its frames by index, name, name prefix with a number,
// or prefix alone; one is current and sets the sprite's frame as it plays.
class FlxAnimationController {
public:
    using FlxAnimationPtr = std::shared_ptr<FlxAnimation>;
    using FramePtr = std::shared_ptr<graphics::frames::FlxFrame>;
    using Indices = std::vector<int32_t>;

    // What a frame step does not read comes first; then what every step reads: the callback's
    // test, the sprite, the frame index, the in-place first animation and the current one. In a
    // sprite's block the sprite's points follow, read by the same update and by drawing.
    std::shared_ptr<FlxPrerotatedAnimation> _prerotated;
    // Ordered by name, so copies re-add animations in a stable order.
    AnimationTable _animations;
    std::function<void(const std::string& name)> finishCallback;
    std::function<void(const std::string& name, int32_t frameNumber, int32_t frameIndex)> callback;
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

    void store(const std::string& name, const FlxAnimationPtr& anim);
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
