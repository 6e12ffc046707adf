/*
 * Moves rectangular objects, tests them for overlap and pushes colliding ones apart. An update
 * first stores the position in last and then applies path and motion, so x and y minus last give
 * the travel of the step. The separation functions use that travel to decide which sides met, how
 * deep the overlap is and whether it counts, then correct positions and velocities and set the
 * touching flags, which the next update moves to wasTouching. The points of an object normally
 * live in one shared block, _ownPoints, and _point and _rect are scratch values that many queries
 * overwrite.
 */
#include "engine/core/FlxObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVelocity.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel {

using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;

// Copied into each object by initVars, so a change affects objects initialised afterwards.
bool FlxObject::defaultPixelPerfectPosition = false;

namespace {
// Scratch hulls of one overlap computation; overwritten by the next.
FlxRect& firstSeparateRect() {
    static FlxRect r;
    return r;
}
FlxRect& secondSeparateRect() {
    static FlxRect r;
    return r;
}

bool rectsOverlap(const FlxRect& a, const FlxRect& b) {
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one from 0 to
    // 10 and one starting at 10 give false.
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}

// A tile map answers pair tests itself, calling the pair function for each tile it overlaps.
bool tilemapPair(FlxObject* tilemap, FlxObject* other, bool flipped, bool (*pair)(FlxObject*, FlxObject*)) {
    // The type tag alone is not enough: an object tagged as a tile map that is no FlxBaseTilemap
    // raises the error. flipped is true when the map was the second object of the pair.
    auto* map = dynamic_cast<tile::FlxBaseTilemap*>(tilemap);
    if (!map) throw platform::Error("overlapsWithCallback must be implemented");
    return map->overlapsWithCallback(*other, pair, flipped);
}
}  // namespace

FlxObject::FlxObject(double x_, double y_, double width_, double height_)
    : FlxObject(std::make_shared<OwnPoints>(), x_, y_, width_, height_) {}

FlxObject::FlxObject(std::shared_ptr<OwnPoints> points, double x_, double y_, double width_, double height_)
    : _ownPoints(std::move(points)) {
    // The handle points at a member but shares ownership of the whole block, so one allocation
    // serves all the points, and a handle kept elsewhere keeps the block alive.
    _point = FlxPointPtr(_ownPoints, &_ownPoints->point);
    // During construction these calls reach FlxObject's own setters, even when a subclass
    // overrides them.
    set_x(x_);
    set_y(y_);
    set_width(width_);
    set_height(height_);
    // Subclasses that extend initVars call their own part from their constructors.
    FlxObject::initVars();
}

FlxObject::~FlxObject() = default;

