#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/MemberHome.h"

using flixel::FlxBasic;
using flixel::FlxBasicPtr;
using flixel::group::FlxGroup;
using flixel::group::FlxTypedGroup;

namespace {
struct Counting : FlxBasic {
    int updates = 0, draws = 0, destroys = 0;
    void update(double) override { updates++; }
    void draw() override { draws++; }
    void destroy() override {
        destroys++;
        FlxBasic::destroy();
    }
};
struct Special : Counting {};

std::shared_ptr<Counting> make() {
    return std::make_shared<Counting>();
}

// Listens to both signals and records "+id" and "-id".
struct Recorder {
    std::vector<std::string> events;
    template <class G>
    void listen(G& g) {
        g.get_memberAdded().add(
            [this](const auto& m) { events.push_back("+" + std::to_string(m ? m->ID : -1)); });
        g.get_memberRemoved().add(
            [this](const auto& m) { events.push_back("-" + std::to_string(m ? m->ID : -1)); });
    }
};
}  // namespace

TEST(FlxGroup, EmptyAndAllEmptySlotQueries) {
    FlxTypedGroup<Counting> g;
    EXPECT_EQ(g.countLiving(), -1);
    EXPECT_EQ(g.countDead(), -1);
    EXPECT_EQ(g.getFirstAlive(), nullptr);
    EXPECT_EQ(g.getFirstDead(), nullptr);
    EXPECT_EQ(g.getFirstExisting(), nullptr);
    EXPECT_EQ(g.getFirstAvailable(), nullptr);
    EXPECT_EQ(g.getFirstNull(), -1);
    EXPECT_EQ(g.getRandom(), nullptr);
    EXPECT_EQ(g.flixelType, 2);

    auto a = g.add(make());
    auto b = g.add(make());
    g.remove(a);
    g.remove(b);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(g.countLiving(), -1);
    EXPECT_EQ(g.countDead(), -1);
    EXPECT_EQ(g.getFirstNull(), 0);
}

TEST(FlxGroup, KilledMembersCountAsDeadAndAvailable) {
    FlxTypedGroup<Counting> g;
    auto a = g.add(make());
    auto b = g.add(make());
    g.kill();
    EXPECT_FALSE(g.exists);
    EXPECT_EQ(g.countLiving(), 0);
    EXPECT_EQ(g.countDead(), 2);
    EXPECT_EQ(g.getFirstAlive(), nullptr);
    EXPECT_EQ(g.getFirstExisting(), nullptr);
    EXPECT_EQ(g.getFirstDead(), a);
    EXPECT_EQ(g.getFirstAvailable(), a);
    g.revive();
    EXPECT_TRUE(a->exists && b->alive && g.alive);
}

TEST(FlxGroup, AddRemoveInsertReplaceAndSignals) {
    FlxTypedGroup<Counting> g;
    Recorder r;
    r.listen(g);
    auto a = g.add(make());
    EXPECT_EQ(g.add(a), a);  // already a member: no signal
    auto b = g.add(make());
    g.remove(a);
    auto c = g.add(make());  // fills the freed slot
    EXPECT_EQ(g.members[0], c);
    EXPECT_EQ(g.length, 2);
    auto d = make();
    g.replace(b, d);
    auto e = g.insert(0, make());
    EXPECT_EQ(g.members[0], e);
    EXPECT_EQ(g.length, 3);
    EXPECT_EQ(g.remove(make()), nullptr);
    g.remove(e, true);
    EXPECT_EQ(g.length, 2);
    const std::string A = std::to_string(a->ID), B = std::to_string(b->ID), C = std::to_string(c->ID),
                      D = std::to_string(d->ID), E = std::to_string(e->ID);
    EXPECT_EQ(r.events, (std::vector<std::string>{"+" + A, "+" + B, "-" + A, "+" + C, "-" + B, "+" + D,
                                                  "+" + E, "-" + E}));
    r.events.clear();
    g.clear();
    EXPECT_EQ(r.events, (std::vector<std::string>{"-" + C, "-" + D}));
    EXPECT_EQ(c->destroys, 0);
    EXPECT_TRUE(c->exists);
    EXPECT_EQ(g.length, 0);
}

