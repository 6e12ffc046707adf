/*
 * Keeps a sprite's named animations, steps the current one and turns its frame indices into the
 * frame the sprite shows. The adding methods resolve indices, names or prefixes to an index list,
 * which makeAnimation wraps and store files under its name. A shared set can be attached whole
 * instead, and entryFor then builds each of its animations on first request. On update the current
 * animation steps and calls back into set_frameIndex, which hands the frame to the sprite and
 * fires the frame callback. The sprite needs its frames before animations are added, since the
 * lists are checked against them or looked up in them.
 */
#include "engine/animation/FlxAnimationController.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxRandom.h"

namespace flixel::animation {

using graphics::frames::FlxFrame;

namespace {
// The handle for an index the list lacks: constant-initialised, so no guard is tested per step.
const FlxAnimationController::FramePtr noFrame;

// True when sprite.set_frame would run FlxSprite's own: the frame step then calls its body,
// without the virtual call and the handle it hands back. GCC reads the override from the
// object's virtual table (its bound member pointer conversion); other compilers, and tests that
// turn the reads off, keep the call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
inline bool setsFrameItself(FlxSprite& sprite) {
    // Answering false is the fallback that keeps behaviour right in every case: set_frameIndex
    // then makes the ordinary virtual call.
    if (!virtualTableReads::active()) return false;
    using SetFrame =
        FlxAnimationController::FramePtr (*)(FlxSprite*, const FlxAnimationController::FramePtr&);
    return reinterpret_cast<SetFrame>(sprite.*(&FlxSprite::set_frame)) ==
           reinterpret_cast<SetFrame>(&FlxSprite::set_frame);
}
#pragma GCC diagnostic pop
#else
inline bool setsFrameItself(FlxSprite&) {
    return false;
}
#endif
}  // namespace

// The table keeps a lone animation in _one and moves to a name-sorted vector, _many, at the
// second. _set holds definitions not built yet, and _taken marks those that were built, replaced
// or removed, so it must travel together with the set.
AnimationTable::AnimationTable(AnimationTable&& other) noexcept
    : _one(std::move(other._one)),
      _many(std::move(other._many)),
      _set(std::move(other._set)),
      _taken(std::exchange(other._taken, 0)) {
    // A moved-from string has unspecified contents, so the name is cleared by hand; the moved
    // pointers are null by themselves.
    other._one.name.clear();
}

AnimationTable& AnimationTable::operator=(AnimationTable&& other) noexcept {
    // Without this test a self-assignment would clear the name and animation it had just kept.
    if (this != &other) {
        _one = std::move(other._one);
        _many = std::move(other._many);
        _set = std::move(other._set);
        _taken = std::exchange(other._taken, 0);
        other._one.name.clear();
        other._one.anim = nullptr;
    }
    return *this;
}

namespace {
// Ordering for the binary searches in _many; find and add must use the same one, or an entry could
// be filed where find does not look.
bool nameBefore(const AnimationTable::Entry& e, const std::string& name) {
    return e.name < name;
}
}  // namespace

AnimationTable::Entry* AnimationTable::find(const std::string& name) {
    // The test of anim matters for the empty name: an unused _one also has an empty name and would
    // otherwise count as a match.
    if (!_many) return _one.anim && _one.name == name ? &_one : nullptr;
    auto it = std::lower_bound(_many->begin(), _many->end(), name, nameBefore);
    return it != _many->end() && it->name == name ? &*it : nullptr;
}

// Files the animation without looking for a duplicate, so callers first make sure with find that
// the name is free. The returned pointer goes stale at the next add or erase, which may move the
// entries.
AnimationTable::Entry* AnimationTable::add(const std::string& name, std::shared_ptr<FlxAnimation> anim) {
    if (!_many) {
        if (!_one.anim) {
            _one.name = name;
            _one.anim = std::move(anim);
            return &_one;
        }
        // The second animation switches the table to the vector. With "walk" in _one and "idle"
        // arriving, "walk" moves over first, then the search below puts "idle" in front of it.
        // From here on _one stays empty until the whole table is cleared or replaced.
        auto many = std::make_unique<std::vector<Entry>>();
        many->reserve(2);
        many->push_back(std::move(_one));
        _one.name.clear();
        _one.anim = nullptr;
        _many = std::move(many);
    }
    auto it = std::lower_bound(_many->begin(), _many->end(), name, nameBefore);
    return &*_many->insert(it, Entry{name, std::move(anim)});
}

void AnimationTable::erase(Entry* entry) {
    if (entry == &_one) {
        _one.name.clear();
        _one.anim = nullptr;
    } else {
        // The entry's offset from the start of the vector gives its position, so the pointer must
        // come from a find or add with no change to the table since. The vector remains in use
        // even when this empties it.
        _many->erase(_many->begin() + (entry - _many->data()));
    }
}

void AnimationTable::clear() {
    _one.name.clear();
    _one.anim = nullptr;
    _many.reset();
    _set = nullptr;
    _taken = 0;
}

// Attaches a set with no definition taken. Animations already in the table are left alone, so
// useAnimations clears them first; otherwise a name could be present both as an entry and as a
// definition.
void AnimationTable::useSet(std::shared_ptr<const AnimationSet> set) {
    _set = std::move(set);
    _taken = 0;
}

// Finds a definition that still waits to be built. When the result is null, index is left
// unwritten.
const AnimationSet::Definition* AnimationTable::untaken(const std::string& name, size_t* index) const {
    if (!_set) return nullptr;
    const int32_t at = _set->indexOf(name);
    if (at < 0 || taken(static_cast<size_t>(at))) return nullptr;
    if (index) *index = static_cast<size_t>(at);
    return &_set->definitions()[static_cast<size_t>(at)];
}

// The binary search relies on the definitions being sorted by name, which shareAnimations gets
// from listed.
int32_t AnimationSet::indexOf(const std::string& name) const {
    auto it = std::lower_bound(_definitions.begin(), _definitions.end(), name,
                               [](const Definition& d, const std::string& n) { return d.name < n; });
    return it != _definitions.end() && it->name == name ? static_cast<int32_t>(it - _definitions.begin())
                                                        : -1;
}

FlxAnimationController::FlxAnimationController(FlxSprite* sprite) : _sprite(sprite) {}

FlxAnimationController::~FlxAnimationController() {
    // The first animation was built by placement new in the controller's own buffer, so no pointer
    // deletes it and its destructor is called by hand. The flag stays set after that animation is
    // replaced or removed, so this runs once in either case.
    if (_firstAnimationMade) std::launder(reinterpret_cast<FlxAnimation*>(_firstAnimation))->~FlxAnimation();
}

// Only builds the animation; the caller has to file it, through store or the table's add.
FlxAnimationController::FlxAnimationPtr FlxAnimationController::makeAnimation(
    const std::string& name, const std::shared_ptr<Indices>& frames, double frameRate, bool looped,
    bool flipX, bool flipY) {
    // Only the controller a sprite holds as its own: the handle then shares the sprite's block,
    // so the animation lives as long as any holder of it. The slot is used once; a replaced first
    // animation stays destroyed in place until the block goes.
    if (!_firstAnimationMade && _sprite && _sprite->animation.get() == this) {
        // The flag is set after the constructor returns, so a constructor that throws leaves the
        // slot free and the destructor has nothing to undo.
        auto* anim = new (_firstAnimation) FlxAnimation(this, name, frames, frameRate, looped, flipX, flipY);
        _firstAnimationMade = true;
        return FlxAnimationPtr(_sprite->animation, anim);
    }
    return std::make_shared<FlxAnimation>(this, name, frames, frameRate, looped, flipX, flipY);
}

// A current animation takes precedence: the prerotated sheet follows the sprite's angle only while
// none is current.
void FlxAnimationController::update(double elapsed) {
    if (_curAnim) {
        _curAnim->update(elapsed);
    } else if (_prerotated && _sprite) {
        _prerotated->set_angle(_sprite->angle);
    }
}

// Lists every animation, built or not, in name order. Taken definitions are skipped: they were
// either built, and so come from the table, or replaced or removed. The flag beside each
// definition tells whether its frame list belongs to a set and must not be changed.
std::vector<FlxAnimationController::Listed> FlxAnimationController::listed() const {
    std::vector<Listed> out;
    for (const auto& [name, anim] : _animations)
        out.push_back({{name, anim->frames, anim->frameRate, anim->looped, anim->flipX, anim->flipY},
                       anim->_framesShared});
    if (const auto& set = _animations.set()) {
        const auto& definitions = set->definitions();
        for (size_t i = 0; i < definitions.size(); ++i)
            if (!_animations.taken(i)) out.push_back({definitions[i], true});
    }
    // Both parts are sorted, but one simply follows the other. The set made by shareAnimations
    // needs a single order, because indexOf searches it by halves.
    std::sort(out.begin(), out.end(),
              [](const Listed& a, const Listed& b) { return a.definition.name < b.definition.name; });
    return out;
}

// Rebuilds the other controller's animations here through add, so indices this sprite has no frame
// for are dropped, and an animation left with none is not copied.
FlxAnimationController& FlxAnimationController::copyFrom(FlxAnimationController& other) {
    destroyAnimations();
    for (const auto& [d, shared] : other.listed()) {
        add(d.name, d.frames, d.frameRate, d.looped, d.flipX, d.flipY);
        // Kept as it was given, a set's list stays read-only in the copy too.
        if (auto* entry = shared ? _animations.find(d.name) : nullptr)
            if (entry->anim->frames == d.frames) entry->anim->_framesShared = true;
    }
    if (other._prerotated) createPrerotated();
    // play starts the copy from its first position and does nothing if the name was not copied.
    // The call after it matches only the frame shown; the place within the animation is not
    // carried over.
    if (other._curAnim && !other._curAnim->name.empty()) play(other._curAnim->name);
    set_frameIndex(other.frameIndex);
    return *this;
}

// Replaces all animations with a prerotated one. The baked angle is read from the parent's sprite
// (0 without one), while the angle shown is that of this controller's own sprite, applied at once
// instead of at the next update.
void FlxAnimationController::createPrerotated(FlxAnimationController* parent) {
    destroyAnimations();
    if (!parent) parent = this;
    _prerotated = std::make_shared<FlxPrerotatedAnimation>(
        parent, parent->_sprite ? parent->_sprite->bakedRotationAngle : 0);
    if (_sprite) _prerotated->set_angle(_sprite->angle);
}

void FlxAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void FlxAnimationController::destroy() {
    destroyAnimations();
    _animations.clear();
    callback = nullptr;
    // Without a sprite get_frames gives 0 and set_frameIndex leaves frameIndex as it is.
    _sprite = nullptr;
}

void FlxAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

// The table is moved aside before any animation is destroyed, so the controller is already empty
// and has no current animation while the destroy calls run. An attached set goes with it;
// definitions never built need no destroying.
void FlxAnimationController::clearAnimations() {
    auto old = std::move(_animations);
    _animations.clear();
    _curAnim = nullptr;
    for (auto& [name, anim] : old) anim->destroy();
}

// Takes a snapshot of the animations for other controllers to use. It gives null when there are
// more than a set can hold, and useAnimations then only clears, so the caller has to handle that
// case itself.
std::shared_ptr<const AnimationSet> FlxAnimationController::shareAnimations() const {
    auto all = listed();
    if (all.size() > AnimationSet::kMaxSize) return nullptr;
    auto set = std::make_shared<AnimationSet>();
    set->_definitions.reserve(all.size());
    for (auto& [d, shared] : all) {
        // A list of the frames' own (by prefix) or a set's is read-only already; any other one may
        // still be appended to through the animation holding it, so the set takes a copy.
        const bool readOnly =
            shared || (_sprite && _sprite->frames && _sprite->frames->isSharedFrameList(d.frames.get()));
        if (!readOnly) d.frames = std::make_shared<Indices>(d.frames ? *d.frames : Indices());
        // The highest index over all lists lets useAnimations decide with one comparison whether
        // every list fits a sprite.
        for (int32_t f : *d.frames) set->_highestFrame = std::max(set->_highestFrame, f);
        set->_definitions.push_back(std::move(d));
    }
    return set;
}

void FlxAnimationController::useAnimations(const std::shared_ptr<const AnimationSet>& set) {
    clearAnimations();
    if (!set) return;
    // A set whose highest index is 11 fits a sprite of 12 frames (11 < 12) and is attached
    // unbuilt. For a sprite of 10 frames it does not fit, so the loop below builds each animation
    // through add, which drops 10 and 11 from copies of the lists.
    if (set->_highestFrame < get_frames()) {
        _animations.useSet(set);
        return;
    }
    for (const auto& d : set->definitions()) {
        add(d.name, d.frames, d.frameRate, d.looped, d.flipX, d.flipY);
        // Only a list that add took over unchanged is still the set's; one that lost indices is
        // already a private copy and may be appended to directly.
        if (auto* entry = _animations.find(d.name))
            if (entry->anim->frames == d.frames) entry->anim->_framesShared = true;
    }
}

// Looks among the built animations first, then builds the set's definition if one still waits.
// Null means the name is unknown in both places. The pointer holds only until the table next
// changes.
AnimationTable::Entry* FlxAnimationController::entryFor(const std::string& name) {
    if (auto* entry = _animations.find(name)) return entry;
    size_t index = 0;
    const auto* d = _animations.untaken(name, &index);
    if (!d) return nullptr;
    // Made as `add` would have made it when the set was taken.
    auto anim = makeAnimation(d->name, d->frames, d->frameRate, d->looped, d->flipX, d->flipY);
    anim->_framesShared = true;
    // Unmarked, the definition would appear a second time in listed and getNameList beside the
    // animation built from it.
    _animations.take(index);
    return _animations.add(name, std::move(anim));
}

// Files an animation under its name, replacing one already there.
void FlxAnimationController::store(const std::string& name, const FlxAnimationPtr& anim) {
    if (auto* entry = _animations.find(name)) {
        // The replaced animation is destroyed; when it was current, nothing is current until the
        // next play.
        auto old = entry->anim;
        entry->anim = anim;
        if (old == _curAnim) _curAnim = nullptr;
        old->destroy();
        return;
    }
    // A set's definition under the name is replaced unmade.
    size_t index = 0;
    // Without the mark, removing the new animation later would bring the set's definition back
    // under this name.
    if (_animations.untaken(name, &index)) _animations.take(index);
    _animations.add(name, anim);
}

int32_t FlxAnimationController::get_frames() const {
    return _sprite ? _sprite->numFrames : 0;
}

// Copies the caller's list, so later changes to that vector do not reach the animation. The
// overload below shares the list it is given.
void FlxAnimationController::add(const std::string& name, const Indices& frames, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
    add(name, std::make_shared<Indices>(frames), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::add(const std::string& name, const std::shared_ptr<Indices>& frames,
                                 double frameRate, bool looped, bool flipX, bool flipY) {
    if (!frames) return;
    int32_t numFrames = get_frames();
    std::shared_ptr<Indices> list = frames;
    bool copied = false;
    // Runs from the end so that an erase shifts only elements already checked. The list is copied
    // at the first index to drop, because the caller or other sprites may share it. With 4 frames,
    // {0, 5, 2} keeps 2, copies and drops 5, keeps 0, and ends as {0, 2}.
    for (size_t i = frames->size(); i-- > 0;) {
        if ((*list)[i] >= numFrames) {
            if (!copied) {
                list = std::make_shared<Indices>(*frames);
                copied = true;
            }
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Nothing is stored when no index is left, so an animation already under this name stays as it
    // was.
    if (list->empty()) return;
    store(name, makeAnimation(name, list, frameRate, looped, flipX, flipY));
}

// Gives a list that may be changed. A list owned by a set or by the collection's prefix lists is
// copied first, as appending in place would lengthen the animations of other sprites too. Once
// copied, it is returned directly by later calls.
FlxAnimationController::Indices& FlxAnimationController::appendable(FlxAnimation& anim) const {
    if (!anim.frames) anim.frames = std::make_shared<Indices>();
    if (anim._framesShared ||
        (_sprite && _sprite->frames && _sprite->frames->isSharedFrameList(anim.frames.get()))) {
        anim.frames = std::make_shared<Indices>(*anim.frames);
        anim._framesShared = false;
    }
    return *anim.frames;
}

void FlxAnimationController::append(const std::string& name, const Indices& frames) {
    // getByName builds a set's animation if needed, so an animation that was only defined can be
    // appended to.
    auto anim = getByName(name);
    if (!anim) return;
    int32_t numFrames = get_frames();
    for (int32_t f : frames)
        if (f < numFrames) appendable(*anim).push_back(f);
}

void FlxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                        int32_t frameRate, bool looped, bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    auto list = std::make_shared<Indices>();
    // Names the sprite's collection lacks are skipped, so the animation may be shorter than the
    // list of names.
    byNamesHelper(*list, frameNames);
    if (list->empty()) return;
    store(name, makeAnimation(name, list, frameRate, looped, flipX, flipY));
}

void FlxAnimationController::appendByNames(const std::string& name,
                                           const std::vector<std::string>& frameNames) {
    auto anim = getByName(name);
    if (anim && _sprite && _sprite->frames) byNamesHelper(appendable(*anim), frameNames);
}

void FlxAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                                const std::vector<std::string>& indices,
                                                const std::string& postfix, int32_t frameRate, bool looped,
                                                bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    auto list = std::make_shared<Indices>();
    byStringIndicesHelper(*list, prefix, indices, postfix);
    if (list->empty()) return;
    store(name, makeAnimation(name, list, frameRate, looped, flipX, flipY));
}

void FlxAnimationController::appendByStringIndices(const std::string& name, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) {
    auto anim = getByName(name);
    if (anim && _sprite && _sprite->frames)
        byStringIndicesHelper(appendable(*anim), prefix, indices, postfix);
}

void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const Indices& indices, const std::string& postfix,
                                          int32_t frameRate, bool looped, bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    auto list = std::make_shared<Indices>();
    byIndicesHelper(*list, prefix, indices, postfix);
    if (list->empty()) return;
    store(name, makeAnimation(name, list, frameRate, looped, flipX, flipY));
}

void FlxAnimationController::appendByIndices(const std::string& name, const std::string& prefix,
                                             const Indices& indices, const std::string& postfix) {
    auto anim = getByName(name);
    if (anim && _sprite && _sprite->frames) byIndicesHelper(appendable(*anim), prefix, indices, postfix);
}

// The index list for a prefix is found once per frame collection and then shared by the animations
// added with it, which saves the search and sort for each further sprite.
void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix,
                                         int32_t frameRate, bool looped, bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    auto& shared = _sprite->frames->prefixFrameLists[prefix];
    // A changed frame count means the collection has changed since the list was made, so the list
    // is built again.
    if (!shared.list || shared.numFrames != _sprite->frames->get_numFrames()) {
        std::vector<FramePtr> found;
        findByPrefix(found, prefix);
        auto list = std::make_shared<Indices>();
        if (!found.empty()) byPrefixHelper(*list, found, prefix);
        // A new list replaces the old one instead of refilling it, so animations that hold the old
        // list keep their frames. An empty result is stored too, which spares a repeated search
        // for a prefix without matches.
        shared.list = list;
        shared.numFrames = _sprite->frames->get_numFrames();
    }
    if (shared.list->empty()) return;
    store(name, makeAnimation(name, shared.list, frameRate, looped, flipX, flipY));
}

void FlxAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    auto anim = getByName(name);
    if (!anim || !_sprite || !_sprite->frames) return;
    // Searches afresh and checks for a match before asking for an appendable list, so a prefix
    // without matches causes no copy.
    std::vector<FramePtr> found;
    findByPrefix(found, prefix);
    if (!found.empty()) byPrefixHelper(appendable(*anim), found, prefix);
}