void FlxObject::initVars() {
    flixelType = TYPE_OBJECT;
    // A second call starts from fresh points; the constructor's block is still unclaimed.
    if (!_ownPoints || last) _ownPoints = std::make_shared<OwnPoints>();
    // Starting last at the current position gives a new object no travel, so its placement is not
    // taken for movement in a collision test.
    _ownPoints->last.set(x, y);
    last = FlxPointPtr(_ownPoints, &_ownPoints->last);
    scrollFactor = FlxPointPtr(_ownPoints, &_ownPoints->scrollFactor);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void FlxObject::initMotionVars() {
    // If velocity already lies in the current block this is a repeated call, and a new block keeps
    // old handles from seeing their values reset. last and scrollFactor then stay in the earlier
    // block, which their handles keep alive; update notices this and sets last through the
    // ordinary call.
    if (!_ownPoints || velocity.get() == &_ownPoints->velocity) _ownPoints = std::make_shared<OwnPoints>();
    velocity = FlxPointPtr(_ownPoints, &_ownPoints->velocity);
    acceleration = FlxPointPtr(_ownPoints, &_ownPoints->acceleration);
    drag = FlxPointPtr(_ownPoints, &_ownPoints->drag);
    maxVelocity = FlxPointPtr(_ownPoints, &_ownPoints->maxVelocity);
}

// Gives up the points and the block behind them. update and the position queries use these handles
// without a null check, so they must not be called afterwards.
void FlxObject::destroy() {
    FlxBasic::destroy();
    velocity = util::FlxDestroyUtil::put(velocity);
    acceleration = util::FlxDestroyUtil::put(acceleration);
    drag = util::FlxDestroyUtil::put(drag);
    maxVelocity = util::FlxDestroyUtil::put(maxVelocity);
    scrollFactor = util::FlxDestroyUtil::put(scrollFactor);
    last = util::FlxDestroyUtil::put(last);
    _point = util::FlxDestroyUtil::put(_point);
    _rect = nullptr;
    _ownPoints = nullptr;
}

void FlxObject::prefetchParts() const {
    const char* p = reinterpret_cast<const char*>(_ownPoints.get());
    if (!p) return;
    // Rounds the size up to whole 64-byte lines: 130 bytes would take three. A prefetch is a mere
    // hint and changes no values.
    for (size_t line = 0; line < (sizeof(OwnPoints) + 63) / 64; ++line) __builtin_prefetch(p + 64 * line);
}

// last must be stored before path and motion run, since the separation functions take x minus last
// as this step's travel. A subclass that moves the object before calling this loses that part of
// the travel.
void FlxObject::update(double elapsed) {
    // The object's own point is a plain FlxPoint: its set is two stores, without the calls.
    if (FlxPoint* l = last.get(); _ownPoints && l == &_ownPoints->last) {
        l->FlxPoint::set_x(x);
        l->FlxPoint::set_y(y);
    } else {
        last->set(x, y);
    }
    // Runs ahead of the motion, so a velocity changed by the path already counts in this step.
    if (path && path->active) path->update(elapsed);
    if (moves) updateMotion(elapsed);
    // Stored only when one of them is set: most objects never touch anything.
    if ((touching | wasTouching) != NONE) {
        // Collisions found after this update stay readable in touching until the next one, when
        // they become the previous step's flags. With touching empty and wasTouching set, the
        // branch still runs in order to clear wasTouching.
        wasTouching = touching;
        touching = NONE;
    }
}

namespace {
inline uint64_t bitsOf(double value) {
    return std::bit_cast<uint64_t>(value);
}

// True when computeVelocity would hand the velocity back unchanged (no push, no drag, inside its
// limit) and the half-step sums below would leave it as it is: a finite velocity that is not -0.
// Tested on the bits: both push and drag are +0 or -0, and the velocity's exponent is not all
// ones and it is not -0. Inside the limit: |v| > max is v > max || v < -max for a positive
// limit, always true for a negative one and false for a NaN one, as computeVelocity's tests are.
inline bool coasts(double velocity, double acceleration, double drag, double max) {
    constexpr uint64_t kExponent = 0x7FF0000000000000u, kSign = 0x8000000000000000u;
    const uint64_t v = bitsOf(velocity);
    // Shifting left by one drops the sign bit, so +0 and -0 both pass as zero. A max of 0 means no
    // limit. A velocity of 100 with no push or drag coasts under a limit of 200, but under a limit
    // of 50 it has to go through computeVelocity.
    return ((bitsOf(acceleration) | bitsOf(drag)) << 1) == 0 && (v & kExponent) != kExponent && v != kSign &&
           (max == 0 || !(std::fabs(velocity) > max));
}

// True when the object's set_x and set_y are FlxObject's plain stores (a sprite's own only pass
// the value on to them): the motion step then stores the position itself. GCC reads the overrides
// from the object's virtual table (its bound member pointer conversion); other compilers, and
// tests that turn the reads off, keep the calls.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
inline bool storesPosition(FlxObject& o) {
    if (!virtualTableReads::active()) return false;
    using Setter = double (*)(FlxObject*, double);
    // Converting the bound member pointer yields the function the object would really call. A
    // subclass with its own set_x or set_y therefore matches neither address below and keeps its
    // calls. FlxSprite's setters may be listed only as long as they do nothing but pass the value
    // on.
    const Setter setX = reinterpret_cast<Setter>(o.*(&FlxObject::set_x));
    const Setter setY = reinterpret_cast<Setter>(o.*(&FlxObject::set_y));
    return (setX == reinterpret_cast<Setter>(&FlxObject::set_x) ||
            setX == reinterpret_cast<Setter>(&FlxSprite::set_x)) &&
           (setY == reinterpret_cast<Setter>(&FlxObject::set_y) ||
            setY == reinterpret_cast<Setter>(&FlxSprite::set_y));
}
#pragma GCC diagnostic pop
#else
inline bool storesPosition(FlxObject&) {
    return false;
}
#endif
}  // namespace

// Adds half of the velocity change before moving and the other half afterwards, so the position
// advances with the average speed of the step. From rest, an acceleration of 100 over 0.1 s gives
// a velocity of 10: half is 5, the object moves 0.5, and the velocity ends at 10. Drag is not part
// of the resting test because it has nothing to slow at zero speed.
void FlxObject::updateMotion(double elapsed) {
    // At rest with nothing pushing: every step below would leave the values as they are.
    if (angularVelocity == 0 && angularAcceleration == 0 && velocity->get_x() == 0 &&
        velocity->get_y() == 0 && acceleration->get_x() == 0 && acceleration->get_y() == 0)
        return;
    if (coasts(angularVelocity, angularAcceleration, angularDrag, maxAngular)) {
        set_angle(angle + angularVelocity * elapsed);
    } else {
        double delta = (math::FlxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag,
                                                           maxAngular, elapsed) -
                        angularVelocity) *
                       0.5;
        angularVelocity += delta;
        set_angle(angle + angularVelocity * elapsed);
        angularVelocity += delta;
    }

    // A coasting axis of the object's own velocity point skips the two writes of an unchanged
    // value; a point of another kind (one that watches its writes) always gets them.
    const bool ownVelocity = _ownPoints && velocity.get() == &_ownPoints->velocity;
    // Both conditions are needed: the velocity point must be the plain one from the block, and the
    // position setters must have no effects of their own. Otherwise the writes below would bypass
    // code that expects to see them.
    if (ownVelocity && storesPosition(*this)) {
        // Plain stores all through: nothing but the position and the own velocity changes, so
        // the handles are read once. The values and their order are those of the calls below.
        FlxPoint& vel = *velocity;
        const FlxPoint& acc = *acceleration;
        const FlxPoint& drg = *drag;
        const FlxPoint& max = *maxVelocity;
        // The usual case in one test: no push or drag on either axis, and both velocities inside
        // a finite limit (so finite themselves) and not -0: both axes coast.
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        constexpr uint64_t kMinusZero = 0x8000000000000000u;
        const double vx = vel.get_x(), vy = vel.get_y();
        // A failure here does not mean that an axis is pushed. With a limit of 0, meaning none, a
        // velocity of 100 fails the comparison and is sorted out per axis by coasts below. A NaN
        // velocity fails as well, since its comparisons are false.
        if (((bitsOf(acc.get_x()) | bitsOf(acc.get_y()) | bitsOf(drg.get_x()) | bitsOf(drg.get_y())) << 1) ==
                0 &&
            std::fabs(vx) <= max.get_x() && std::fabs(vy) <= max.get_y() && max.get_x() < kInfinity &&
            max.get_y() < kInfinity && bitsOf(vx) != kMinusZero && bitsOf(vy) != kMinusZero) {
            x += vx * elapsed;
            y += vy * elapsed;
            return;
        }
        double v = vx;
        if (!coasts(v, acc.get_x(), drg.get_x(), max.get_x())) {
            const double delta =
                (math::FlxVelocity::computeVelocity(v, acc.get_x(), drg.get_x(), max.get_x(), elapsed) - v) *
                0.5;
            v += delta;
            // Stores the velocity for the end of the step, while v keeps the mid-step value that
            // moves the position below.
            vel.FlxPoint::set_x(v + delta);
        }
        x += v * elapsed;
        v = vel.get_y();
        if (!coasts(v, acc.get_y(), drg.get_y(), max.get_y())) {
            const double delta =
                (math::FlxVelocity::computeVelocity(v, acc.get_y(), drg.get_y(), max.get_y(), elapsed) - v) *
                0.5;
            v += delta;
            vel.FlxPoint::set_y(v + delta);
        }
        y += v * elapsed;
        return;
    }

    double v = velocity->get_x();
    if (ownVelocity && coasts(v, acceleration->get_x(), drag->get_x(), maxVelocity->get_x())) {
        set_x(x + v * elapsed);
    } else {
        double delta = (math::FlxVelocity::computeVelocity(velocity->get_x(), acceleration->get_x(),
                                                           drag->get_x(), maxVelocity->get_x(), elapsed) -
                        velocity->get_x()) *
                       0.5;
        velocity->set_x(velocity->get_x() + delta);
        // Read back instead of reused, because a point that watches its writes may have stored
        // something other than the sum.
        v = velocity->get_x();
        velocity->set_x(v + delta);
        set_x(x + v * elapsed);
    }

    v = velocity->get_y();
    // Tested again rather than taken from ownVelocity, since the setters called for x may run code
    // that replaces the velocity point.
    if (_ownPoints && velocity.get() == &_ownPoints->velocity &&
        coasts(v, acceleration->get_y(), drag->get_y(), maxVelocity->get_y())) {
        set_y(y + v * elapsed);
    } else {
        double delta = (math::FlxVelocity::computeVelocity(velocity->get_y(), acceleration->get_y(),
                                                           drag->get_y(), maxVelocity->get_y(), elapsed) -
                        velocity->get_y()) *
                       0.5;
        velocity->set_y(velocity->get_y() + delta);
        v = velocity->get_y();
        velocity->set_y(v + delta);
        set_y(y + v * elapsed);
    }
}

