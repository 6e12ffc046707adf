// By-name access benchmark: the registration of the whole registry at start-up, a field read, a
// property write through its setter and operation calls with two arguments, through handles looked
// up beforehand, and the first look-up by name itself.
// Each case also reports the heap allocations it makes per access.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CountingNew.h"
#include "app/ByName.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"

using namespace flixel;
using reflect::FieldRef;
using reflect::MethodRef;
using reflect::ObjectRef;
using reflect::Value;

namespace {

// Runs the case and reports its allocations per iteration.
template <class F>
void measure(benchmark::State& state, F&& body) {
    const int64_t before = gAllocations.load();
    for (auto _ : state) body();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The whole registry made at start-up, the engine's entries and the game's: runs once per process,
// so it is measured once and must come before every case that reaches something by name.
void StartUpRegistration(benchmark::State& state) {
    const int64_t before = gAllocations.load();
    const int64_t bytesBefore = gLiveBytes.load();
    const long faultsBefore = minorFaults();
    for (auto _ : state) registerGameByName();
    // Page faults (first touches of the registration code and of new heap pages) are much of a
    // one-shot run's time.
    state.counters["faults"] = static_cast<double>(minorFaults() - faultsBefore);
    state.counters["allocs"] = static_cast<double>(gAllocations.load() - before);
    state.counters["kB"] = static_cast<double>(gLiveBytes.load() - bytesBefore) / 1024;
    size_t members = 0;
    for (const auto* cls : reflect::Registry::classes())
        members += cls->properties().size() + cls->statics().size() + cls->methods().size() +
                   cls->staticMethods().size() + (cls->creatable() ? 1 : 0);
    state.counters["classes"] = static_cast<double>(reflect::Registry::classes().size());
    state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(StartUpRegistration)->Iterations(1)->Unit(benchmark::kMillisecond);

void FieldRead(benchmark::State& state) {
    auto sprite = std::make_shared<FlxSprite>(12, 34);
    FieldRef x(ObjectRef(sprite), "x");
    measure(state, [&] { benchmark::DoNotOptimize(x.getNumber()); });
}
BENCHMARK(FieldRead);

void PropertyWriteThroughSetter(benchmark::State& state) {
    auto sprite = std::make_shared<FlxSprite>();
    FieldRef alpha(ObjectRef(sprite), "alpha");  // clamps and refreshes the colour transform
    double v = 0;
    measure(state, [&] {
        v = v > 0.9 ? 0 : v + 0.01;
        alpha.set(Value(v));
    });
    benchmark::DoNotOptimize(sprite->alpha);
}
BENCHMARK(PropertyWriteThroughSetter);

void NestedFieldWrite(benchmark::State& state) {
    auto sprite = std::make_shared<FlxSprite>();
    FieldRef scaleX(ObjectRef(sprite).get("scale").asObject(), "x");
    measure(state, [&] { scaleX.set(Value(1.5)); });
}
BENCHMARK(NestedFieldWrite);

// point.add(1, 2): two numbers converted, the setters run, the point comes back as an object.
void CallWithTwoArguments(benchmark::State& state) {
    auto point = math::FlxPoint::get();
    MethodRef add(ObjectRef(point), "add");
    const std::vector<platform::Dynamic> args{1.0, 2.0};
    measure(state, [&] { benchmark::DoNotOptimize(add.call(args)); });
    point->put();
}
BENCHMARK(CallWithTwoArguments);

void CallWithTwoValueArguments(benchmark::State& state) {
    auto point = math::FlxPoint::get();
    MethodRef add(ObjectRef(point), "add");
    const std::vector<Value> args{Value(1.0), Value(2.0)};
    measure(state, [&] { benchmark::DoNotOptimize(add.callWith(args)); });
    point->put();
}
BENCHMARK(CallWithTwoValueArguments);

// FlxMath.maxInt(a, b): a static with a number result.
void StaticCallWithTwoArguments(benchmark::State& state) {
    MethodRef maxInt(ObjectRef::ofClass("flixel.math.FlxMath"), "maxInt");
    const std::vector<platform::Dynamic> args{3, 7};
    measure(state, [&] { benchmark::DoNotOptimize(maxInt.call(args).toNumber()); });
}
BENCHMARK(StaticCallWithTwoArguments);

// The first look-up: from the object and a name to a handle, through the class chain.
void FirstFieldLookup(benchmark::State& state) {
    auto sprite = std::make_shared<FlxSprite>();
    ObjectRef ref(sprite);
    measure(state, [&] { benchmark::DoNotOptimize(FieldRef(ref, "ID").exists()); });  // declared on the root
}
BENCHMARK(FirstFieldLookup);

void FirstOperationLookup(benchmark::State& state) {
    auto sprite = std::make_shared<FlxSprite>();
    ObjectRef ref(sprite);
    measure(state, [&] { benchmark::DoNotOptimize(MethodRef(ref, "kill").exists()); });
}
BENCHMARK(FirstOperationLookup);

// From a new reference to an object, as a script handing one over does, to the handle.
void ReferenceAndLookup(benchmark::State& state) {
    auto sprite = std::make_shared<FlxSprite>();
    measure(state, [&] { benchmark::DoNotOptimize(FieldRef(ObjectRef(sprite), "alpha").exists()); });
}
BENCHMARK(ReferenceAndLookup);

}  // namespace

BENCHMARK_MAIN();