TEST(FlxGroup, BoundedGroupRefusesAndRecyclesAsARing) {
    FlxTypedGroup<Counting> g(3);
    auto a = g.add(make()), b = g.add(make()), c = g.add(make());
    auto extra = make();
    EXPECT_EQ(g.add(extra), extra);
    EXPECT_EQ(g.length, 3);
    a->kill();
    std::vector<std::shared_ptr<Counting>> handed;
    for (int i = 0; i < 4; ++i) handed.push_back(g.recycle<Counting>());
    EXPECT_EQ(handed, (std::vector<std::shared_ptr<Counting>>{a, b, c, a}));
    EXPECT_TRUE(a->alive);
    c->kill();
    EXPECT_EQ(g.recycle<Counting>(nullptr, false, false), b);
    EXPECT_EQ(g.recycle<Counting>(nullptr, false, false), c);
    EXPECT_FALSE(c->alive);
}

TEST(FlxGroup, FullRingSkipsEmptySlots) {
    FlxTypedGroup<Counting> g(3);
    auto a = g.add(make()), b = g.add(make()), c = g.add(make());
    g.remove(b);  // slot 1 empty, length still 3
    EXPECT_EQ(g.recycle<Counting>(), a);
    EXPECT_EQ(g.recycle<Counting>(), c);
    EXPECT_EQ(g.recycle<Counting>(), a);
}

TEST(FlxGroup, UnboundedRecycleReusesDeadMembersOfTheClass) {
    FlxTypedGroup<Counting> g;
    auto plain = g.add(make());
    auto special = g.add(std::make_shared<Special>());
    special->kill();
    EXPECT_EQ(g.recycle<Counting>(), special);  // subclasses count
    EXPECT_TRUE(special->exists);
    special->kill();
    auto made = g.recycle<Counting>(nullptr, true);  // with force the class must match exactly
    EXPECT_NE(made, special);
    EXPECT_EQ(g.length, 3);
    EXPECT_EQ(g.members[2], made);
    special->revive();
    EXPECT_EQ(g.recycle(), nullptr);  // nothing available, nothing to make
    auto fromFactory = g.recycle<void>([] { return std::make_shared<Counting>(); });
    EXPECT_EQ(g.members[3], fromFactory);
    (void)plain;
}

TEST(FlxGroup, ShrinkingMaxSizeDestroysTheTail) {
    FlxTypedGroup<Counting> g;
    Recorder r;
    r.listen(g);
    std::vector<std::shared_ptr<Counting>> m;
    for (int i = 0; i < 4; ++i) m.push_back(g.add(make()));
    r.events.clear();
    EXPECT_EQ(g.set_maxSize(INT32_MIN), INT32_MAX);  // no magnitude as an Int: the largest bound
    EXPECT_EQ(g.length, 4);
    EXPECT_EQ(g.set_maxSize(-5), 5);
    EXPECT_EQ(g.set_maxSize(2), 2);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(m[2]->destroys, 1);
    EXPECT_EQ(m[3]->destroys, 1);
    EXPECT_EQ(m[1]->destroys, 0);
    EXPECT_EQ(r.events.size(), 2u);
}

TEST(FlxGroup, UpdateAndDrawSkipByFlagsAndDrawUsesTheGroupsCameras) {
    FlxTypedGroup<Counting> g;
    auto a = g.add(make()), b = g.add(make()), c = g.add(make());
    b->set_active(false);
    c->set_visible(false);
    g.update(0.1);
    g.draw();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 0);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(c->draws, 0);
    EXPECT_EQ(b->draws, 1);

    struct CameraSpy : FlxBasic {
        std::shared_ptr<flixel::FlxCamera> seen;
        void draw() override { seen = get_camera(); }
    };
    FlxGroup outer;
    auto spy = std::make_shared<CameraSpy>();
    outer.add(spy);
    auto before = flixel::FlxCamera::defaultCameras;
    auto cam = std::make_shared<flixel::FlxCamera>(0, 0, 10, 10);
    outer.set_camera(cam);
    outer.draw();
    EXPECT_EQ(spy->seen, cam);
    EXPECT_EQ(flixel::FlxCamera::defaultCameras, before);
}