// Tests this object's size at the given position against the other object where it stands.
// Touching edges do not count.
bool FlxObject::overlapsObject(FlxObject& o, double atX, double atY, bool inScreenSpace,
                               const std::shared_ptr<FlxCamera>& cameraArg) {
    if (!inScreenSpace) {
        return o.x + o.get_width() > atX && o.x < atX + get_width() && o.y + o.get_height() > atY &&
               o.y < atY + get_height();
    }
    std::shared_ptr<FlxCamera> camera = cameraArg ? cameraArg : FlxG::camera;
    // With no target passed in, this point is obtained from FlxPoint::get and has to be put back
    // below, after the result has been computed from it.
    FlxPointPtr objectScreenPos = o.getScreenPosition(nullptr, camera);
    getScreenPosition(_point, camera);
    // The screen-space test takes the given position, moved onto the screen as the object's own
    // position would be.
    const double px = _point->get_x() + (atX - x);
    const double py = _point->get_y() + (atY - y);
    const bool result =
        objectScreenPos->get_x() + o.get_width() > px && objectScreenPos->get_x() < px + get_width() &&
        objectScreenPos->get_y() + o.get_height() > py && objectScreenPos->get_y() < py + get_height();
    objectScreenPos->put();
    return result;
}

bool FlxObject::overlaps(const FlxBasicPtr& objectOrGroup, bool inScreenSpace,
                         const std::shared_ptr<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    if (group::FlxGroupBase* group = group::FlxGroupBase::resolveGroup(objectOrGroup.get())) {
        // The zeros are placeholders: overlapsCallback ignores the position and tests each member
        // against the object's current x and y.
        return group::FlxGroupBase::overlaps(
            [this](const FlxBasicPtr& m, double cx, double cy, bool s, const std::shared_ptr<FlxCamera>& c) {
                return overlapsCallback(m, cx, cy, s, c);
            },
            group, 0, 0, inScreenSpace, camera);
    }
    if (objectOrGroup->flixelType == TYPE_TILEMAP) {
        auto* tilemap = static_cast<FlxObject*>(objectOrGroup.get());
        // The roles are swapped because the map knows its tiles. The lock yields null when this
        // object is not owned by a shared_ptr, so objects tested against maps must be.
        return tilemap->overlaps(std::static_pointer_cast<FlxBasic>(weak_from_this().lock()), inScreenSpace,
                                 camera);
    }
    auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get());
    if (!object) return false;
    return overlapsObject(*object, x, y, inScreenSpace, camera);
}