// Expects the caller to have checked the sprite and its frames. Matches come in collection order;
// byPrefixHelper sorts them.
void FlxAnimationController::findByPrefix(std::vector<FramePtr>& out, const std::string& prefix) const {
    for (const auto& f : _sprite->frames->frames)
        if (f->name && f->name->starts_with(prefix)) out.push_back(f);
}

// Needs at least one match, since the first name sets the postfix length for the whole sort. found
// is reordered in place.
void FlxAnimationController::byPrefixHelper(Indices& target, std::vector<FramePtr>& found,
                                            const std::string& prefix) const {
    const std::string& first = *found[0]->name;
    // The postfix runs from the first dot after the prefix. For prefix "walk" and name
    // "walk0001.png" the dot is at 8 of 12 characters, which gives a length of 4; without a dot it
    // is 0.
    size_t dot = first.find('.', prefix.size());
    int32_t postfixLength = dot == std::string::npos ? 0 : static_cast<int32_t>(first.size() - dot);
    FlxFrame::sort(found, static_cast<int32_t>(prefix.size()), postfixLength);
    for (const auto& f : found) target.push_back(getFrameIndex(f));
}

void FlxAnimationController::byNamesHelper(Indices& target, const std::vector<std::string>& names) const {
    const auto& hash = _sprite->frames->framesHash;
    for (const auto& n : names) {
        auto it = hash.find(n);
        if (it != hash.end()) target.push_back(getFrameIndex(it->second));
    }
}