TEST(FlxGroup, WalksRecurseNestedGroupsFirstAndSeeAppendedMembers) {
    FlxGroup g;
    auto a = g.add(make());
    auto inner = std::make_shared<FlxGroup>();
    auto b = inner->add(make());
    g.add(inner);
    std::vector<FlxBasicPtr> seen;
    g.forEach([&](const FlxBasicPtr& m) { seen.push_back(m); }, true);
    EXPECT_EQ(seen, (std::vector<FlxBasicPtr>{a, b, inner}));

    b->kill();
    seen.clear();
    g.forEachAlive([&](const FlxBasicPtr& m) { seen.push_back(m); }, true);
    EXPECT_EQ(seen, (std::vector<FlxBasicPtr>{a, inner}));

    int visits = 0;
    g.forEach([&](const FlxBasicPtr&) {
        if (++visits == 1) g.add(make());
    });
    EXPECT_EQ(visits, 3);

    int specials = 0;
    inner->add(std::make_shared<Special>());
    g.forEachOfType<Special>([&](const std::shared_ptr<Special>&) { specials++; }, true);
    EXPECT_EQ(specials, 1);
}

TEST(FlxGroup, IteratorStaysWithinItsLengthAndFilters) {
    FlxTypedGroup<Counting> g;
    auto a = g.add(make()), b = g.add(make()), c = g.add(make());
    b->kill();
    auto it = g.iterator([](const std::shared_ptr<Counting>& m) { return m->alive; });
    std::vector<std::shared_ptr<Counting>> seen;
    while (it.hasNext()) {
        seen.push_back(it.next());
        g.add(make());
    }
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<Counting>>{a, c}));
    EXPECT_EQ(it.next(), nullptr);
}

TEST(FlxGroup, SortPassesOrderAndEmptySlots) {
    FlxTypedGroup<Counting> g;
    auto a = g.add(make()), b = g.add(make()), c = g.add(make());
    g.remove(b);
    int nullsSeen = 0;
    g.sort(
        [&](int order, const std::shared_ptr<Counting>& x, const std::shared_ptr<Counting>& y) {
            if (!x || !y) nullsSeen++;
            int ix = x ? x->ID : -1000, iy = y ? y->ID : -1000;
            return ix < iy ? order : ix > iy ? -order : 0;
        },
        1);  // descending
    EXPECT_GT(nullsSeen, 0);
    EXPECT_EQ(g.members[0], c);
    EXPECT_EQ(g.members[1], a);
    EXPECT_EQ(g.members[2], nullptr);
}

TEST(FlxGroup, DestroyDestroysMembersAndIsSafeTwice) {
    auto g = std::make_shared<FlxTypedGroup<Counting>>();
    auto a = g->add(make());
    g->destroy();
    g->destroy();
    EXPECT_EQ(a->destroys, 1);
    EXPECT_FALSE(g->exists);
    EXPECT_EQ(g->remove(a), nullptr);
}

TEST(FlxGroup, OverlapsAndResolveGroup) {
    auto g = std::make_shared<FlxGroup>();
    auto o = std::make_shared<flixel::FlxObject>(0, 0, 10, 10);
    g->add(nullptr);
    g->add(o);
    EXPECT_EQ(flixel::group::FlxGroupBase::resolveGroup(g.get()), g.get());
    EXPECT_EQ(flixel::group::FlxGroupBase::resolveGroup(o.get()), nullptr);
    EXPECT_EQ(flixel::group::FlxGroupBase::resolveGroup(nullptr), nullptr);
    auto probe = std::make_shared<flixel::FlxObject>(5, 5, 10, 10);
    EXPECT_TRUE(probe->overlaps(g));
    EXPECT_FALSE(probe->overlapsAt(50, 50, g));
}

