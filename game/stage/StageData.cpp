/*
 * Turns the "stage/stage" JSON into one StageData value and stops with an error tied to the
 * offending field at the first rule that is broken. Small helpers read vectors, colours and
 * positive numbers; Load uses them section by section, from the rope to the camera. The level
 * layouts come last, because the two door checks need the door size and the funnel's geometry to
 * be in place already. Shipped keeps one loaded copy for the whole program.
 */
#include "game/stage/StageData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string_view>

namespace game {
namespace {

using engine::DataReader;

// A list of any other length is refused before it is indexed, so the three reads at the end stay
// in range.
glm::vec3 Vec3(const DataReader& reader, std::string_view field) {
    const std::vector<DataReader> numbers = reader.Array(field);
    if (numbers.size() != 3) {
        throw reader.Error(field, fmt::format("expected 3 numbers (x, y, z), found {}", numbers.size()));
    }
    return {numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat()};
}

// The text comes in separately from the field name, so that a list element can be reported under a
// made-up name such as "colors[2]". Color::Hex knows nothing of the file; its invalid_argument is
// replaced here by an error that names the place.
engine::Color ColorOf(const DataReader& reader, std::string_view field, const std::string& text) {
    try {
        return engine::Color::Hex(text);
    } catch (const std::invalid_argument&) {
        throw reader.Error(field, fmt::format("expected a colour like \"#F2A541\", found \"{}\"", text));
    }
}

float Positive(const DataReader& reader, std::string_view field) {
    const float value = reader.Float(field);
    // Written as a negated comparison so that a NaN is refused too; `value <= 0.f` would let it
    // through.
    if (!(value > 0.f)) {
        throw reader.Error(field, fmt::format("expected a number above 0, found {}", value));
    }
    return value;
}

// A moving door sweeps from x to x + moveX; no other door of its row may come nearer than a gap to
// any point of that sweep (two moving doors are compared sweep against sweep).
void CheckDoorGaps(const DataReader& level, const StageData::Layout& layout, float doorWidth, float doorHeight) {
    constexpr float gap = 0.1f;
    // Leftmost and rightmost x that the door's centre reaches. Ordering the two ends allows for a
    // negative moveX: x = 1 with moveX = -3 gives -2 to 1. A locked door counts as standing still
    // whatever its moveX says.
    const auto span = [](const StageData::Door& d) {
        const float moveX = d.locked ? 0.f : d.moveX;
        return std::pair{std::min(d.x, d.x + moveX), std::max(d.x, d.x + moveX)};
    };
    for (std::size_t i = 0; i < layout.doors.size(); ++i) {
        const StageData::Door& a = layout.doors[i];
        // Two standing doors are not compared with each other. A standing door is still checked as
        // `b` against each moving one, and a moving pair is seen from both sides with the same
        // result.
        if (a.locked || a.moveX == 0.f) {
            continue;
        }
        for (std::size_t j = 0; j < layout.doors.size(); ++j) {
            const StageData::Door& b = layout.doors[j];
            // Doors far enough apart in height cannot meet, however they slide. With a height of
            // 0.5 the limit is 0.6: rows 0.7 apart are skipped, rows 0.55 apart are compared.
            if (i == j || std::abs(a.y - b.y) >= doorHeight + gap) {
                continue;
            }
            const auto [a0, a1] = span(a);
            const auto [b0, b1] = span(b);
            // The larger difference is the distance between the two sweeps, negative when they
            // overlap; taking off one door width (half of each door) turns centres into edges.
            // With width 1, a sweep of 0 to 2 and a door standing at 3.5, that is max(1.5, -3.5) -
            // 1 = 0.5, which passes; a door at 3 leaves 0 and is refused.
            const float apart = std::max(b0 - a1, a0 - b1) - doorWidth; // edge to edge
            if (apart < gap) {
                throw level.Error("doors", fmt::format("door {} moves to within {:.2f} of door {} (a gap of at "
                                                       "least {} is needed)",
                                                       i + 1, apart, j + 1, gap));
            }
        }
    }
}

// A positive door stacks its copies 0.3 apart upward from the coin it caught, up to four of them; a copy
// placed on or over the funnel's floor would stay in the funnel, where no copy is ever released, and
// keep the level open. So every door's top keeps the stack, a dropped coin and some room for copies
// pushing each other apart below the floor's underside.
void CheckDoorsClearTheFunnel(const DataReader& level, const StageData& data, const StageData::Layout& layout) {
    // The funnel's position is the middle of its height and the floor is centred on its lower
    // edge, hence the two halves. A funnel at y = 4, 2 high, with a floor 0.2 thick has its
    // underside at 4 - 1 - 0.1 = 2.9.
    const float floorUnderside = data.funnelPosition.y - data.funnelHeight * 0.5f - StageData::kFunnelFloorThickness * 0.5f;
    const float highestTop = floorUnderside - StageData::kCopyClearance;
    for (std::size_t i = 0; i < layout.doors.size(); ++i) {
        // A door's y is its centre. A top exactly at the limit is accepted.
        const float top = layout.doors[i].y + data.doorHeight * 0.5f;
        if (top > highestTop) {
            throw level.Error("doors", fmt::format("door {} reaches up to {:.2f}; its copies would land in the "
                                                   "funnel (a door's top must stay at or below {:.2f})",
                                                   i + 1, top, highestTop));
        }
    }
}

} // namespace

// Fills a local value and returns it only after the last check, so a caller never receives a
// half-read stage.
StageData StageData::Load() {
    const DataReader file = engine::Resources::ReadJson("stage/stage");
    StageData data;
    const DataReader rope = file.Object("rope");
    data.ropeSpawnPosition = Vec3(rope, "spawnPosition");
    data.ropeWidth = Positive(rope, "width");
    data.ropeSag = rope.Float("sag");
    data.ropeParticles = rope.Int("particles");
    if (data.ropeParticles < 3) {
        throw rope.Error("particles", fmt::format("expected at least 3, found {}", data.ropeParticles));
    }
    data.ropeThickness = Positive(rope, "thickness");
    data.ropeMiddleCompliance = rope.Float("middleCompliance", 0.f);
    if (data.ropeMiddleCompliance < 0.f) {
        throw rope.Error("middleCompliance", fmt::format("expected 0 or more, found {}", data.ropeMiddleCompliance));
    }
    const std::vector<DataReader> colors = rope.Array("colors");
    // Counted by index so that an error can point at the element: a bad third colour is reported
    // as "colors[2]".
    for (std::size_t i = 0; i < colors.size(); ++i) {
        data.ropeColors.push_back(ColorOf(rope, fmt::format("colors[{}]", i), colors[i].AsString()));
    }
    if (data.ropeColors.empty()) {
        throw rope.Error("colors", "expected at least one colour");
    }
    data.delayNewRopeSpawn = rope.Float("delayNewRopeSpawn");
    // Successive levels start 0.5 s after they load; the funnel reads the count at the start.
    if (!(data.delayNewRopeSpawn >= 0.f && data.delayNewRopeSpawn < 0.4f)) {
        throw rope.Error("delayNewRopeSpawn", fmt::format("expected 0 to below 0.4 s, so the rope's count exists "
                                                          "before the level starts, found {}",
                                                          data.delayNewRopeSpawn));
    }

    const DataReader count = file.Object("coinCount");
    data.startObjectCount = count.Int("startObjectCount");
    for (const DataReader& row : count.Array("increaseData")) {
        data.coinCountIncrease.push_back({.minLevel = row.Int("minLevel"),
                                          .maxLevel = row.Int("maxLevel"),
                                          .increaseCostValue = row.Float("increaseCostValue")});
    }

    const DataReader funnel = file.Object("funnel");
    data.funnelPosition = Vec3(funnel, "position");
    data.funnelTopWidth = Positive(funnel, "topWidth");
    data.funnelBottomWidth = Positive(funnel, "bottomWidth");
    data.funnelHeight = Positive(funnel, "height");
    data.dropTime = Positive(funnel, "dropTime");
    data.maxDisplacement = Positive(funnel, "maxDisplacement");
    data.maxPositionX = Positive(funnel, "maxPositionX");

    const DataReader doors = file.Object("doors");
    data.doorWidth = Positive(doors, "width");
    data.doorHeight = Positive(doors, "height");
    const DataReader doorColors = doors.Object("colors");
    data.plusColor = ColorOf(doorColors, "plus", doorColors.String("plus"));
    data.timesColor = ColorOf(doorColors, "times", doorColors.String("times"));
    data.minusColor = ColorOf(doorColors, "minus", doorColors.String("minus"));
    data.divideColor = ColorOf(doorColors, "divide", doorColors.String("divide"));

    const DataReader end = file.Object("endPoint");
    data.endPointY = end.Float("y");
    data.endPointWidth = Positive(end, "width");
    data.endPointHeight = Positive(end, "height");
    data.killPlaneY = end.Float("killPlaneY");
    data.playAreaHalfWidth = Positive(end, "playAreaHalfWidth");
    // Equal heights are refused as well: something falling must reach the end point's height
    // before the kill plane's.
    if (!(data.killPlaneY < data.endPointY)) {
        throw end.Error("killPlaneY", "expected a plane below the end point");
    }

    const DataReader income = file.Object("income");
    data.startMoney = Positive(income, "startMoney");
    // Starting from 0 makes 1 the lowest minLevel the first row may have.
    int lastStep = 0;
    for (const DataReader& row : income.Array("increaseData")) {
        const Controllers::IncomeUpgradeData r{row.Int("minLevel"), row.Int("maxLevel"), row.Float("increase")};
        // Each range must begin after the previous one ended and may not run backwards. After
        // 1..5, a row 6..10 is accepted and a row 5..9 is refused, since step 5 would belong to
        // both. Gaps (1..5, then 8..10) and single-step ranges pass.
        if (r.minLevel <= lastStep || r.maxLevel < r.minLevel) {
            throw row.Error("minLevel", fmt::format("expected disjoint step ranges in order, found {}..{}",
                                                    r.minLevel, r.maxLevel));
        }
        lastStep = r.maxLevel;
        data.incomeIncrease.push_back(r);
    }

    const DataReader camera = file.Object("camera");
    data.cameraTransitionDuration = Positive(camera, "transitionDuration");
    data.eachLayerDistanceOffset = camera.Float("eachLayerDistanceOffset");
    for (const DataReader& pose : camera.Array("poses")) {
        data.cameraPoses.push_back({.cameraPosition = Vec3(pose, "position"),
                                    .cameraRotation = Vec3(pose, "rotation"),
                                    .animationTime = pose.Float("animationTime"),
                                    .delayTime = pose.Float("delayTime"),
                                    .isOrthographic = pose.Bool("isOrthographic"),
                                    .cameraSize = pose.Float("size")});
    }
    // Further poses are accepted and kept in the file's order.
    if (data.cameraPoses.size() < 2) {
        throw camera.Error("poses", "expected a pose for each of the two stages");
    }

    for (const DataReader& level : file.Array("levels")) {
        Layout layout;
        for (const DataReader& door : level.Array("doors")) {
            // The last three fields are optional. A door without moveX stands still, so the gap
            // check uses it only as an obstacle for moving doors.
            layout.doors.push_back({.x = door.Float("x"),
                                    .y = door.Float("y"),
                                    .locked = door.Bool("locked"),
                                    .moveX = door.Float("moveX", 0.f),
                                    .speed = door.Float("speed", 1.f),
                                    .delay = door.Float("delay", 0.f)});
        }
        if (layout.doors.empty()) {
            throw level.Error("doors", "expected at least one door");
        }
        // Both checks must come before the push below, which moves the doors out of `layout`.
        CheckDoorGaps(level, layout, data.doorWidth, data.doorHeight);
        CheckDoorsClearTheFunnel(level, data, layout);
        data.levels.push_back(std::move(layout));
    }
    if (data.levels.empty()) {
        throw file.Error("levels", "expected at least one level layout");
    }
    return data;
}

// The file is read on the first call, and later calls return the same object. If Load throws, the
// static stays uninitialised and the next call tries again.
const StageData& StageData::Shipped() {
    static const StageData data = Load();
    return data;
}

} // namespace game