void FlxAnimationController::byStringIndicesHelper(Indices& target, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) const {
    const auto& hash = _sprite->frames->framesHash;
    for (const auto& index : indices) {
        // The index text is used exactly as written, so its padding counts: "walk" with "1" and
        // ".png" looks up "walk1.png" and does not find "walk0001.png".
        auto it = hash.find(prefix + index + postfix);
        if (it != hash.end()) target.push_back(getFrameIndex(it->second));
    }
}

void FlxAnimationController::byIndicesHelper(Indices& target, const std::string& prefix,
                                             const Indices& indices, const std::string& postfix) const {
    for (int32_t index : indices) {
        int32_t pos = findSpriteFrame(prefix, index, postfix);
        if (pos != -1) target.push_back(pos);
    }
}

// Position of the first frame whose name has this prefix and postfix and whose number equals
// index, or -1. The number is compared by value, unlike the exact text lookup of the string
// indices.
int32_t FlxAnimationController::findSpriteFrame(const std::string& prefix, int32_t index,
                                                const std::string& postfix) const {
    if (!_sprite || !_sprite->frames || _sprite->numFrames <= 0) return -1;
    const auto& list = _sprite->frames->frames;
    int32_t n = std::min<int32_t>(_sprite->numFrames, static_cast<int32_t>(list.size()));
    for (int32_t i = 0; i < n; ++i) {
        const auto& nm = list[static_cast<size_t>(i)]->name;
        // Keeps prefix and postfix from overlapping, as "ab" and "bc" would in "abc" (3
        // characters, 4 needed), and keeps the subtraction below from wrapping around.
        if (!nm || nm->size() < prefix.size() + postfix.size()) continue;
        if (!nm->starts_with(prefix)) continue;
        if (nm->compare(nm->size() - postfix.size(), postfix.size(), postfix) != 0) continue;
        auto num = FlxFrame::numberIn(*nm, static_cast<int32_t>(prefix.size()),
                                      static_cast<int32_t>(postfix.size()));
        if (num && *num == index) return i;
    }
    return -1;
}

