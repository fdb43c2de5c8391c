/*
 * Reads the tutorial file into a TutorialConfig and checks it on the way, so that a wrong place
 * name, an unknown record id or an empty step name stops the load with an error. Load reads the
 * manager's settings and records first, then the hints that refer to those records, then the
 * steps. Shipped keeps one loaded config for the whole run.
 */
#include "content/tutorial/TutorialConfig.h"

#include "platform/resources/Resources.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string_view>

namespace game {
namespace {

using engine::DataReader;

// These names must match the keys that BuildPlaces fills in, because the builder looks places up
// with at(), which throws for a missing key.
constexpr std::array<std::string_view, 5> kPlaces = {"Machine", "Funnel", "SlotButton", "SpeedButton",
                                                     "IncomeButton"};

std::string ReadPlace(const DataReader& reader, std::string_view field) {
    return std::string(kPlaces[reader.OneOf(field, kPlaces)]);
}

// Reads one hint and checks its own id and each required id against the records, which must
// therefore be complete before the call.
TutorialConfig::Hint ReadHint(const DataReader& manager, std::string_view field,
                              const std::vector<Storage::TutorialData>& records) {
    const DataReader reader = manager.Object(field);
    const auto known = [&](const DataReader& at, std::string_view name, int id) {
        const auto count = std::count_if(records.begin(), records.end(),
                                         [id](const Storage::TutorialData& r) { return r.tutorialId == id; });
        // Both a missing and a duplicated id are refused. With record ids 1, 2, 2, a hint naming 1
        // passes, while 2 fails with a count of 2 and 3 fails with a count of 0.
        if (count != 1) {
            throw at.Error(name, fmt::format("expected the id of exactly one record, found {} records with id {}",
                                             count, id));
        }
    };
    TutorialConfig::Hint hint;
    hint.tutorialId = reader.Int("tutorialId");
    known(reader, "tutorialId", hint.tutorialId);
    for (const DataReader& id : reader.Array("requiredTutorialIds", 64)) {
        hint.requiredTutorialIds.push_back(id.AsInt());
        // The field name is empty because the reader already stands at the array element itself.
        known(id, "", hint.requiredTutorialIds.back());
    }
    hint.delay = reader.Float("delay", 0.f, engine::NonNegative(60.f));
    hint.handPosition = ReadPlace(reader, "handPosition");
    hint.text = reader.String("text");
    return hint;
}

TutorialConfig::Step ReadStep(const DataReader& steps, std::string_view field) {
    const DataReader reader = steps.Object(field);
    TutorialConfig::Step step;
    step.order = reader.Int("order", 0);
    step.name = reader.String("name");
    if (step.name.empty()) {
        throw reader.Error("name", "expected the key the finished hint is stored under, found an empty text");
    }
    step.textMessage = reader.String("textMessage");
    step.handTarget = ReadPlace(reader, "handTarget");
    return step;
}

} // namespace

// Each call allocates new records, so changes made to them during play do not reach the config
// that Shipped shares.
std::vector<std::shared_ptr<Storage::TutorialData>> TutorialConfig::StartingRecords() const {
    std::vector<std::shared_ptr<Storage::TutorialData>> copies;
    for (const Storage::TutorialData& record : records) {
        auto copy = std::make_shared<Storage::TutorialData>();
        copy->name = record.name;
        copy->CloneBaseData(record);
        copies.push_back(std::move(copy));
    }
    return copies;
}

TutorialConfig TutorialConfig::Load() {
    const DataReader file = engine::Resources::ReadJson("tutorial/tutorials");
    const DataReader manager = file.Object("manager");
    TutorialConfig config;
    config.isTutorialsDisabled = manager.Bool("isTutorialsDisabled", false);
    // Taps a second; the hand's tween lasts its inverse.
    config.handAnimationSpeed =
        manager.Float("handAnimationSpeed", config.handAnimationSpeed, engine::InRange(0.01f, 100.f));
    // The member's initial value is passed as the fallback, so the default is kept in the struct
    // alone.
    config.handScaleMultiplier =
        manager.Float("handScaleMultiplier", config.handScaleMultiplier, engine::NonNegative(10.f));
    for (const DataReader& record : manager.Array("records", 64)) {
        Storage::TutorialData data;
        data.name = record.String("name");
        data.tutorialId = record.Int("tutorialId");
        data.isUnlocked = record.Bool("isUnlocked", false);
        config.records.push_back(data);
    }
    // The hints have to come after the loop above: with records still empty, every id check would
    // fail.
    config.tapToSpeed = ReadHint(manager, "tapToSpeed", config.records);
    config.unlockSlot = ReadHint(manager, "unlockSlot", config.records);
    config.speedUpgrade = ReadHint(manager, "speedUpgrade", config.records);
    config.incomeUpgrade = ReadHint(manager, "incomeUpgrade", config.records);

    const DataReader steps = file.Object("steps");
    config.addSlot = ReadStep(steps, "addSlot");
    config.tapToSpeedStep = ReadStep(steps, "tapToSpeed");
    config.swerveFunnel = ReadStep(steps, "swerveFunnel");
    config.tapDrop = ReadStep(steps, "tapDrop");
    return config;
}

const TutorialConfig& TutorialConfig::Shipped() {
    // Loaded on the first call; if Load throws, the static stays uninitialised and the next call
    // tries again.
    static const TutorialConfig config = Load();
    return config;
}

} // namespace game