bool FlxObject::overlapsAt(double atX, double atY, const FlxBasicPtr& objectOrGroup, bool inScreenSpace,
                           const std::shared_ptr<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    if (group::FlxGroupBase* group = group::FlxGroupBase::resolveGroup(objectOrGroup.get())) {
        return group::FlxGroupBase::overlaps(
            [this](const FlxBasicPtr& m, double cx, double cy, bool s, const std::shared_ptr<FlxCamera>& c) {
                return overlapsAtCallback(m, cx, cy, s, c);
            },
            group, atX, atY, inScreenSpace, camera);
    }
    if (objectOrGroup->flixelType == TYPE_TILEMAP) {
        auto* tilemap = static_cast<FlxObject*>(objectOrGroup.get());
        // The map cannot be told to test this object elsewhere, so it is shifted the opposite way.
        // An object at 10 tested at 14 against a map at 0 becomes a map at -4: the distance is 14
        // in both cases.
        return tilemap->overlapsAt(tilemap->x - (atX - x), tilemap->y - (atY - y),
                                   std::static_pointer_cast<FlxBasic>(weak_from_this().lock()), inScreenSpace,
                                   camera);
    }
    auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get());
    if (!object) return false;
    return overlapsObject(*object, atX, atY, inScreenSpace, camera);
}