void FlxAnimationController::remove(const std::string& name) {
    auto* entry = _animations.find(name);
    if (!entry) {
        // A set's definition not made yet: nothing to destroy.
        size_t index = 0;
        // Marking the definition as taken is enough to hide it from lookups and name lists; the
        // set itself is shared and stays unchanged.
        if (_animations.untaken(name, &index)) _animations.take(index);
        return;
    }
    // This handle keeps the animation alive after its entry is erased, for the comparison and
    // destroy below.
    auto anim = entry->anim;
    _animations.erase(entry);
    // The removed animation is destroyed, so it must not stay current.
    if (anim == _curAnim) _curAnim = nullptr;
    anim->destroy();
}

FlxAnimationController::FlxAnimationPtr FlxAnimationController::getByName(const std::string& name) const {
    // Making a set's animation on first ask changes no state a caller sees: it was there already.
    const auto* entry = const_cast<FlxAnimationController*>(this)->entryFor(name);
    return entry ? entry->anim : nullptr;
}

// An empty name stops the current animation and leaves none current. An unknown name changes
// nothing, so the current one plays on.
void FlxAnimationController::play(const std::string& animName, bool force, bool reversed, int32_t frame) {
    if (animName.empty()) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    auto* entry = entryFor(animName);
    if (!entry) return;
    bool oldFlipX = false, oldFlipY = false;
    // Remembers the flips of a different animation being left. Otherwise both stay false, so
    // playing a flipped animation again still marks the sprite dirty.
    if (_curAnim && _curAnim->name != animName) {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
        _curAnim->stop();
    }
    // Must come before the play call: set_curIndex passes a frame to the controller only for the
    // current animation, so the first frame would otherwise not reach the sprite.
    _curAnim = entry->anim;
    auto anim = _curAnim;  // callbacks run inside play may replace it
    anim->play(force, reversed, frame);
    if (_sprite && (oldFlipX != anim->flipX || oldFlipY != anim->flipY)) _sprite->dirty = true;
}

