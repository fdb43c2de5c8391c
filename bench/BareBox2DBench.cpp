// The coin pile of BM_CoinPile written straight against Box2D, with no engine layer: the same funnel,
// coins, masses, friction, damping, iterations and one step per frame, so that the ratio of the two is
// what the layer costs. Continuous collision is off here as it is in the engine's steps that do not
// sweep (the engine's "swept_steps" counter says whether any did).
#include "bench/Lcg.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cstdint>
#include <memory>

namespace {

constexpr float kStep = 1.f / 50.f;

using bench::Lcg;

void AddCoin(b2World& world, float x, float y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    def.angularDamping = 0.05f;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.15f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.f;
    fixture.friction = 0.6f;
    body->CreateFixture(&fixture);
    // A mass of 1 whatever the size, as the engine sets it.
    b2MassData mass;
    body->GetMassData(&mass);
    mass.I *= 1.f / mass.mass;
    mass.mass = 1.f;
    body->SetMassData(&mass);
}

void BM_CoinPileBareBox2D(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto world = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
    world->SetContinuousPhysics(false);
    b2BodyDef groundDef;
    b2Body* ground = world->CreateBody(&groundDef);
    const b2Vec2 outline[] = {{-20.f, 25.f}, {-3.f, 0.f}, {3.f, 0.f}, {20.f, 25.f}};
    for (int i = 0; i + 1 < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(outline[i], outline[i + 1]);
        edge.m_radius = b2_polygonRadius + 0.2f;
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.friction = 0.6f;
        ground->CreateFixture(&fixture);
    }
    constexpr float kSlope = 17.f / 25.f;
    Lcg random;
    int made = 0;
    for (int row = 0; made < count; ++row) {
        const float y = 3.f + 0.34f * static_cast<float>(row);
        const float half = 3.f + kSlope * y - 0.4f;
        const int columns = static_cast<int>(2.f * half / 0.33f);
        for (int c = 0; c < columns && made < count; ++c, ++made) {
            AddCoin(*world, -half + 0.165f + 0.33f * static_cast<float>(c) + 0.03f * random.Next(), y);
        }
    }
    for (int i = 0; i < 25; ++i) {
        world->Step(kStep, 8, 3);
    }
    for (auto _ : state) {
        world->Step(kStep, 8, 3);
    }
    state.counters["touching"] = [&] {
        int touching = 0;
        for (const b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
            touching += c->IsTouching() ? 1 : 0;
        }
        return touching;
    }();
}
BENCHMARK(BM_CoinPileBareBox2D)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