TEST(FlxGroup, AGroupThatWouldContainItselfIsRefused) {
    // The debugger console's `group.add(group)` once made the next update recurse until the stack ran out.
    auto outer = std::make_shared<FlxGroup>();
    auto middle = std::make_shared<FlxGroup>();
    auto inner = std::make_shared<FlxGroup>();
    ASSERT_EQ(outer->add(middle), middle);
    ASSERT_EQ(middle->add(inner), inner);
    EXPECT_EQ(outer->add(outer), nullptr) << "itself";
    EXPECT_EQ(inner->add(outer), nullptr) << "a group that holds it two levels down";
    EXPECT_EQ(inner->insert(0, middle), nullptr);
    EXPECT_EQ(inner->length, 0);
    EXPECT_EQ(outer->length, 1);
    // Side by side is no cycle: the same group may sit in two others.
    auto other = std::make_shared<FlxGroup>();
    EXPECT_EQ(other->add(inner), inner);
    outer->update(0.016);
    outer->destroy();
    other->destroy();
}

namespace {
// A group whose index a test may read: where each member is recorded, and the mark before which
// every member exists.
template <class T>
struct IndexedGroup : FlxTypedGroup<T> {
    using FlxTypedGroup<T>::FlxTypedGroup;
    using FlxTypedGroup<T>::index;
};

// The index agrees with the list: each member is found at its own slot, and every member before
// the existence mark (while no object stopped existing since it was set) still exists.
template <class T>
void expectIndexAgrees(const IndexedGroup<T>& g) {
    const flixel::group::MemberIndex* ix = g.index();
    if (!ix) return;
    for (size_t i = 0; i < g.members.size(); ++i)
        if (g.members[i]) ASSERT_EQ(ix->find(g.members[i].get()), static_cast<int32_t>(i)) << "slot " << i;
    if (ix->existsEpoch != FlxBasic::existenceEnds()) return;
    for (int32_t i = 0; i < ix->existingBefore && i < static_cast<int32_t>(g.members.size()); ++i)
        if (const auto& m = g.members[static_cast<size_t>(i)]) ASSERT_TRUE(m->exists) << "slot " << i;
}

// Members whose searches all start in the first few entries of a table of 1024 (and so of every
// smaller one): their index is one long run of collisions.
std::vector<std::shared_ptr<Counting>> collidingMembers(size_t count) {
    auto block = std::shared_ptr<Counting[]>(new Counting[40000]);
    std::vector<std::shared_ptr<Counting>> out;
    for (size_t i = 0; i < 40000 && out.size() < count; ++i)
        if (flixel::group::memberHome(&block[i], 1024) < 24)
            out.push_back(std::shared_ptr<Counting>(block, &block[i]));
    return out;
}

// The group's operations as plain walks over a list, as they were before groups kept an index:
// the index must give the same results at every size.
struct ListModel {
    using Ptr = std::shared_ptr<Counting>;
    std::vector<Ptr> members;
    int32_t length = 0, maxSize = 0, marker = 0;

