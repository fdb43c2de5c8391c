// The coin pile of BM_CoinPileBareBox2D written straight against Chipmunk2D: the same funnel, coins,
// masses, damping, friction (mixed as Box2D mixes it), 8 iterations, one step of 1/50 s per frame, the
// same slop, overlap push-out and sleeping as the engine's Chipmunk backend. BM_CoinPileChipmunkHasty
// runs it in Chipmunk's multi-threaded space with the given number of solver threads.
#include "bench/Lcg.h"

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>
extern "C" {
#include <chipmunk/cpHastySpace.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 50.0;
constexpr double kAngularDamping = 0.05;

using bench::Lcg;

// Per-body angular damping, as Box2D applies it (Chipmunk's own damping is one for the whole space).
void UpdateVelocity(cpBody* body, cpVect gravity, cpFloat, cpFloat dt) {
    cpBodyUpdateVelocity(body, gravity, 1.0, dt);
    cpBodySetAngularVelocity(body, cpBodyGetAngularVelocity(body) / (1.0 + dt * kAngularDamping));
}

void AddCoin(cpSpace* space, double x, double y) {
    constexpr double kRadius = 0.15;
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(1.0, cpMomentForCircle(1.0, 0.0, kRadius, cpvzero)));
    cpBodySetPosition(body, cpv(x, y));
    cpBodySetVelocityUpdateFunc(body, &UpdateVelocity);
    cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, kRadius, cpvzero));
    cpShapeSetFriction(shape, std::sqrt(0.6));
}

// Debian's library announces its assertions on stdout with its first space, in the middle of the
// benchmarks' JSON: that one is made with stdout pointed elsewhere.
cpSpace* NewSpace(bool threaded) {
    static bool made = false;
    const bool quiet = !made;
    made = true;
    std::fflush(stdout);
    const int saved = quiet ? dup(STDOUT_FILENO) : -1;
    const int sink = quiet ? open("/dev/null", O_WRONLY) : -1;
    if (saved >= 0 && sink >= 0) {
        dup2(sink, STDOUT_FILENO);
    }
    cpSpace* space = threaded ? cpHastySpaceNew() : cpSpaceNew();
    std::fflush(stdout);
    if (saved >= 0 && sink >= 0) {
        dup2(saved, STDOUT_FILENO);
    }
    for (const int fd : {saved, sink}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    return space;
}

void CoinPile(benchmark::State& state, int count, int threads) {
    cpSpace* space = NewSpace(threads > 0);
    if (threads > 0) {
        cpHastySpaceSetThreads(space, static_cast<unsigned long>(threads));
    }
    cpSpaceSetGravity(space, cpv(0.0, -9.81));
    cpSpaceSetIterations(space, 8);
    cpSpaceSetCollisionSlop(space, 0.005);
    cpSpaceSetCollisionBias(space, std::pow(0.75, 50.0));
    cpSpaceSetSleepTimeThreshold(space, 0.5);
    cpSpaceSetIdleSpeedThreshold(space, 0.01);
    const cpVect outline[] = {{-20.0, 25.0}, {-3.0, 0.0}, {3.0, 0.0}, {20.0, 25.0}};
    cpBody* ground = cpSpaceGetStaticBody(space);
    for (int i = 0; i + 1 < 4; ++i) {
        cpShape* edge = cpSpaceAddShape(space, cpSegmentShapeNew(ground, outline[i], outline[i + 1], 0.01 + 0.2));
        cpShapeSetFriction(edge, std::sqrt(0.6));
    }
    constexpr double kSlope = 17.0 / 25.0;
    Lcg random;
    int made = 0;
    for (int row = 0; made < count; ++row) {
        const double y = 3.0 + 0.34 * row;
        const double half = 3.0 + kSlope * y - 0.4;
        const int columns = static_cast<int>(2.0 * half / 0.33);
        for (int c = 0; c < columns && made < count; ++c, ++made) {
            AddCoin(space, -half + 0.165 + 0.33 * c + 0.03 * random.Next(), y);
        }
    }
    const auto step = [&] {
        if (threads > 0) {
            cpHastySpaceStep(space, kStep);
        } else {
            cpSpaceStep(space, kStep);
        }
    };
    for (int i = 0; i < 25; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
    }
    int touching = 0;
    cpSpaceEachBody(
        space,
        [](cpBody* body, void* data) {
            cpBodyEachArbiter(
                body, [](cpBody*, cpArbiter*, void* n) { ++*static_cast<int*>(n); }, data);
        },
        &touching);
    state.counters["touching"] = touching / 2; // each pair from both bodies; the ground is not walked
    // The space frees neither its shapes nor its bodies: out of it first, then freed.
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;
    cpSpaceEachShape(space, [](cpShape* shape, void* list) { static_cast<std::vector<cpShape*>*>(list)->push_back(shape); },
                     &shapes);
    cpSpaceEachBody(space, [](cpBody* body, void* list) { static_cast<std::vector<cpBody*>*>(list)->push_back(body); },
                    &bodies);
    for (cpShape* shape : shapes) {
        cpSpaceRemoveShape(space, shape);
        cpShapeFree(shape);
    }
    for (cpBody* body : bodies) {
        cpSpaceRemoveBody(space, body);
        cpBodyFree(body);
    }
    if (threads > 0) {
        cpHastySpaceFree(space);
    } else {
        cpSpaceFree(space);
    }
}

void BM_CoinPileChipmunk(benchmark::State& state) { CoinPile(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_CoinPileChipmunk)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Threads first, then coins.
void BM_CoinPileChipmunkHasty(benchmark::State& state) {
    CoinPile(state, static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CoinPileChipmunkHasty)
    ->ArgsProduct({{1, 2, 4}, {500, 2000, 5000}})
    ->Iterations(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