bool FlxObject::overlapsCallback(const FlxBasicPtr& objectOrGroup, double, double, bool inScreenSpace,
                                 const std::shared_ptr<FlxCamera>& camera) {
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsAtCallback(const FlxBasicPtr& objectOrGroup, double atX, double atY,
                                   bool inScreenSpace, const std::shared_ptr<FlxCamera>& camera) {
    return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsPoint(const FlxPointPtr& point, bool inScreenSpace,
                              const std::shared_ptr<FlxCamera>& cam) {
    // The coordinates are copied first, because putWeak may hand the point back for reuse.
    const double px0 = point->get_x();
    const double py0 = point->get_y();
    if (!inScreenSpace) {
        point->putWeak();
        // The left and top edges belong to the object and the right and bottom ones do not: x 10
        // with width 5 covers 10 up to but not including 15. Adjacent objects thus never both
        // claim a point on their common edge.
        return px0 >= x && px0 < x + get_width() && py0 >= y && py0 < y + get_height();
    }
    std::shared_ptr<FlxCamera> camera = cam ? cam : FlxG::camera;
    // The point moves by the full scroll, the object by scroll times its scrollFactor. With scroll
    // 100 and factor 0.5, an object at 60 appears at 10, and so does a world point at 110. A
    // camera is required here, either passed in or in FlxG::camera.
    const double px = px0 - camera->scroll->get_x();
    const double py = py0 - camera->scroll->get_y();
    getScreenPosition(_point, camera);
    point->putWeak();
    return px >= _point->get_x() && px < _point->get_x() + get_width() && py >= _point->get_y() &&
           py < _point->get_y() + get_height();
}

bool FlxObject::inWorldBounds() const {
    const FlxRect& b = *FlxG::worldBounds;
    // An object that only touches the border from outside counts as out of bounds.
    return x + get_width() > b.x && x < b.x + b.width && y + get_height() > b.y && y < b.y + b.height;
}

// Without a target the result is a point from FlxPoint::get, which the caller should put back.
// Without any camera it is the world position.
FlxPointPtr FlxObject::getScreenPosition(const FlxPointPtr& target,
                                         const std::shared_ptr<FlxCamera>& cameraArg) {
    FlxPointPtr point = target ? target : FlxPoint::get();
    // A plain pointer: no reference-count traffic on this per-sprite, per-frame path.
    const FlxCamera* camera = cameraArg ? cameraArg.get() : FlxG::camera.get();
    point->set(x, y);
    // Rounded before the scroll is subtracted: x 100.7 becomes 100, and with scroll 40 and factor
    // 0.5 the result is 80. A factor of 0 pins the object to the screen.
    if (pixelPerfectPosition) point->floor();
    if (camera)
        point->subtract(camera->scroll->get_x() * scrollFactor->get_x(),
                        camera->scroll->get_y() * scrollFactor->get_y());
    return point;
}

FlxPointPtr FlxObject::getPosition(FlxPointPtr point) const {
    if (!point) point = FlxPoint::get();
    point->set(x, y);
    return point;
}

FlxPointPtr FlxObject::getMidpoint(FlxPointPtr point) const {
    if (!point) point = FlxPoint::get();
    // Uses the virtual size getters, so a subclass that computes its size gets a matching centre.
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

std::shared_ptr<FlxRect> FlxObject::getHitbox(std::shared_ptr<FlxRect> rect) const {
    if (!rect) rect = FlxRect::get();
    rect->set(x, y, get_width(), get_height());
    return rect;
}

// Returns the object's own scratch rectangle, which the next call overwrites. A caller that wants
// to keep the values has to copy them.
std::shared_ptr<FlxRect> FlxObject::getBoundingBox(const std::shared_ptr<FlxCamera>& camera) {
    getScreenPosition(_point, camera);
    if (!_rect) {
        // Aliased into a block of its own, as the points are: a put() leaves it out of the pool.
        struct Scratch {
            FlxRect rect;
        };
        auto block = std::make_shared<Scratch>();
        _rect = std::shared_ptr<FlxRect>(block, &block->rect);
    }
    _rect->set(_point->get_x(), _point->get_y(), get_width(), get_height());
    std::shared_ptr<FlxCamera> cam = camera ? camera : FlxG::camera;
    if (cam) cam->transformRect(_rect);
    // Rounding comes after the camera's transform, so that it applies to the final coordinates.
    if (isPixelPerfectRender(camera)) _rect->floor();
    return _rect;
}

void FlxObject::reset(double newX, double newY) {
    touching = NONE;
    wasTouching = NONE;
    setPosition(newX, newY);
    // Moving last along keeps the jump from counting as travel. Otherwise a reset from 0 to 500
    // would sweep a box 500 wide through the next collision test. It reads x and y again because
    // an overridden setter may have adjusted them.
    last->set(x, y);
    velocity->set(0, 0);
    revive();
}

bool FlxObject::isOnScreen(const std::shared_ptr<FlxCamera>& cameraArg) {
    const std::shared_ptr<FlxCamera>& camera = cameraArg ? cameraArg : FlxG::camera;
    if (!camera) return false;
    getScreenPosition(_point, camera);
    return camera->containsPoint(_point, get_width(), get_height());
}

bool FlxObject::isPixelPerfectRender(const std::shared_ptr<FlxCamera>& cameraArg) const {
    // The object's own setting wins, even when it is false. Unset, the camera decides, and with no
    // camera the answer is false.
    if (pixelPerfectRender.has_value()) return *pixelPerfectRender;
    const FlxCamera* camera = cameraArg ? cameraArg.get() : FlxG::camera.get();
    return camera ? camera->pixelPerfectRender : false;
}

void FlxObject::hurt(double damage) {
    // A negative damage raises health, with no upper limit. kill is called again on each further
    // hit that leaves health at 0 or below.
    health = health - damage;
    if (health <= 0) kill();
}

FlxObject& FlxObject::screenCenter(util::FlxAxes axes) {
    // Testing for "not Y" covers both X and XY. On a 640 wide game a 100 wide object goes to 320 -
    // 50 = 270.
    if (axes != util::FlxAxes::Y) set_x(FlxG::width * 0.5 - get_width() * 0.5);
    if (axes != util::FlxAxes::X) set_y(FlxG::height * 0.5 - get_height() * 0.5);
    return *this;
}

FlxObject& FlxObject::screenCenter() {
    return screenCenter(util::FlxAxes::XY);
}

void FlxObject::setPosition(double newX, double newY) {
    set_x(newX);
    set_y(newY);
}

void FlxObject::setSize(double w, double h) {
    set_width(w);
    set_height(h);
}

double FlxObject::set_x(double value) {
    // updateMotion may write x directly when it finds this setter in use. Anything added here
    // beyond the store would be skipped on that route, so storesPosition would have to change too.
    // The same holds for set_y.
    return x = value;
}
double FlxObject::set_y(double value) {
    return y = value;
}
double FlxObject::set_width(double value) {
    return _width = value;
}
double FlxObject::set_height(double value) {
    return _height = value;
}
double FlxObject::get_width() const {
    return _width;
}
double FlxObject::get_height() const {
    return _height;
}

bool FlxObject::set_solid(bool value) {
    // Replaces all collision sides at once: an object that allowed only UP allows ANY after
    // set_solid(true).
    set_allowCollisions(value ? ANY : NONE);
    return value;
}

double FlxObject::set_angle(double value) {
    return angle = value;
}
bool FlxObject::set_moves(bool value) {
    return moves = value;
}
bool FlxObject::set_immovable(bool value) {
    return immovable = value;
}
std::optional<bool> FlxObject::set_pixelPerfectRender(std::optional<bool> value) {
    // An empty value hands the decision back to the camera.
    return pixelPerfectRender = value;
}

std::shared_ptr<util::FlxPath> FlxObject::set_path(std::shared_ptr<util::FlxPath> value) {
    if (path == value) return value;
    // The old path lets go of this object before the new one takes it, so two paths never drive it
    // together. Setting the same path again returns early and leaves the link untouched.
    if (path) path->set_object(nullptr);
    if (value) value->set_object(std::static_pointer_cast<FlxObject>(weak_from_this().lock()));
    return path = value;
}

std::string FlxObject::toString() const {
    using util::LabelValuePair;
    const std::string velocityText =
        velocity ? util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", velocity->get_x()),
                                                        LabelValuePair::weak("y", velocity->get_y())})
                 : std::string("null");
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("velocity", velocityText)});
}

