/*
 * Loads the slot machine's settings from three JSON resources into one MachineData, checking each
 * value as it is read. Load runs a reader for the machine, the knives and the coins in turn, each
 * filling its own part of the same object. A value out of range, out of order or repeated ends the
 * load with an exception, so a caller gets a complete object or none. Optional fields pass the
 * value already in the struct as their fallback, which keeps the defaults in the header.
 */
#include "content/gameplay/machine/MachineData.h"

#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <set>
#include <stdexcept>
#include <string_view>

namespace game {
namespace {

// Counts and levels far beyond any machine the game can turn are data mistakes.
constexpr int kMaxCount = 10000;
// Caps the knife and coin type lists; the layers have a lower cap of their own, 16.
constexpr std::size_t kMaxEntries = 64;
// Metres, for any size or place of the machine.
constexpr float kMaxSize = 1000.f;
constexpr float kMaxSeconds = 60.f;
// Degrees per second: twenty turns a second is a blur already.
constexpr float kMaxTurnSpeed = 7200.f;
// A coin's money is capped where the player's start money is.
constexpr float kMaxValue = 1e12f;
// Below this a coin is smaller than the physics' contact tolerance and slips through what it lands on.
constexpr float kMinCoinRadius = 0.02f;
// Kilograms; the physics divides by a coin's mass.
constexpr float kMinCoinMass = 0.001f;

using engine::DataReader;

// Turns the colour parser's std::invalid_argument into the reader's own error, so a bad colour is
// reported with its field and the text found, like every other mistake in the data.
engine::Color ColorField(const DataReader& reader, std::string_view field) {
    const std::string text = reader.String(field);
    try {
        return engine::Color::Hex(text);
    } catch (const std::invalid_argument&) {
        throw reader.Error(field, fmt::format("expected a colour like \"#C8803A\", found \"{}\"", text));
    }
}

// The caller owns the set and passes the same one for each entry of a list, so names must differ
// within that list only: a knife and a coin type may share a name.
std::string NameField(const DataReader& reader, std::set<std::string>& seen) {
    std::string name = reader.String("name");
    if (name.empty()) {
        throw reader.Error("name", "expected a name, found an empty text");
    }
    // insert stores a copy and reports false when the name was there already, so one call both
    // checks and records it.
    if (!seen.insert(name).second) {
        throw reader.Error("name", fmt::format("expected a name of its own, found \"{}\" twice", name));
    }
    return name;
}

// The order of reads matters here: bodyRadius has to be known before the layers, whose radii are
// checked against it.
void ReadMachine(MachineData& data) {
    const DataReader file = engine::Resources::ReadJson("gameplay/machine/machine");
    data.position = file.Vec3("position", engine::InRange(-kMaxSize, kMaxSize));
    data.bodyRadius = file.Float("bodyRadius", engine::Positive(kMaxSize));
    data.objectsRestrictZPos =
        file.Float("objectsRestrictZPos", data.objectsRestrictZPos, engine::InRange(-kMaxSize, kMaxSize));
    // The lower bound of 1 means turbo can leave the speed as it is but never slow the machine
    // down.
    data.turboSpeedMultiplier =
        file.Float("turboSpeedMultiplier", data.turboSpeedMultiplier, engine::InRange(1.f, 100.f));
    data.tapSpeedTime = file.Float("tapSpeedTime", data.tapSpeedTime, engine::NonNegative(kMaxSeconds));

    const std::vector<DataReader> layers = file.Array("layers", 16);
    if (layers.empty()) {
        throw file.Error("layers", "expected at least one layer, found an empty list");
    }
    // Radius of the layer accepted last; 0 stands for the centre before the first one.
    float inner = 0.f;
    for (const DataReader& entry : layers) {
        MachineData::Layer layer;
        layer.slots = entry.Int("slots", engine::InRange(1, 64));
        layer.radius = entry.Float("radius", engine::Positive(kMaxSize));
        // Both bounds are strict, which keeps the layers in order from the inside out and within
        // the body. With a bodyRadius of 2.5, radii of 1 and 1.6 pass, while a second radius of 1
        // or a last one of 2.5 throws.
        if (layer.radius <= inner || layer.radius >= data.bodyRadius) {
            throw entry.Error("radius", fmt::format("expected a radius between the layer inside ({}) and "
                                                    "bodyRadius ({}), found {}",
                                                    inner, data.bodyRadius, layer.radius));
        }
        inner = layer.radius;
        layer.firstSlotAngle =
            entry.Float("firstSlotAngle", layer.firstSlotAngle, engine::InRange(-360.f, 360.f));
        data.layers.push_back(layer);
    }

    const DataReader slot = file.Object("slot");
    data.slot.centerAngleModifier = slot.Float("centerAngleModifier", 0.f, engine::InRange(0.f, 360.f));
    // Signed, so the data can choose either direction, unlike the rotationSpeed below, which
    // starts at 0.
    data.slot.rotateSpeed = slot.Float("rotateSpeed", 0.f, engine::InRange(-kMaxTurnSpeed, kMaxTurnSpeed));
    data.slot.firstThrowDuration =
        slot.Float("firstThrowDuration", data.slot.firstThrowDuration, engine::NonNegative(kMaxSeconds));
    data.slot.objectThrowPower =
        slot.Float("objectThrowPower", data.slot.objectThrowPower, engine::NonNegative(100.f));
    data.slot.rotateAnimSec =
        slot.Float("rotateAnimSec", data.slot.rotateAnimSec, engine::NonNegative(kMaxSeconds));
    data.slot.blockSize = slot.Float("blockSize", engine::Positive(kMaxSize));

    const DataReader without = file.Object("withoutUpgrades");
    data.withoutUpgrades.slots = without.Int("slots", engine::InRange(0, kMaxCount));
    data.withoutUpgrades.rotationSpeed =
        without.Float("rotationSpeed", 0.f, engine::NonNegative(kMaxTurnSpeed));
}

// Keeps the knives in strictly ascending speed levels, the order the header promises. The file
// must already list them that way, as nothing is sorted here.
void ReadKnives(MachineData& data) {
    const DataReader file = engine::Resources::ReadJson("gameplay/machine/knives");
    const std::vector<DataReader> knives = file.Array("knives", kMaxEntries);
    if (knives.empty()) {
        throw file.Error("knives", "expected at least one knife, found an empty list");
    }
    std::set<std::string> names;
    for (const DataReader& entry : knives) {
        MachineData::Knife knife;
        knife.speedLevel = entry.Int("speedLevel", engine::InRange(1, kMaxCount));
        // The empty check comes first because back() needs an element, so the first knife may
        // start at any level from 1. Levels 1, 5, 10 pass; 1, 5, 5 throws at the third.
        if (!data.knives.empty() && knife.speedLevel <= data.knives.back().speedLevel) {
            throw entry.Error("speedLevel",
                              fmt::format("expected a speed level above the previous knife's ({}), "
                                          "found {}",
                                          data.knives.back().speedLevel, knife.speedLevel));
        }
        knife.name = NameField(entry, names);
        knife.color = ColorField(entry, "color");
        knife.width = entry.Float("width", engine::Positive(kMaxSize));
        knife.trailTime = entry.Float("trailTime", knife.trailTime, engine::NonNegative(kMaxSeconds));
        // Moving the knife away is harmless to the duplicate check, since the set holds its own
        // copy of the name.
        data.knives.push_back(std::move(knife));
    }
}

void ReadCoins(MachineData& data) {
    const DataReader file = engine::Resources::ReadJson("gameplay/machine/coins");
    const DataReader coin = file.Object("coin");
    data.coin.radius = coin.Float("radius", engine::InRange(kMinCoinRadius, kMaxSize));
    // Falls back to the radius just read, not to the struct's default, so radius must be read
    // first. A radius of 0.2 with no pictureRadius gives 0.2 for both.
    data.coin.pictureRadius =
        coin.Float("pictureRadius", data.coin.radius, engine::InRange(kMinCoinRadius, kMaxSize));
    // kMaxSize serves here as a plain upper limit of 1000, in kilograms.
    data.coin.mass = coin.Float("mass", engine::InRange(kMinCoinMass, kMaxSize));
    data.coin.friction = coin.Float("friction", data.coin.friction, engine::NonNegative(10.f));
    data.coin.bounciness = coin.Float("bounciness", data.coin.bounciness, engine::InRange(0.f, 1.f));
    data.coin.angularDrag = coin.Float("angularDrag", data.coin.angularDrag, engine::NonNegative(kMaxSize));

    const std::vector<DataReader> types = file.Array("coinTypes", kMaxEntries);
    if (types.empty()) {
        throw file.Error("coinTypes", "expected at least one coin type, found an empty list");
    }
    std::set<std::string> names;
    for (const DataReader& entry : types) {
        MachineData::CoinType type;
        type.name = NameField(entry, names);
        type.color = ColorField(entry, "color");
        type.value = entry.Float("value", type.value, engine::NonNegative(kMaxValue));
        // Unlike the knives' speed levels, income levels may repeat and come in any order.
        type.incomeLevel = entry.Int("incomeLevel", engine::InRange(1, kMaxCount));
        data.coinTypes.push_back(std::move(type));
    }
}

} // namespace

// No reader uses what another has read, so their order only decides which file's mistake is
// reported first.
MachineData MachineData::Load() {
    MachineData data;
    ReadMachine(data);
    ReadKnives(data);
    ReadCoins(data);
    return data;
}

} // namespace game