    int32_t size() const { return static_cast<int32_t>(members.size()); }
    int32_t indexOf(const Ptr& o) const {
        for (int32_t i = 0; i < size(); ++i)
            if (members[static_cast<size_t>(i)] == o) return i;
        return -1;
    }
    int32_t firstNull() const {
        for (int32_t i = 0; i < length && i < size(); ++i)
            if (!members[static_cast<size_t>(i)]) return i;
        return -1;
    }
    Ptr firstAvailable() const {
        for (int32_t i = 0; i < length && i < size(); ++i)
            if (const Ptr& m = members[static_cast<size_t>(i)]; m && !m->exists) return m;
        return nullptr;
    }
    void add(const Ptr& o) {
        if (indexOf(o) >= 0) return;
        if (int32_t i = firstNull(); i != -1) {
            members[static_cast<size_t>(i)] = o;
            if (i >= length) length = i + 1;
        } else if (maxSize <= 0 || length < maxSize) {
            members.push_back(o);
            length++;
        }
    }
    void insert(int32_t position, const Ptr& o) {
        if (indexOf(o) >= 0) return;
        if (position >= 0 && position < length && position < size() &&
            !members[static_cast<size_t>(position)]) {
            members[static_cast<size_t>(position)] = o;
            return;
        }
        if (maxSize > 0 && length >= maxSize) return;
        const size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), members.size());
        members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), o);
        length++;
    }
    bool remove(const Ptr& o, bool splice) {
        const int32_t i = indexOf(o);
        if (i < 0) return false;
        if (splice) {
            members.erase(members.begin() + i);
            length--;
        } else {
            members[static_cast<size_t>(i)] = nullptr;
        }
        return true;
    }
    bool replace(const Ptr& old, const Ptr& o) {
        const int32_t i = indexOf(old);
        if (i < 0) return false;
        members[static_cast<size_t>(i)] = o;
        return true;
    }
    // The member recycle hands out, or null when it makes a new one.
    Ptr recycled() {
        if (maxSize > 0 && length >= maxSize) {
            for (int32_t tries = 0; tries < maxSize; ++tries) {
                const int32_t slot = marker;
                if (++marker >= maxSize) marker = 0;
                if (slot < size() && members[static_cast<size_t>(slot)])
                    return members[static_cast<size_t>(slot)];
            }
            return nullptr;
        }
        return maxSize <= 0 ? firstAvailable() : nullptr;
    }
};
}  // namespace

// Random sequences of every operation that moves members (add, insert, remove with and without
// splicing, replace, recycle, sort, shrinking maxSize, direct edits of the list) with members
// killed and revived between them, on groups that grow well past the size where the index starts.
TEST(FlxGroup, IndexedOperationsGiveTheResultsOfWalkingTheList) {
    struct Case {
        int32_t maxSize;
        unsigned seed;
        bool colliding;  // members whose hashes meet
    };
    for (const Case& c : {Case{0, 1, false}, Case{0, 2, false}, Case{150, 3, false}, Case{40, 4, false},
                          Case{0, 5, true}, Case{150, 6, true}}) {
        SCOPED_TRACE("maxSize " + std::to_string(c.maxSize) + ", seed " + std::to_string(c.seed) +
                     (c.colliding ? ", colliding" : ""));
        std::mt19937 rng(c.seed);
        auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        std::vector<std::shared_ptr<Counting>> pool;
        if (c.colliding) pool = collidingMembers(400);
        while (pool.size() < 400) pool.push_back(make());
        IndexedGroup<Counting> g(c.maxSize);
        ListModel model;
        model.maxSize = c.maxSize;
        int32_t largest = 0;
        for (int step = 0; step < 6000; ++step) {
            const auto& some = pool[pick(pool.size())];
            const int op = static_cast<int>(pick(100));
            if (op < 40) {
                EXPECT_EQ(g.add(some), some);
                model.add(some);
            } else if (op < 47) {
                const auto position = static_cast<int32_t>(pick(static_cast<size_t>(model.size() + 3))) - 1;
                g.insert(position, some);
                model.insert(position, some);
            } else if (op < 62) {
                const bool splice = pick(4) == 0;
                EXPECT_EQ(g.remove(some, splice) != nullptr, model.remove(some, splice));
            } else if (op < 67) {
                const std::shared_ptr<Counting> other = pick(5) == 0 ? nullptr : pool[pick(pool.size())];
                const bool found = model.indexOf(some) >= 0;
                EXPECT_EQ(g.replace(some, other), found ? other : nullptr);
                model.replace(some, other);
            } else if (op < 80) {
                const auto expected = model.recycled();
                std::shared_ptr<Counting> made;
                const auto got = g.recycle<void>([&] { return made = make(); });
                if (expected) {
                    EXPECT_EQ(got, expected);
                    EXPECT_EQ(made, nullptr);
                } else {
                    ASSERT_NE(made, nullptr);
                    EXPECT_EQ(got, made);
                    model.add(made);
                    pool.push_back(made);
                }
            } else if (op < 92) {
                if (some->exists)
                    some->kill();
                else
                    some->revive();
            } else if (op < 94) {
                // A direct edit of the list, announced.
                if (model.size() > 1) {
                    const size_t i = pick(model.members.size()), j = pick(model.members.size());
                    std::swap(g.members[i], g.members[j]);
                    std::swap(model.members[i], model.members[j]);
                    if (model.indexOf(some) < 0) {
                        g.members[i] = some;
                        model.members[i] = some;
                    }
                    g.membersChanged();
                }
            } else if (op < 95) {
                auto byId = [](int order, const std::shared_ptr<Counting>& a,
                               const std::shared_ptr<Counting>& b) {
                    const int x = a ? a->ID : -1, y = b ? b->ID : -1;
                    return x < y ? order : x > y ? -order : 0;
                };
                g.sort(byId, pick(2) ? 1 : -1);
                model.members = g.members;  // the sort itself is not what is tested here
            } else if (op < 96 && c.maxSize > 0) {
                const int32_t shrunk = c.maxSize - static_cast<int32_t>(pick(5));
                g.set_maxSize(shrunk);
                model.maxSize = shrunk;
                if (model.marker >= shrunk) model.marker = 0;
                if (shrunk < model.length) {
                    model.members.resize(static_cast<size_t>(shrunk));
                    model.length = shrunk;
                }
            } else if (op < 98) {
                // A walk that finds a dead member, a splice ahead of it, and the next walk.
                EXPECT_EQ(g.getFirstAvailable(), model.firstAvailable());
                const auto first = model.firstAvailable();
                const int32_t at = first ? model.indexOf(first) : model.length;
                if (at > 0) {
                    const auto ahead = model.members[pick(static_cast<size_t>(at))];
                    if (ahead) {
                        EXPECT_EQ(g.remove(ahead, true), ahead);
                        model.remove(ahead, true);
                    }
                }
                EXPECT_EQ(g.getFirstAvailable(), model.firstAvailable());
            } else {
                EXPECT_EQ(g.indexOf(some), model.indexOf(some));
                EXPECT_EQ(g.getFirstNull(), model.firstNull());
                EXPECT_EQ(g.getFirstAvailable(), model.firstAvailable());
            }
            ASSERT_EQ(g.length, model.length) << "step " << step;
            ASSERT_TRUE(g.members == model.members) << "step " << step;
            if (step % 16 == 0) ASSERT_NO_FATAL_FAILURE(expectIndexAgrees(g)) << "step " << step;
            largest = std::max(largest, model.size());
        }
        // Past the size where the group starts its index, and well past it without a bound.
        EXPECT_GT(largest, c.maxSize > 0 && c.maxSize < 100 ? 32 : 100);
    }
}

