/*
 * Reads stage two's values from the JSON resource and checks them while reading, so a stage that
 * cannot be played fails at load instead of during a level. Load goes through the file section by
 * section, and the order matters: door positions are checked against the funnel, the door size and
 * the end point, so the levels come last. The helpers before it each check one rule and throw
 * through the reader of the section at fault. Shipped keeps one loaded result for all its callers.
 */
#include "content/gameplay/stage/StageData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string_view>

namespace game {
namespace {

// Places: the stage's parts stand within ten times the largest size of the middle.
constexpr auto kPlace = engine::InRange(-StageData::MaxSize * 10.f, StageData::MaxSize * 10.f);
// A body's width or height.
constexpr auto kSize = engine::InRange(StageData::MinSize, StageData::MaxSize);
// For times that may be zero; those that must not be, such as dropTime, use engine::Positive
// instead.
constexpr auto kSeconds = engine::NonNegative(StageData::MaxSeconds);
// Money, capped as the player's is.
constexpr float kMaxMoney = 1e12f;

using engine::DataReader;

// Colour parsing reports bad text as std::invalid_argument, which knows nothing of the file. It is
// turned into the reader's error here, so the message carries the field and the text found.
engine::Color ColorOf(const DataReader& reader, std::string_view field, const std::string& text) {
    try {
        return engine::Color::Hex(text);
    } catch (const std::invalid_argument&) {
        throw reader.Error(field, fmt::format("expected a colour like \"#F2A541\", found \"{}\"", text));
    }
}

// Every increase row at its last level, so that no level asks the rope for more coins than it holds.
void CheckCoinCount(const DataReader& count, const StageData& data) {
    // The sum is kept in double because one row may span billions of levels, which would overflow
    // an int. With a start of 12, a row of 1.5 coins from level 1 to level 4 adds trunc(1.5 * 3) =
    // 4, making 16.
    double most = data.startObjectCount;
    for (const Controllers::UpgradeIncreaseDataCost& row : data.coinCountIncrease) {
        most += std::trunc(static_cast<double>(row.increaseCostValue) * (row.maxLevel - row.minLevel));
    }
    if (most > StageData::MaxRopeCoins) {
        throw count.Error("increaseData", fmt::format("expected at most {} coins at the last level, found {}",
                                                      StageData::MaxRopeCoins, most));
    }
}

// A door's reach: from x to x + moveX when it glides, its own place when locked.
std::pair<float, float> Span(const StageData::Door& d) {
    // A locked door may still carry a moveX in the file, and it is ignored here. The pair is
    // ordered even for a glide to the left: x = 1 with moveX = -3 gives -2 to 1. Both ends are
    // positions of the door's centre, so callers must allow for its width themselves.
    const float moveX = d.locked ? 0.f : d.moveX;
    return {std::min(d.x, d.x + moveX), std::max(d.x, d.x + moveX)};
}

// Reads one door and checks it on its own. The funnel position, door width and the end point's
// height and width must already be in data, otherwise the door is measured against the defaults.
StageData::Door ReadDoor(const DataReader& door, const StageData& data) {
    StageData::Door d{.x = door.Float("x", kPlace),
                      .y = door.Float("y", kPlace),
                      .locked = door.Bool("locked"),
                      .moveX = door.Float("moveX", 0.f, kPlace),
                      .speed = door.Float("speed", 1.f, engine::Positive(StageData::MaxSeconds)),
                      .delay = door.Float("delay", 0.f, kSeconds)};
    // Written as a negated condition so that a NaN, which fails every comparison, is refused too.
    if (!(d.y > data.endPointY && d.y < data.funnelPosition.y)) {
        throw door.Error("y", fmt::format("expected a height between the end point ({}) and the funnel ({}), "
                                          "found {}",
                                          data.endPointY, data.funnelPosition.y, d.y));
    }
    // Each door stays over the end point, so a coin it lets through is paid.
    const auto [left, right] = Span(d);
    // The farthest the door's edge gets from the middle on either side. A door 1.3 wide at x = 2
    // with moveX = -5 spans -3 to 2, so it reaches 3 + 0.65 = 3.65, which fits an end point 9 wide
    // (4.5 to each side).
    const float reach = std::max(-left, right) + data.doorWidth * 0.5f;
    if (!(reach <= data.endPointWidth * 0.5f)) {
        // The error names the field to change: x for a door that stands still, moveX for one that
        // glides.
        throw door.Error(d.locked || d.moveX == 0.f ? "x" : "moveX",
                         fmt::format("expected the door to stay within {} of the middle, found it reaching {}",
                                     data.endPointWidth * 0.5f, reach));
    }
    return d;
}

// Doors that stand still may touch (a row of them makes a wall) but not overlap; a moving door keeps a
// gap to every other door of its row anywhere on its sweep (two moving doors compare sweep to sweep).
void CheckDoorGaps(const DataReader& level, const StageData::Layout& layout, float doorWidth, float doorHeight) {
    constexpr float gap = 0.1f;
    constexpr float touching = -1e-4f; // edge to edge, give or take the decimal text of the positions
    for (std::size_t i = 0; i < layout.doors.size(); ++i) {
        const StageData::Door& a = layout.doors[i];
        for (std::size_t j = i + 1; j < layout.doors.size(); ++j) {
            const StageData::Door& b = layout.doors[j];
            // Doors far enough apart in height cannot meet, wherever they glide. With a door
            // height of 0.5 that means 0.6 or more between their centres.
            if (std::abs(a.y - b.y) >= doorHeight + gap) {
                continue;
            }
            const auto [a0, a1] = Span(a);
            const auto [b0, b1] = Span(b);
            // Whichever door is on the right gives the larger difference, and a negative result is
            // an overlap. Still doors 1.3 wide at 0 and 1 give max(1, -1) - 1.3 = -0.3, so they
            // overlap by 0.3; at 0 and 1.3 they just touch.
            const float apart = std::max(b0 - a1, a0 - b1) - doorWidth; // edge to edge
            const bool aMoves = !a.locked && a.moveX != 0.f;
            const bool bMoves = !b.locked && b.moveX != 0.f;
            if (!aMoves && !bMoves) {
                if (apart < touching) {
                    throw level.Error("doors", fmt::format("door {} overlaps door {} by {:.2f}", j + 1, i + 1,
                                                           -apart));
                }
                continue;
            }
            if (apart >= gap) {
                continue;
            }
            // When both doors move, the first of the pair is named as the mover. Doors are
            // numbered from 1 in the messages.
            const std::size_t mover = aMoves ? i : j;
            const std::size_t other = aMoves ? j : i;
            throw level.Error("doors", fmt::format("door {} moves to within {:.2f} of door {} (a gap of at "
                                                   "least {} is needed)",
                                                   mover + 1, apart, other + 1, gap));
        }
    }
}

// Rows from the top: a door starts a new row when it stands a door's height or more below the row's
// first door.
void CheckDoorRows(const DataReader& level, const StageData::Layout& layout, float doorHeight) {
    std::vector<float> heights;
    for (const StageData::Door& door : layout.doors) {
        heights.push_back(door.y);
    }
    // The file may list doors in any order, so they are sorted from the top before rows are
    // counted.
    std::sort(heights.begin(), heights.end(), std::greater<>());
    std::size_t rows = 0;
    float rowTop = 0.f;
    for (float y : heights) {
        // The distance is taken from the row's first door, not from the previous one, so a slowly
        // descending staircase still splits into rows. With a height of 0.5, doors at -4, -4.3 and
        // -4.6 make two rows: -4.3 is 0.3 below the first and joins it, -4.6 is 0.6 below and
        // starts the next.
        if (rows == 0 || rowTop - y >= doorHeight) {
            ++rows;
            rowTop = y;
        }
    }
    if (rows > StageData::MaxDoorRows) {
        throw level.Error("doors", fmt::format("expected doors in at most {} rows, found {}", StageData::MaxDoorRows,
                                               rows));
    }
}

// A positive door stacks its copies 0.3 apart upward from the coin it caught, up to four of them; a copy
// placed on or over the funnel's floor would stay in the funnel, where no copy is ever released, and
// keep the level open. So every door's top keeps the stack, a dropped coin and some room for copies
// pushing each other apart below the floor's underside.
void CheckDoorsClearTheFunnel(const DataReader& level, const StageData& data, const StageData::Layout& layout) {
    // The position is the funnel's centre, so half the height and half the floor's thickness lead
    // to the underside. With the default funnel at -2.6 and 1.4 high this is -2.6 - 0.7 - 0.09 =
    // -3.39. The clearance of 1.8 then puts the highest door top at -5.19, or a centre at -5.44
    // for a door 0.5 high.
    const float floorUnderside = data.funnelPosition.y - data.funnelHeight * 0.5f - StageData::kFunnelFloorThickness * 0.5f;
    const float highestTop = floorUnderside - StageData::kCopyClearance;
    for (std::size_t i = 0; i < layout.doors.size(); ++i) {
        const float top = layout.doors[i].y + data.doorHeight * 0.5f;
        if (top > highestTop) {
            throw level.Error("doors", fmt::format("door {} reaches up to {:.2f}; its copies would land in the "
                                                   "funnel (a door's top must stay at or below {:.2f})",
                                                   i + 1, top, highestTop));
        }
    }
}

} // namespace

// Builds a complete StageData or throws; a failed check leaves the caller with nothing half
// filled. A new section that is checked against another must be read after it.
StageData StageData::Load() {
    const DataReader file = engine::Resources::ReadJson("gameplay/stage/stage");
    StageData data;
    const DataReader rope = file.Object("rope");
    data.ropeSpawnPosition = rope.Vec3("spawnPosition", kPlace);
    data.ropeWidth = rope.Float("width", kSize);
    // Three is the smallest count that leaves a particle between the two ends; TearFeedback takes
    // the middle one as the place of the tear.
    data.ropeParticles = rope.Int("particles", engine::InRange(3, MaxRopeParticles));
    data.ropeThickness = rope.Float("thickness", kSize);
    data.ropeSag = rope.Float("sag", engine::InRange(-MaxSize, MaxSize));
    data.ropeMiddleCompliance = rope.Float("middleCompliance", 0.f, engine::InRange(0.f, 1.f));
    const std::vector<DataReader> colors = rope.Array("colors", 64);
    // The index goes into the field name, so a bad third colour is reported as colors[2].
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
    data.startObjectCount = count.Int("startObjectCount", engine::InRange(1, MaxRopeCoins));
    for (const DataReader& row : count.Array("increaseData", 100)) {
        const Controllers::UpgradeIncreaseDataCost r{
            .minLevel = row.Int("minLevel", engine::InRange(1, INT_MAX)),
            .maxLevel = row.Int("maxLevel"),
            .increaseCostValue =
                row.Float("increaseCostValue", engine::NonNegative(static_cast<float>(MaxRopeCoins)))};
        // With minLevel at least 1 and maxLevel no lower, the level difference taken in
        // CheckCoinCount can neither overflow nor turn negative.
        if (r.maxLevel < r.minLevel) {
            throw row.Error("maxLevel", fmt::format("expected at least minLevel ({}), found {}", r.minLevel,
                                                    r.maxLevel));
        }
        data.coinCountIncrease.push_back(r);
    }
    // Has to wait until the start count and all the rows are in data, because the limit applies to
    // their sum.
    CheckCoinCount(count, data);

    const DataReader funnel = file.Object("funnel");
    data.funnelPosition = funnel.Vec3("position", kPlace);
    data.funnelTopWidth = funnel.Float("topWidth", kSize);
    data.funnelBottomWidth = funnel.Float("bottomWidth", kSize);
    data.funnelHeight = funnel.Float("height", kSize);
    data.dropTime = funnel.Float("dropTime", engine::Positive(MaxSeconds));
    data.maxDisplacement = funnel.Float("maxDisplacement", engine::Positive(MaxSize));
    data.maxPositionX = funnel.Float("maxPositionX", engine::Positive(MaxSize));

    const DataReader doors = file.Object("doors");
    data.doorWidth = doors.Float("width", kSize);
    data.doorHeight = doors.Float("height", kSize);
    const DataReader doorColors = doors.Object("colors");
    data.plusColor = ColorOf(doorColors, "plus", doorColors.String("plus"));
    data.timesColor = ColorOf(doorColors, "times", doorColors.String("times"));
    data.minusColor = ColorOf(doorColors, "minus", doorColors.String("minus"));
    data.divideColor = ColorOf(doorColors, "divide", doorColors.String("divide"));

    const DataReader end = file.Object("endPoint");
    data.endPointY = end.Float("y", kPlace);
    data.endPointWidth = end.Float("width", kSize);
    data.endPointHeight = end.Float("height", kSize);
    data.killPlaneY = end.Float("killPlaneY", kPlace);
    data.playAreaHalfWidth = end.Float("playAreaHalfWidth", engine::Positive(MaxSize));
    // Coins fall from above, so a plane below the end point lets them reach its height first.
    if (!(data.killPlaneY < data.endPointY)) {
        throw end.Error("killPlaneY", "expected a plane below the end point");
    }

    const DataReader income = file.Object("income");
    data.startMoney = income.Float("startMoney", engine::Positive(kMaxMoney));
    // Starting from 0 makes the first range begin at step 1 or later. Each range must begin after
    // the one before it ends: 1..5 then 6..10 passes, 1..5 then 5..8 is refused because 5 is
    // already taken. Gaps between ranges are allowed.
    int lastStep = 0;
    for (const DataReader& row : income.Array("increaseData", 1000)) {
        const Controllers::IncomeUpgradeData r{row.Int("minLevel"), row.Int("maxLevel"),
                                               row.Float("increase", engine::NonNegative(kMaxMoney))};
        if (r.minLevel <= lastStep || r.maxLevel < r.minLevel) {
            throw row.Error("minLevel", fmt::format("expected disjoint step ranges in order, found {}..{}",
                                                    r.minLevel, r.maxLevel));
        }
        lastStep = r.maxLevel;
        data.incomeIncrease.push_back(r);
    }

    const DataReader camera = file.Object("camera");
    data.cameraTransitionDuration = camera.Float("transitionDuration", engine::Positive(MaxSeconds));
    data.eachLayerDistanceOffset =
        camera.Float("eachLayerDistanceOffset", engine::InRange(-MaxSize, MaxSize));
    for (const DataReader& pose : camera.Array("poses", 64)) {
        data.cameraPoses.push_back({.cameraPosition = pose.Vec3("position", kPlace),
                                    .cameraRotation = pose.Vec3("rotation", engine::InRange(-360.f, 360.f)),
                                    .animationTime = pose.Float("animationTime", kSeconds),
                                    .delayTime = pose.Float("delayTime", kSeconds),
                                    .isOrthographic = pose.Bool("isOrthographic"),
                                    .cameraSize = pose.Float("size", kSize)});
    }
    // The stage builder starts the camera rig in pose 0 and times the palette change by pose 1.
    // More than two poses are accepted.
    if (data.cameraPoses.size() < 2) {
        throw camera.Error("poses", "expected a pose for each of the two stages");
    }

    for (const DataReader& level : file.Array("levels", MaxLevels)) {
        Layout layout;
        // ReadDoor checks each door by itself; the checks after this loop need the finished
        // layout, since rows and gaps depend on how the doors stand to one another.
        for (const DataReader& door : level.Array("doors", MaxDoorsPerLevel)) {
            layout.doors.push_back(ReadDoor(door, data));
        }
        if (layout.doors.empty()) {
            throw level.Error("doors", "expected at least one door");
        }
        CheckDoorRows(level, layout, data.doorHeight);
        CheckDoorGaps(level, layout, data.doorWidth, data.doorHeight);
        CheckDoorsClearTheFunnel(level, data, layout);
        data.levels.push_back(std::move(layout));
    }
    // BuildStage takes the level index modulo the number of layouts, so there must be at least
    // one.
    if (data.levels.empty()) {
        throw file.Error("levels", "expected at least one level layout");
    }
    return data;
}

// The file is read on the first call, and the reference stays good until the program ends. If Load
// throws, the static is not initialised, so the next call reads the file again.
const StageData& StageData::Shipped() {
    static const StageData data = Load();
    return data;
}

} // namespace game