// Separation.

bool FlxObject::separate(FlxObject* object1, FlxObject* object2) {
    // Both axes are stored in variables because a direct || would skip Y whenever X had separated.
    // X goes first, and the Y test then works with the corrected x.
    const bool separatedX = separateX(object1, object2);
    const bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

// Returns a signed depth along x, positive when the first object came from the left, and sets the
// touching flags on the way. Take a 10 wide object moved from 0 to 8 and a resting one at 15: the
// swept box spans 0 to 18, the overlap is 8 + 10 - 15 = 3, and the flags are RIGHT and LEFT.
double FlxObject::computeOverlapX(FlxObject* o1, FlxObject* o2, bool checkMaxOverlap) {
    double overlap = 0;
    const double d1 = o1->x - o1->last->get_x();
    const double d2 = o2->x - o2->last->get_x();
    // With equal travel neither object moved towards the other, so no side can be named; even
    // overlapping objects give 0.
    if (d1 == d2) return 0;
    const double d1abs = std::abs(d1);
    const double d2abs = std::abs(d2);
    FlxRect& r1 = firstSeparateRect();
    FlxRect& r2 = secondSeparateRect();
    // The box covers the old and new positions together, which catches an object that passed
    // through another within one step. Moving left from 10 to 4 with width 5 gives 4 to 15. The
    // old y is used so that this step's vertical movement, such as landing on a floor, does not
    // look like a hit from the side.
    r1.set(o1->x - (d1 > 0 ? d1 : 0), o1->last->get_y(), o1->get_width() + d1abs, o1->get_height());
    r2.set(o2->x - (d2 > 0 ? d2 : 0), o2->last->get_y(), o2->get_width() + d2abs, o2->get_height());
    if (!rectsOverlap(r1, r2)) return 0;
    // An overlap deeper than the combined travel plus the bias cannot stem from this step's
    // movement. It is ignored, so objects that were already deep inside each other are not thrown
    // apart.
    const double maxOverlap = checkMaxOverlap ? d1abs + d2abs + SEPARATE_BIAS : 0;
    // The larger travel shows who approaches: the first object moves right relative to the second,
    // even if both move left. Both objects must allow the side concerned.
    if (d1 > d2) {
        overlap = o1->x + o1->get_width() - o2->x;
        if ((checkMaxOverlap && overlap > maxOverlap) || !(o1->allowCollisions & RIGHT) ||
            !(o2->allowCollisions & LEFT))
            return 0;
        o1->touching |= RIGHT;
        o2->touching |= LEFT;
    } else {
        // Negative in this direction: x 12 against an object at 0 with width 15 gives -3, and
        // subtracting that moves the first object right to 15.
        overlap = o1->x - o2->get_width() - o2->x;
        if ((checkMaxOverlap && -overlap > maxOverlap) || !(o1->allowCollisions & LEFT) ||
            !(o2->allowCollisions & RIGHT))
            return 0;
        o1->touching |= LEFT;
        o2->touching |= RIGHT;
    }
    return overlap;
}

double FlxObject::computeOverlapY(FlxObject* o1, FlxObject* o2, bool checkMaxOverlap) {
    double overlap = 0;
    const double d1 = o1->y - o1->last->get_y();
    const double d2 = o2->y - o2->last->get_y();
    if (d1 == d2) return 0;
    const double d1abs = std::abs(d1);
    const double d2abs = std::abs(d2);
    FlxRect& r1 = firstSeparateRect();
    FlxRect& r2 = secondSeparateRect();
    // Unlike the X test, this uses the current x, so a side hit that separateX has just resolved
    // no longer counts as a hit from above or below.
    r1.set(o1->x, o1->y - (d1 > 0 ? d1 : 0), o1->get_width(), o1->get_height() + d1abs);
    r2.set(o2->x, o2->y - (d2 > 0 ? d2 : 0), o2->get_width(), o2->get_height() + d2abs);
    if (!rectsOverlap(r1, r2)) return 0;
    const double maxOverlap = checkMaxOverlap ? d1abs + d2abs + SEPARATE_BIAS : 0;
    // y grows downwards, so the larger travel means that the first object comes from above.
    if (d1 > d2) {
        overlap = o1->y + o1->get_height() - o2->y;
        if ((checkMaxOverlap && overlap > maxOverlap) || !(o1->allowCollisions & DOWN) ||
            !(o2->allowCollisions & UP))
            return 0;
        o1->touching |= DOWN;
        o2->touching |= UP;
    } else {
        overlap = o1->y - o2->get_height() - o2->y;
        if ((checkMaxOverlap && -overlap > maxOverlap) || !(o1->allowCollisions & UP) ||
            !(o2->allowCollisions & DOWN))
            return 0;
        o1->touching |= UP;
        o2->touching |= DOWN;
    }
    return overlap;
}

namespace {
// The velocity exchange of two movable objects: each takes the other's speed scaled by the root
// of the mass ratio, blended towards the average by its elasticity.
void exchange(double u1, double u2, FlxObject* o1, FlxObject* o2, double& v1, double& v2) {
    const double s1 = u1 > 0 ? 1.0 : -1.0;
    const double s2 = u2 > 0 ? 1.0 : -1.0;
    // Squaring loses the direction, so the sign is put back afterwards. With equal masses and
    // speeds 100 and 0, elasticity 0 gives both 50, and elasticity 1 swaps the speeds. Both masses
    // must be above zero, as each is a divisor.
    const double p1 = std::sqrt(u2 * u2 * o2->mass / o1->mass) * s2;
    const double p2 = std::sqrt(u1 * u1 * o1->mass / o2->mass) * s1;
    const double average = (p1 + p2) * 0.5;
    v1 = (p1 - average) * o1->elasticity + average;
    v2 = (p2 - average) * o2->elasticity + average;
}
}  // namespace

bool FlxObject::separateX(FlxObject* o1, FlxObject* o2) {
    if (o1->immovable && o2->immovable) return false;
    // The function passes itself on, so that the map can run the same separation for single tiles.
    if (o1->flixelType == TYPE_TILEMAP) return tilemapPair(o1, o2, false, &FlxObject::separateX);
    if (o2->flixelType == TYPE_TILEMAP) return tilemapPair(o2, o1, true, &FlxObject::separateX);
    double overlap = computeOverlapX(o1, o2, true);
    if (overlap == 0) return false;
    // Both speeds are read before anything is changed, since each result depends on both old
    // values.
    const double u1 = o1->velocity->get_x();
    const double u2 = o2->velocity->get_x();
    if (!o1->immovable && !o2->immovable) {
        // Each object takes half of the correction. For an overlap of 3, objects at 8 and 15 go to
        // 6.5 and 16.5, and with width 10 their edges just meet.
        overlap *= 0.5;
        o1->set_x(o1->x - overlap);
        o2->set_x(o2->x + overlap);
        double v1 = 0, v2 = 0;
        exchange(u1, u2, o1, o2, v1, v2);
        o1->velocity->set_x(v1);
        o2->velocity->set_x(v2);
    } else if (!o1->immovable) {
        o1->set_x(o1->x - overlap);
        // The movable object bounces and takes on the speed of the immovable one: 100 against a
        // resting wall with elasticity 0.5 becomes -50.
        o1->velocity->set_x(u2 - u1 * o1->elasticity);
    } else {
        o2->set_x(o2->x + overlap);
        o2->velocity->set_x(u1 - u2 * o2->elasticity);
    }
    return true;
}

bool FlxObject::separateY(FlxObject* o1, FlxObject* o2) {
    if (o1->immovable && o2->immovable) return false;
    if (o1->flixelType == TYPE_TILEMAP) return tilemapPair(o1, o2, false, &FlxObject::separateY);
    if (o2->flixelType == TYPE_TILEMAP) return tilemapPair(o2, o1, true, &FlxObject::separateY);
    double overlap = computeOverlapY(o1, o2, true);
    if (overlap == 0) return false;
    // The travel has to be taken before set_y below, because the correction changes y and with it
    // the difference to last.
    const double d1 = o1->y - o1->last->get_y();
    const double d2 = o2->y - o2->last->get_y();
    const double u1 = o1->velocity->get_y();
    const double u2 = o2->velocity->get_y();
    if (!o1->immovable && !o2->immovable) {
        overlap *= 0.5;
        o1->set_y(o1->y - overlap);
        o2->set_y(o2->y + overlap);
        double v1 = 0, v2 = 0;
        exchange(u1, u2, o1, o2, v1, v2);
        o1->velocity->set_y(v1);
        o2->velocity->set_y(v2);
    } else if (!o1->immovable) {
        o1->set_y(o1->y - overlap);
        o1->velocity->set_y(u2 - u1 * o1->elasticity);
        // Lets an object ride a moving platform: it came down onto the other, so it also takes
        // over that object's x travel. A platform going from 100 to 103 carries its rider 3 to the
        // right.
        if (o1->collisonXDrag && o2->active && o2->moves && d1 > d2)
            o1->set_x(o1->x + o2->x - o2->last->get_x());
    } else {
        o2->set_y(o2->y + overlap);
        o2->velocity->set_y(u1 - u2 * o2->elasticity);
        // The same ride with the roles exchanged, for a second object that came down onto an
        // immovable first one.
        if (o2->collisonXDrag && o1->active && o1->moves && d2 > d1)
            o2->set_x(o2->x + o1->x - o1->last->get_x());
    }
    return true;
}

bool FlxObject::updateTouchingFlags(FlxObject* o1, FlxObject* o2) {
    // Evaluated separately, as in separate, so that the flags of both axes are set. Positions and
    // velocities stay as they are.
    const bool touchingX = updateTouchingFlagsX(o1, o2);
    const bool touchingY = updateTouchingFlagsY(o1, o2);
    return touchingX || touchingY;
}

bool FlxObject::updateTouchingFlagsX(FlxObject* o1, FlxObject* o2) {
    if (o1->flixelType == TYPE_TILEMAP) return tilemapPair(o1, o2, false, &FlxObject::updateTouchingFlagsX);
    if (o2->flixelType == TYPE_TILEMAP) return tilemapPair(o2, o1, true, &FlxObject::updateTouchingFlagsX);
    // The wanted effect is the flags that computeOverlapX sets. Without the depth limit, deep
    // overlaps are flagged too, though equal travel still gives no contact.
    return computeOverlapX(o1, o2, false) != 0;
}

bool FlxObject::updateTouchingFlagsY(FlxObject* o1, FlxObject* o2) {
    if (o1->flixelType == TYPE_TILEMAP) return tilemapPair(o1, o2, false, &FlxObject::updateTouchingFlagsY);
    if (o2->flixelType == TYPE_TILEMAP) return tilemapPair(o2, o1, true, &FlxObject::updateTouchingFlagsY);
    return computeOverlapY(o1, o2, false) != 0;
}

}  // namespace flixel