// The three rules of add on a group large enough for its index, spelled out.
TEST(FlxGroup, LargeGroupRefusesDuplicatesFillsTheFirstFreeSlotAndHoldsItsMaxSize) {
    FlxTypedGroup<Counting> g(1000);
    std::vector<std::shared_ptr<Counting>> m;
    for (int i = 0; i < 1000; ++i) m.push_back(g.add(make()));
    EXPECT_EQ(g.add(m[500]), m[500]);
    EXPECT_EQ(g.add(m[999]), m[999]);
    EXPECT_EQ(g.length, 1000);
    auto extra = make();
    EXPECT_EQ(g.add(extra), extra);  // full: handed back, not added
    EXPECT_EQ(g.indexOf(extra), -1);
    g.remove(m[700]);
    g.remove(m[30]);
    g.remove(m[400]);
    auto first = g.add(make()), second = g.add(make()), third = g.add(make());
    EXPECT_EQ(g.members[30], first);
    EXPECT_EQ(g.members[400], second);
    EXPECT_EQ(g.members[700], third);
    auto refused = make();
    EXPECT_EQ(g.add(refused), refused);  // full again: handed back, not added
    EXPECT_EQ(g.indexOf(refused), -1);
    EXPECT_EQ(g.length, 1000);
    // Splicing moves every later member down one slot; each is still found where it now is.
    g.remove(m[10], true);
    EXPECT_EQ(g.indexOf(m[11]), 10);
    EXPECT_EQ(g.indexOf(m[999]), 998);
    EXPECT_EQ(g.indexOf(m[10]), -1);
    EXPECT_EQ(g.add(m[10]), m[10]);
    EXPECT_EQ(g.indexOf(m[10]), 999);
}

