/*
 * Lets a set of sprites be handled as one sprite: an inner typed group stores and orders them, and
 * this layer keeps them in step with the outer sprite. Changes travel two ways: overridden setters
 * hand a difference, a ratio or the plain value to the members before storing the new one, and
 * callback points copy their coordinates to the members when set. Sprites enter through add or
 * insert, which apply the group's present state, and leave through remove, which undoes the shift.
 * Size and hit tests are worked out from the members. Calls that use the inner group unchecked
 * must come before destroy, which drops it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/util/FlxDestroyUtil.h"

namespace flixel::group {

// A sprite that holds an ordered group of sprites and carries them with it: position, angle,
// alpha, colour, flips, flags, cameras, clip rectangle and the offset, origin, scale and
// scroll-factor points are passed on to every member. It draws nothing of its own. Members keep
// world coordinates; adding shifts a sprite by the group's position, removing shifts it back.
template <class T = FlxSprite>
class FlxTypedSpriteGroup : public FlxSprite, public IFlxGroupHolder {
    static_assert(std::is_base_of_v<FlxSprite, T>, "sprite group members are sprites");

public:
    using Ptr = std::shared_ptr<T>;

    // Null during the first part of construction and again after destroy. Lengths, update, draw
    // and the setters that pass values on test for that; add, remove, the lookups and the hit
    // tests need it set.
    std::shared_ptr<FlxTypedGroup<T>> group;
    // When true, a change of the group's alpha is given to the members as it is, instead of
    // scaling each one by the ratio of new to old.
    bool directAlpha = false;

    explicit FlxTypedSpriteGroup(double x_ = 0, double y_ = 0, int32_t maxSize = 0)
        : FlxSprite(NoSpriteVars{}, x_, y_) {
        // Called directly because a virtual call made while the FlxSprite part is being
        // constructed cannot reach the override in this class. The inner group is made afterwards,
        // so the callbacks fired by this setup find no members.
        initGroupVars();
        group = std::make_shared<FlxTypedGroup<T>>(maxSize);
    }

    // The pointer is borrowed: this object stays the owner, and it gives null once destroyed.
    FlxGroupBase* get_innerGroup() const override { return group.get(); }
    // Gives the live list, so a sprite written here misses the adjustments of add. After an edit
    // that leaves the size unchanged, call membersChanged() on the inner group, or its lookups may
    // answer from old slots.
    std::vector<Ptr>& get_members() { return group->members; }
    int32_t get_length() const { return group ? group->length : 0; }
    int32_t get_maxSize() const { return group ? group->get_maxSize() : 0; }
    // Lowering the bound below the length destroys the sprites beyond it: with ten slots in use
    // and a value of 4, the sprites in slots 4 to 9 are destroyed and cut from the list.
    int32_t set_maxSize(int32_t value) { return group ? group->set_maxSize(value) : value; }

    void initVars() override { initGroupVars(); }

    void destroy() override {
        offset = util::FlxDestroyUtil::destroy(offset);
        origin = util::FlxDestroyUtil::destroy(origin);
        scale = util::FlxDestroyUtil::destroy(scale);
        scrollFactor = util::FlxDestroyUtil::destroy(scrollFactor);
        // Destroys the members along with the inner group. It comes before the base destroy, so a
        // setter run from there finds a null group and touches no member.
        group = util::FlxDestroyUtil::destroy(group);
        FlxSprite::destroy();
    }

    void kill() override {
        FlxSprite::kill();
        // The inner group is an engine object with flags of its own, so it has to be killed as
        // well; it passes the call on to the members that still exist.
        if (group) group->kill();
    }
    void revive() override {
        FlxSprite::revive();
        if (group) group->revive();
    }
    void update(double elapsed) override {
        if (group) group->update(elapsed);
        // The group's own motion is applied only after the members have had their update for this
        // step.
        if (moves) updateMotion(elapsed);
    }
    void draw() override {
        if (group) group->draw();
    }

    std::shared_ptr<FlxSprite> clone() override {
        // Only the position and the bound are handed to the copy here; other state set on the
        // group, such as angle or tint, is not.
        auto copy = std::make_shared<FlxTypedSpriteGroup<T>>(x, y, get_maxSize());
        for (const auto& m : group->members)
            if (m) copy->add(std::static_pointer_cast<T>(m->clone()));
        return copy;
    }

    virtual Ptr add(Ptr sprite) {
        if (!sprite) return sprite;
        // Comes before the inner add because that dispatches memberAdded: listeners then see the
        // sprite already in world coordinates and with the group's alpha and cameras.
        preAdd(*sprite);
        return group->add(sprite);
    }
    virtual Ptr remove(const Ptr& sprite, bool splice = false) {
        if (!sprite) return sprite;
        // Undone before the inner remove, so memberRemoved listeners see the sprite in its own
        // coordinates. Position and cameras are all that is reverted; alpha, scroll factor and
        // clip rectangle stay as the group left them.
        sprite->set_x(sprite->x - x);
        sprite->set_y(sprite->y - y);
        sprite->set_cameras(nullptr);
        return group->remove(sprite, splice);
    }
    Ptr insert(int32_t position, Ptr sprite) {
        if (!sprite) return sprite;
        preAdd(*sprite);
        return group->insert(position, sprite);
    }
    Ptr replace(const Ptr& oldObject, Ptr newObject) {
        // Goes straight to the inner group: the old sprite is not shifted back, and the new one
        // keeps its coordinates, alpha and cameras.
        return group->replace(oldObject, std::move(newObject));
    }
    // The sprites keep their world coordinates, as no shift is undone here.
    void clear() { group->clear(); }
    void sort(const std::function<int(int, const Ptr&, const Ptr&)>& function, int order = -1) {
        group->sort(function, order);
    }
    void forEach(const std::function<void(const Ptr&)>& function, bool recurse = false) {
        group->forEach(function, recurse);
    }
    // This count and countDead give -1 when no slot holds a sprite, and 0 when there are sprites
    // but none of them qualifies.
    int32_t countLiving() const { return group->countLiving(); }
    int32_t countDead() const { return group->countDead(); }
    Ptr getFirstAlive() const { return group->getFirstAlive(); }
    Ptr getFirstDead() const { return group->getFirstDead(); }
    Ptr getFirstExisting() const { return group->getFirstExisting(); }
    int32_t getFirstNull() const { return group->getFirstNull(); }
    template <class C = void>
    Ptr getFirstAvailable(bool force = false) const {
        return group->template getFirstAvailable<C>(force);
    }
    Ptr getRandom(int32_t startIndex = 0, int32_t length = 0) const {
        return group->getRandom(startIndex, length);
    }

    // Objects the inner group makes or hands back here are not shifted by the group's position.
    template <class C = void>
    Ptr recycle(typename FlxTypedGroup<T>::Factory factory = nullptr, bool force = false,
                bool revive = true) {
        return group->template recycle<C>(std::move(factory), force, revive);
    }

    // With recurse, a nested group that fails the test is skipped together with everything in it,
    // and the members of one that passes are visited before the nested group itself.
    void forEachAlive(const std::function<void(const Ptr&)>& function, bool recurse = false) {
        group->forEachAlive(function, recurse);
    }
    void forEachDead(const std::function<void(const Ptr&)>& function, bool recurse = false) {
        group->forEachDead(function, recurse);
    }
    void forEachExists(const std::function<void(const Ptr&)>& function, bool recurse = false) {
        group->forEachExists(function, recurse);
    }
    template <class C>
    void forEachOfType(const std::function<void(const std::shared_ptr<C>&)>& function, bool recurse = false) {
        group->template forEachOfType<C>(function, recurse);
    }
    // The iterator refers to the member list itself, so it must not outlive the inner group. Its
    // end is fixed when it is made: sprites appended later are not visited.
    FlxTypedGroupIterator<T> iterator(typename FlxTypedGroupIterator<T>::Filter filter = nullptr) const {
        return group->iterator(std::move(filter));
    }

    // Calls the function with every non-null member, whatever its flags.
    template <class V>
    void transformChildren(const std::function<void(T&, V)>& function, V value) {
        // The function must not add or remove members, since the range loop needs the list to stay
        // as it is. Callers spell out V because it cannot be deduced from a lambda passed as a
        // std::function.
        if (!group) return;
        for (const auto& m : group->members)
            if (m) function(*m, value);
    }
    // Like transformChildren for several (function, value) pairs, over existing members only.
    void multiTransformChildren(const std::vector<std::function<void(T&, double)>>& functions,
                                const std::vector<double>& values) {
        // With fewer values than functions nothing is done at all; surplus values are ignored.
        if (!group || functions.size() > values.size()) return;
        for (const auto& m : group->members) {
            if (!m || !m->exists) continue;
            for (size_t i = 0; i < functions.size(); ++i) functions[i](*m, values[i]);
        }
    }

    void setPosition(double nx = 0, double ny = 0) override {
        // Both differences are taken from the old position, before the setters below overwrite it.
        // From x 100 to 130, an existing member at 110 goes to 140.
        multiTransformChildren(
            {[](T& s, double dx) { s.set_x(s.x + dx); }, [](T& s, double dy) { s.set_y(s.y + dy); }},
            {nx - x, ny - y});
        // The members have already moved, so the two setters may only store the group's position;
        // without the flag they would shift the members a second time.
        _skipTransformChildren = true;
        set_x(nx);
        set_y(ny);
        _skipTransformChildren = false;
    }
    void reset(double nx, double ny) override {
        // Has to come first, because setPosition moves only the members that exist. Afterwards
        // each member is reset to the same point as the group.
        revive();
        setPosition(nx, ny);
        for (const auto& m : group->members)
            if (m) m->reset(nx, ny);
    }

    double set_x(double value) override {
        // While the group does not exist, its position changes alone and the members stay where
        // they are.
        if (!_skipTransformChildren && exists && x != value)
            transformChildren<double>([](T& s, double d) { s.set_x(s.x + d); }, value - x);
        return x = value;
    }
    double set_y(double value) override {
        if (!_skipTransformChildren && exists && y != value)
            transformChildren<double>([](T& s, double d) { s.set_y(s.y + d); }, value - y);
        return y = value;
    }
    double set_angle(double value) override {
        // Members turn by the difference and keep their own angles relative to the group: from 10
        // to 25, a member at 40 goes to 55. Their positions are not changed.
        if (exists && angle != value)
            transformChildren<double>([](T& s, double d) { s.set_angle(s.angle + d); }, value - angle);
        return angle = value;
    }
    double set_alpha(double value) override {
        // Clamped before the comparison and the ratio, so a request for 1.5 on a group already at
        // 1 changes no member.
        value = std::min(std::max(value, 0.0), 1.0);
        if (exists && alpha != value) {
            // From 0 there is no ratio to scale by, so the members take the value itself. Fading a
            // group to 0 and back therefore levels out differences between their alphas.
            if (directAlpha || alpha == 0) {
                transformChildren<double>([](T& s, double v) { s.set_alpha(v); }, value);
            } else {
                // Keeps the members in proportion: from 0.5 to 0.25 the factor is 0.5, and a
                // member at 0.8 goes to 0.4.
                double factor = alpha > 0 ? value / alpha : 0;
                transformChildren<double>(
                    [](T& s, double v) {
                        if (s.alpha != 0 || v == 0)
                            s.set_alpha(s.alpha * v);
                        else
                            s.set_alpha(1 / v);
                    },
                    factor);
            }
        }
        return alpha = value;
    }
    util::FlxColor set_color(util::FlxColor value) override {
        // The colour replaces each member's own rather than blending with it. As with the flags
        // below, a member given a different value later keeps it until the group's value changes
        // again.
        if (exists && color.bits() != value.bits())
            transformChildren<util::FlxColor>([](T& s, util::FlxColor c) { s.set_color(c); }, value);
        return color = value;
    }
    int32_t set_facing(int32_t value) override {
        if (exists && facing != value)
            transformChildren<int32_t>([](T& s, int32_t v) { s.set_facing(v); }, value);
        return facing = value;
    }
    bool set_flipX(bool value) override {
        if (exists && flipX != value) transformChildren<bool>([](T& s, bool v) { s.set_flipX(v); }, value);
        return flipX = value;
    }
    bool set_flipY(bool value) override {
        if (exists && flipY != value) transformChildren<bool>([](T& s, bool v) { s.set_flipY(v); }, value);
        return flipY = value;
    }
    std::optional<platform::BlendMode> set_blend(std::optional<platform::BlendMode> value) override {
        if (exists && blend != value)
            transformChildren<std::optional<platform::BlendMode>>(
                [](T& s, std::optional<platform::BlendMode> v) { s.set_blend(v); }, value);
        return blend = value;
    }
    bool set_moves(bool value) override {
        if (exists && moves != value) transformChildren<bool>([](T& s, bool v) { s.set_moves(v); }, value);
        return moves = value;
    }
    bool set_immovable(bool value) override {
        if (exists && immovable != value)
            transformChildren<bool>([](T& s, bool v) { s.set_immovable(v); }, value);
        return immovable = value;
    }
    bool set_solid(bool value) override {
        // Compares and stores through the accessors instead of a field, unlike the plain flags
        // around it.
        if (exists && get_solid() != value)
            transformChildren<bool>([](T& s, bool v) { s.set_solid(v); }, value);
        return FlxSprite::set_solid(value);
    }
    std::optional<bool> set_pixelPerfectRender(std::optional<bool> value) override {
        if (exists && pixelPerfectRender != value)
            transformChildren<std::optional<bool>>(
                [](T& s, std::optional<bool> v) { s.set_pixelPerfectRender(v); }, value);
        return FlxSprite::set_pixelPerfectRender(value);
    }
    bool set_visible(bool value) override {
        if (exists && visible != value)
            transformChildren<bool>([](T& s, bool v) { s.set_visible(v); }, value);
        return visible = value;
    }
    bool set_active(bool value) override {
        if (exists && active != value) transformChildren<bool>([](T& s, bool v) { s.set_active(v); }, value);
        return active = value;
    }
    bool set_alive(bool value) override {
        // No test of exists here, so that the flag reaches the members of a group that does not
        // exist too.
        if (alive != value) transformChildren<bool>([](T& s, bool v) { s.set_alive(v); }, value);
        return alive = value;
    }
    bool set_exists(bool value) override {
        // A test of exists would stop the flag from being switched back on for the members, as the
        // group's own is still false at that point.
        if (exists != value) transformChildren<bool>([](T& s, bool v) { s.set_exists(v); }, value);
        // Must run before the field is overwritten, and counts only a change from true to false.
        // getFirstAvailable relies on this count to tell whether its remembered starting slot
        // still holds.
        if (exists && !value) countExistenceEnd();
        return exists = value;
    }
    std::shared_ptr<FlxCamera> set_camera(std::shared_ptr<FlxCamera> value) override {
        if (get_camera() != value)
            transformChildren<std::shared_ptr<FlxCamera>>(
                [](T& s, std::shared_ptr<FlxCamera> c) { s.set_camera(c); }, value);
        return FlxSprite::set_camera(value);
    }
    FlxCameraListPtr set_cameras(FlxCameraListPtr value) override {
        if (get_cameras() != value)
            transformChildren<FlxCameraListPtr>([](T& s, FlxCameraListPtr c) { s.set_cameras(c); }, value);
        return FlxSprite::set_cameras(value);
    }
    math::FlxRectPtr set_clipRect(const math::FlxRectPtr& rect) override {
        // There is no comparison with the old rectangle, so setting the same one again recomputes
        // the members' rectangles after they have moved within the group.
        if (exists)
            transformChildren<math::FlxRectPtr>([this](T& s, math::FlxRectPtr r) { clipRectTransform(s, r); },
                                                rect);
        clipRect = rect;
        return rect;
    }

    // Nothing is stored: the size follows from where the members are and how large they are.
    double set_width(double value) override { return value; }
    double set_height(double value) override { return value; }
    double get_width() const override { return extent(true); }
    double get_height() const override { return extent(false); }

    bool isOnScreen(const std::shared_ptr<FlxCamera>& camera = nullptr) override {
        // Only members that both exist and are visible count, here and in the two point tests; one
        // hit is enough.
        for (const auto& m : group->members)
            if (m && m->exists && m->visible && m->isOnScreen(camera)) return true;
        return false;
    }
    bool overlapsPoint(const math::FlxPointPtr& point, bool inScreenSpace = false,
                       const std::shared_ptr<FlxCamera>& camera = nullptr) override {
        for (const auto& m : group->members)
            if (m && m->exists && m->visible && m->overlapsPoint(point, inScreenSpace, camera)) return true;
        return false;
    }

    // A group has no picture of its own.
    FlxSprite& loadGraphic(const graphics::FlxGraphicAsset&, bool = false, int32_t = 0, int32_t = 0,
                           bool = false, const std::string& = "") override {
        return *this;
    }
    FlxSprite& loadGraphicFromSprite(FlxSprite&) override { return *this; }
    FlxSprite& loadRotatedGraphic(const graphics::FlxGraphicAsset&, int32_t = 16, int32_t = -1, bool = false,
                                  bool = false, const std::string& = "") override {
        return *this;
    }
    void stamp(FlxSprite&, int32_t = 0, int32_t = 0) override {}
    std::optional<std::vector<math::FlxPointPtr>> replaceColor(util::FlxColor c, util::FlxColor newColor,
                                                               bool fetchPositions = false) override {
        std::vector<math::FlxPointPtr> positions;
        for (const auto& m : group->members) {
            if (!m) continue;
            auto r = m->replaceColor(c, newColor, fetchPositions);
            // Positions are joined in member order. Without fetchPositions the colours are still
            // replaced, but the answer is nullopt.
            if (fetchPositions && r) positions.insert(positions.end(), r->begin(), r->end());
        }
        if (fetchPositions) return positions;
        return std::nullopt;
    }
    bool pixelsOverlapPoint(const math::FlxPointPtr& point, int32_t mask = 0xFF,
                            std::shared_ptr<FlxCamera> camera = nullptr) override {
        for (const auto& m : group->members)
            if (m && m->exists && m->visible && m->pixelsOverlapPoint(point, mask, camera)) return true;
        return false;
    }
    FlxSprite& makeGraphic(int32_t, int32_t, util::FlxColor = util::FlxColor(0xFFFFFFFFu), bool = false,
                           const std::string& = "") override {
        return *this;
    }
    void resetHelpers() override {}
    void updateColorTransform() override {}
    void calcFrame(bool = false) override {}
    BitmapDataPtr get_pixels() const override { return nullptr; }
    BitmapDataPtr set_pixels(const BitmapDataPtr& pixels) override { return pixels; }
    FlxFramePtr set_frame(const FlxFramePtr& value) override { return value; }
    FlxFramesCollectionPtr set_frames(const FlxFramesCollectionPtr& value) override { return value; }

protected:
    // Raised only inside setPosition, and looked at only by set_x and set_y.
    bool _skipTransformChildren = false;

    void preAdd(T& sprite) {
        // A destroyed sprite (added by name) has let its points go: it is kept as it is.
        if (!sprite.scrollFactor || !scrollFactor) return;
        // The position comes first because the clip rectangle below is worked out from the
        // sprite's world position. For a group at x 100, a sprite given at 10 ends up at 110.
        sprite.set_x(sprite.x + x);
        sprite.set_y(sprite.y + y);
        // Multiplied once on entry, so later ratios start from the right value: 0.8 in a group at
        // 0.5 becomes 0.4.
        sprite.set_alpha(sprite.alpha * alpha);
        sprite.scrollFactor->set(scrollFactor->get_x(), scrollFactor->get_y());
        sprite.set_cameras(_cameras);
        if (clipRect) clipRectTransform(sprite, clipRect);
    }

    void clipRectTransform(T& sprite, const math::FlxRectPtr& rect) {
        if (!rect)
            sprite.set_clipRect(nullptr);
        else
            sprite.set_clipRect(math::FlxRect::get(rect->x - sprite.x + x, rect->y - sprite.y + y,
                                                   rect->width, rect->height));
    }

private:
    void initGroupVars() {
        flixelType = TYPE_SPRITEGROUP;
        // No previous position: the group's update and reset never record one, and collisions
        // see its members, not the group. Pixel-perfect positioning keeps the object's initial
        // true rather than the changeable default.
        last = util::FlxDestroyUtil::put(last);
        pixelPerfectPosition = true;
        // Builds the callback for one point from a plain function that copies it to a member. The
        // callback holds a bare this, so the points must not be set once the sprite group is gone.
        auto pointCallback = [this](void (*apply)(T&, const math::FlxPoint&)) {
            return [this, apply](math::FlxPoint& p) {
                if (!group) return;
                for (const auto& m : group->members)
                    if (m) apply(*m, p);
            };
        };
        // Members take the group's coordinates outright, not in proportion: setting the group's
        // scale to 2 turns a member's 1.5 into 2.
        offset = std::make_shared<math::FlxCallbackPoint>(
            pointCallback([](T& s, const math::FlxPoint& p) { s.offset->set(p.get_x(), p.get_y()); }));
        origin = std::make_shared<math::FlxCallbackPoint>(
            pointCallback([](T& s, const math::FlxPoint& p) { s.origin->set(p.get_x(), p.get_y()); }));
        scale = std::make_shared<math::FlxCallbackPoint>(
            pointCallback([](T& s, const math::FlxPoint& p) { s.scale->set(p.get_x(), p.get_y()); }));
        // An earlier scroll factor goes back to its pool before the callback point takes its
        // place.
        if (scrollFactor) scrollFactor->put();
        scrollFactor = std::make_shared<math::FlxCallbackPoint>(
            pointCallback([](T& s, const math::FlxPoint& p) { s.scrollFactor->set(p.get_x(), p.get_y()); }));
        scale->set(1, 1);
        scrollFactor->set(1, 1);
    }

    double extent(bool horizontal) const {
        if (!group || group->length == 0) return 0;
        // Starting from the infinities lets the first member set both ends, even at negative
        // coordinates. Members at 10 with width 20 and at 50 with width 30 give 80 - 10 = 70.
        double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
        for (const auto& m : group->members) {
            // Only empty slots are passed over; hidden members and those that do not exist still
            // add to the size.
            if (!m) continue;
            double start = horizontal ? m->x : m->y;
            double end = start + (horizontal ? m->get_width() : m->get_height());
            if (end > hi) hi = end;
            if (start < lo) lo = start;
        }
        return hi - lo;
    }
};

using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;

}  // namespace flixel::group
