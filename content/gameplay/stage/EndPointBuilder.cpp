#include "content/gameplay/stage/EndPointBuilder.h"

#include "content/gameplay/stage/EndPointArrivals.h"
#include "content/gameplay/stage/StageShapes.h"
#include "content/kit/FillBar.h"
#include "content/kit/UiKit.h"
#include "content/kit/WorldLabel.h"
#include "economy/IncomeController.h"
#include "gameplay/stage/EndPointCalculateController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// A rounded bar over a dark track, growing with the target's progress, and the flash of a reached target.
void ProgressBar(Controllers::EndPointCalculateController& endPoint, GameObject& labels, GameObject& endObject) {
    GameObject& barAnchor = ui::Element(labels, "Progress", {0.f, 0.f}, {0.f, 0.f}, {760.f, 40.f});
    auto& barLabel = barAnchor.AddComponent<WorldLabel>();
    barLabel.target = endObject.transform();
    barLabel.offset = {0.f, 0.27f, 0.f}; // inside the band's top, clear of the labels under it
    ui::Panel(ui::Stretched(barAnchor, "Back"), Color::Rgb(0x374151)); // a track that reads on the dark band
    // The fill amount lives on a hidden image; a rounded bar of that length is what shows.
    engine::Image& fill = ui::Picture(ui::Stretched(barAnchor, "Fill"), nullptr, Color::White().WithAlpha(0.f));
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    GameObject& barObject = ui::Element(barAnchor, "Bar", {0.f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
    engine::RectTransform::Of(barObject).Place({0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
    // Sliced, so its ends stay round at any length instead of stretching into an ellipse.
    engine::Image& barPicture = ui::Panel(barObject, Color::Rgb(ui::Palette::kGreen));
    barPicture.SetRaycastTarget(false);
    auto& fillBar = barAnchor.AddComponent<ui::FillBar>();
    fillBar.source = fill;
    fillBar.bar = barPicture;
    endPoint.progressImage = fill;
    GameObject& effect = ui::Stretched(barAnchor, "Target Complete");
    ui::Panel(effect, Color::Rgb(0xFFD60A, 0.85f));
    effect.SetActive(false);
    endPoint.progressCompleteEffect = effect;
}

} // namespace

EndPointParts BuildEndPoint(GameObject& levelRoot, GameObject& stage, GameObject& labels, const StageData& data) {
    EndPointParts parts;
    GameObject& endObject =
        stage::Block(stage, "End Point", {0.f, data.endPointY, data.funnelPosition.z},
                     {data.endPointWidth, data.endPointHeight}, 0.f, Color::Rgb(ui::Palette::kShade), true);
    parts.income = Controllers::IncomeController::Instance();
    if (!parts.income) {
        GameObject& incomeObject = levelRoot.scene().CreateObject("IncomeController");
        incomeObject.transform().SetPosition({0.f, data.endPointY + 0.6f, data.funnelPosition.z});
        parts.income = &incomeObject.AddComponent<Controllers::IncomeController>();
        parts.income->startMoney = data.startMoney;
        parts.income->increaseData = data.incomeIncrease;
    }
    // Before the controller on the same object, so the pay-out's "+$N" knows where its coin came in.
    endObject.AddComponent<EndPointArrivals>();
    auto& endPoint = endObject.AddComponent<Controllers::EndPointCalculateController>();
    // Inside the band, where the rising "$N" of arriving coins never covers them: gain left, target right.
    const float labelX = data.endPointWidth * 0.27f;
    endPoint.countTextField = stage::StageLabel(labels, "Gain", endObject.transform(), {-labelX, -0.15f, 0.f}, "",
                                                56.f, Color::White());
    endPoint.totalTextField = stage::StageLabel(labels, "Target", endObject.transform(), {labelX, -0.15f, 0.f}, "",
                                                56.f, Color::Rgb(ui::Palette::kMoney));
    ProgressBar(endPoint, labels, endObject);
    parts.endPoint = &endPoint;
    return parts;
}

} // namespace game