// Like the five methods below, does nothing while no animation is current.
void FlxAnimationController::reset() {
    if (_curAnim) _curAnim->reset();
}
void FlxAnimationController::finish() {
    if (_curAnim) _curAnim->finish();
}
void FlxAnimationController::stop() {
    if (_curAnim) _curAnim->stop();
}
void FlxAnimationController::pause() {
    if (_curAnim) _curAnim->pause();
}
void FlxAnimationController::resume() {
    if (_curAnim) _curAnim->resume();
}
void FlxAnimationController::reverse() {
    if (_curAnim) _curAnim->reverse();
}

void FlxAnimationController::randomFrame() {
    if (_curAnim) _curAnim->stop();
    // With no current animation left, update has none to step over the frame chosen here.
    _curAnim = nullptr;
    set_frameIndex(FlxG::random->int_(0, get_frames() - 1));
}

void FlxAnimationController::fireCallback() {
    if (!callback) return;
    // A copy, so the name stays valid even if the callback replaces or removes the animation. For
    // an animation over frames {4, 5, 6} at its second position, the callback gets its name, 1 and
    // 5; with none current it gets an empty name and the frame index twice.
    std::string name = _curAnim ? _curAnim->name : std::string();
    int32_t number = _curAnim ? _curAnim->curFrame : frameIndex;
    callback(name, number, frameIndex);
}

