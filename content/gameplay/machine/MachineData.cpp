#include "content/gameplay/machine/MachineData.h"

#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <set>
#include <stdexcept>
#include <string_view>

namespace game {
namespace {

using engine::DataReader;

float Positive(const DataReader& reader, std::string_view field, float max = 1000.f) {
    const float value = reader.Float(field);
    if (!(value > 0.f && value <= max)) {
        throw reader.Error(field, fmt::format("expected a number above 0 and at most {}, found {}", max, value));
    }
    return value;
}

float NonNegative(const DataReader& reader, std::string_view field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (!(value >= 0.f)) {
        throw reader.Error(field, fmt::format("expected a number of at least 0, found {}", value));
    }
    return value;
}

float InRange(const DataReader& reader, std::string_view field, float fallback, float min, float max) {
    const float value = reader.Float(field, fallback);
    if (!(value >= min && value <= max)) {
        throw reader.Error(field, fmt::format("expected a number from {} to {}, found {}", min, max, value));
    }
    return value;
}

// Counts and levels far beyond any machine the game can turn are data mistakes.
constexpr int kMaxCount = 10000;
constexpr std::size_t kMaxEntries = 64;

int AtLeast(const DataReader& reader, std::string_view field, int min, int max = kMaxCount) {
    const int value = reader.Int(field);
    if (value < min || value > max) {
        throw reader.Error(field, fmt::format("expected an integer from {} to {}, found {}", min, max, value));
    }
    return value;
}

engine::Color ColorField(const DataReader& reader, std::string_view field) {
    const std::string text = reader.String(field);
    try {
        return engine::Color::Hex(text);
    } catch (const std::invalid_argument&) {
        throw reader.Error(field, fmt::format("expected a colour like \"#C8803A\", found \"{}\"", text));
    }
}

glm::vec3 Vec3Field(const DataReader& reader, std::string_view field) {
    const std::vector<DataReader> numbers = reader.Array(field);
    if (numbers.size() != 3) {
        throw reader.Error(field, fmt::format("expected 3 numbers (x, y, z), found {}", numbers.size()));
    }
    return {numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat()};
}

std::string NameField(const DataReader& reader, std::set<std::string>& seen) {
    std::string name = reader.String("name");
    if (name.empty()) {
        throw reader.Error("name", "expected a name, found an empty text");
    }
    if (!seen.insert(name).second) {
        throw reader.Error("name", fmt::format("expected a name of its own, found \"{}\" twice", name));
    }
    return name;
}

void ReadMachine(MachineData& data) {
    const DataReader file = engine::Resources::ReadJson("gameplay/machine/machine");
    data.position = Vec3Field(file, "position");
    data.bodyRadius = Positive(file, "bodyRadius");
    data.objectsRestrictZPos = file.Float("objectsRestrictZPos", data.objectsRestrictZPos);
    data.turboSpeedMultiplier = InRange(file, "turboSpeedMultiplier", data.turboSpeedMultiplier, 1.f, 100.f);
    data.tapSpeedTime = NonNegative(file, "tapSpeedTime", data.tapSpeedTime);

    const std::vector<DataReader> layers = file.Array("layers", 16);
    if (layers.empty()) {
        throw file.Error("layers", "expected at least one layer, found an empty list");
    }
    float inner = 0.f;
    for (const DataReader& entry : layers) {
        MachineData::Layer layer;
        layer.slots = AtLeast(entry, "slots", 1, 64);
        layer.radius = Positive(entry, "radius");
        if (layer.radius <= inner || layer.radius >= data.bodyRadius) {
            throw entry.Error("radius", fmt::format("expected a radius between the layer inside ({}) and "
                                                    "bodyRadius ({}), found {}",
                                                    inner, data.bodyRadius, layer.radius));
        }
        inner = layer.radius;
        layer.firstSlotAngle = entry.Float("firstSlotAngle", layer.firstSlotAngle);
        data.layers.push_back(layer);
    }

    const DataReader slot = file.Object("slot");
    data.slot.centerAngleModifier = InRange(slot, "centerAngleModifier", 0.f, 0.f, 360.f);
    data.slot.rotateSpeed = slot.Float("rotateSpeed", 0.f);
    data.slot.firstThrowDuration = NonNegative(slot, "firstThrowDuration", data.slot.firstThrowDuration);
    data.slot.objectThrowPower = NonNegative(slot, "objectThrowPower", data.slot.objectThrowPower);
    data.slot.rotateAnimSec = NonNegative(slot, "rotateAnimSec", data.slot.rotateAnimSec);
    data.slot.blockSize = Positive(slot, "blockSize");

    const DataReader without = file.Object("withoutUpgrades");
    data.withoutUpgrades.slots = AtLeast(without, "slots", 0);
    data.withoutUpgrades.rotationSpeed = NonNegative(without, "rotationSpeed", 0.f);
}

void ReadKnives(MachineData& data) {
    const DataReader file = engine::Resources::ReadJson("gameplay/machine/knives");
    const std::vector<DataReader> knives = file.Array("knives", kMaxEntries);
    if (knives.empty()) {
        throw file.Error("knives", "expected at least one knife, found an empty list");
    }
    std::set<std::string> names;
    for (const DataReader& entry : knives) {
        MachineData::Knife knife;
        knife.speedLevel = AtLeast(entry, "speedLevel", 1);
        if (!data.knives.empty() && knife.speedLevel <= data.knives.back().speedLevel) {
            throw entry.Error("speedLevel",
                              fmt::format("expected a speed level above the previous knife's ({}), "
                                          "found {}",
                                          data.knives.back().speedLevel, knife.speedLevel));
        }
        knife.name = NameField(entry, names);
        knife.color = ColorField(entry, "color");
        knife.width = Positive(entry, "width");
        knife.trailTime = NonNegative(entry, "trailTime", knife.trailTime);
        data.knives.push_back(std::move(knife));
    }
}

void ReadCoins(MachineData& data) {
    const DataReader file = engine::Resources::ReadJson("gameplay/machine/coins");
    const DataReader coin = file.Object("coin");
    data.coin.radius = Positive(coin, "radius");
    data.coin.pictureRadius = coin.Has("pictureRadius") ? Positive(coin, "pictureRadius") : data.coin.radius;
    data.coin.mass = Positive(coin, "mass");
    data.coin.friction = NonNegative(coin, "friction", data.coin.friction);
    data.coin.bounciness = InRange(coin, "bounciness", data.coin.bounciness, 0.f, 1.f);
    data.coin.angularDrag = NonNegative(coin, "angularDrag", data.coin.angularDrag);

    const std::vector<DataReader> types = file.Array("coinTypes", kMaxEntries);
    if (types.empty()) {
        throw file.Error("coinTypes", "expected at least one coin type, found an empty list");
    }
    std::set<std::string> names;
    for (const DataReader& entry : types) {
        MachineData::CoinType type;
        type.name = NameField(entry, names);
        type.color = ColorField(entry, "color");
        type.value = NonNegative(entry, "value", type.value);
        type.incomeLevel = AtLeast(entry, "incomeLevel", 1);
        data.coinTypes.push_back(std::move(type));
    }
}

} // namespace

MachineData MachineData::Load() {
    MachineData data;
    ReadMachine(data);
    ReadKnives(data);
    ReadCoins(data);
    return data;
}

} // namespace game