// Recycling from a large group hands out the first member that no longer exists, wherever in the
// group it died and whoever killed it, and makes a new member only when none is left.
TEST(FlxGroup, LargeGroupRecyclesTheFirstDeadMember) {
    FlxTypedGroup<Counting> g;
    for (int i = 0; i < 2000; ++i) g.recycle<Counting>();
    EXPECT_EQ(g.length, 2000);
    auto late = g.members[1500], early = g.members[20];
    late->kill();
    EXPECT_EQ(g.recycle<Counting>(), late);
    EXPECT_TRUE(late->exists);
    late->set_exists(false);
    early->kill();
    EXPECT_EQ(g.recycle<Counting>(), early);
    EXPECT_EQ(g.recycle<Counting>(), late);
    auto made = g.recycle<Counting>();
    EXPECT_EQ(g.indexOf(made), 2000);
    // A dead member put into a slot before the others is found there.
    auto dead = make();
    dead->kill();
    g.remove(g.members[5]);
    g.add(dead);
    EXPECT_EQ(g.recycle<Counting>(), dead);
}

// The index's own faults that the results hide or show only in part, each on a group large enough
// for it: an erase that leaves a member behind the hole its search passes, a splice that leaves the
// existence mark past a dead member, an insert that leaves the shifted member at its old slot.
TEST(FlxGroup, LargeGroupIndexStaysTrueThroughRemovesSplicesAndInserts) {
    for (const bool colliding : {false, true}) {
        SCOPED_TRACE(colliding ? "colliding" : "spread");
        std::vector<std::shared_ptr<Counting>> m =
            colliding ? collidingMembers(200) : std::vector<std::shared_ptr<Counting>>{};
        while (m.size() < 200) m.push_back(make());
        IndexedGroup<Counting> g;
        for (const auto& member : m) g.add(member);
        std::mt19937 rng(7);
        std::vector<size_t> order(200);
        for (size_t i = 0; i < 200; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t k = 0; k < 150; ++k) {
            g.remove(m[order[k]]);
            for (size_t j = k + 1; j < 200; ++j)
                ASSERT_EQ(g.indexOf(m[order[j]]), static_cast<int32_t>(order[j]))
                    << "after " << k + 1 << " removed";
        }
        for (size_t j = 150; j < 200; ++j) {
            g.add(m[order[j]]);
            EXPECT_EQ(std::count(g.members.begin(), g.members.end(), m[order[j]]), 1) << "added once";
        }
        EXPECT_EQ(g.length, 200);
    }

    // A walk marks the members before the dead one; a splice ahead of it moves it down one slot.
    {
        IndexedGroup<Counting> g;
        std::vector<std::shared_ptr<Counting>> m;
        for (int i = 0; i < 64; ++i) m.push_back(g.add(make()));
        m[40]->kill();
        EXPECT_EQ(g.getFirstAvailable(), m[40]);
        g.remove(m[10], true);
        EXPECT_EQ(g.getFirstAvailable(), m[40]);
        EXPECT_EQ(g.recycle<Counting>(), m[40]) << "the dead member is used again, none is made";
        EXPECT_EQ(g.length, 63);
    }

    // An insert moves every member from its point on: each is recorded where it now is, and found
    // there without the list being searched.
    {
        IndexedGroup<Counting> g;
        std::vector<std::shared_ptr<Counting>> m;
        for (int i = 0; i < 100; ++i) m.push_back(g.add(make()));
        for (const int32_t at : {50, 0, 99}) {
            auto put = g.insert(at, make());
            ASSERT_EQ(g.members[static_cast<size_t>(at)], put);
            ASSERT_NO_FATAL_FAILURE(expectIndexAgrees(g)) << "insert at " << at;
        }
    }
}