void FlxAnimationController::fireFinishCallback(const std::string& name) {
    if (finishCallback) finishCallback(name);
}

int32_t FlxAnimationController::getFrameIndex(const FramePtr& frame) const {
    if (!_sprite || !_sprite->frames) return -1;
    return _sprite->frames->getFrameIndex(frame);
}

std::vector<std::string> FlxAnimationController::getNameList() const {
    std::vector<std::string> out;
    for (const auto& [name, anim] : _animations) out.push_back(name);
    if (const auto& set = _animations.set()) {
        const size_t own = out.size();
        const auto& definitions = set->definitions();
        for (size_t i = 0; i < definitions.size(); ++i)
            if (!_animations.taken(i)) out.push_back(definitions[i].name);
        // Both parts are sorted already, so a merge at the boundary is enough. Built {"jump",
        // "run"} and waiting {"idle", "walk"} give idle, jump, run, walk.
        std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(own), out.end());
    }
    return out;
}

// Setting the animation that is already current does not restart it, and null stops the current
// one.
FlxAnimationController::FlxAnimationPtr FlxAnimationController::set_curAnim(const FlxAnimationPtr& anim) {
    if (anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        if (anim) anim->play();
    }
    _curAnim = anim;
    return anim;
}

int32_t FlxAnimationController::set_frameIndex(int32_t frame) {
    if (!_sprite || !_sprite->frames || _sprite->numFrames <= 0) return frameIndex;
    // The division only for an index out of range: every frame step of every sprite comes here.
    if (frame < 0 || frame >= _sprite->numFrames) frame = frame % _sprite->numFrames;
    // The collection's own handle, not a copy: this runs for every sprite on every frame step.
    const auto& list = _sprite->frames->frames;
    // The remainder keeps its sign, so with 4 frames 5 becomes 1, but -1 stays -1 and gets the
    // empty handle. The same happens when the list is shorter than the sprite's frame count.
    const FramePtr& shown =
        frame >= 0 && frame < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(frame)] : noFrame;
    if (setsFrameItself(*_sprite))
        _sprite->showFrame(shown);
    else
        _sprite->set_frame(shown);
    // Stored before the callback runs, because fireCallback passes frameIndex on.
    frameIndex = frame;
    if (callback) fireCallback();
    return frameIndex;
}

std::string FlxAnimationController::get_frameName() const {
    if (_sprite && _sprite->frame && _sprite->frame->name) return *_sprite->frame->name;
    return "";
}

std::string FlxAnimationController::set_frameName(const std::string& value) {
    if (_sprite && _sprite->frames) {
        auto it = _sprite->frames->framesHash.find(value);
        if (it != _sprite->frames->framesHash.end()) {
            // The current animation is dropped so that its next step does not replace the named
            // frame. A name the collection lacks leaves it playing.
            if (_curAnim) {
                _curAnim->stop();
                _curAnim = nullptr;
            }
            set_frameIndex(getFrameIndex(it->second));
        }
    }
    return value;
}

bool FlxAnimationController::set_paused(bool value) {
    if (_curAnim) {
        if (value)
            _curAnim->pause();
        else
            _curAnim->resume();
    }
    return value;
}

// Only true has an effect, moving the animation to its end; false does not start it again.
bool FlxAnimationController::set_finished(bool value) {
    if (value && _curAnim) _curAnim->finish();
    return value;
}

}  // namespace flixel::animation
