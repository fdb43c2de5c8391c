#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace UI {

// A pop-in card with an icon and a line of text ("New Knife").
class UpgradeInfoPanel : public engine::Component {
public:
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Image> infoImage;
    engine::Ref<engine::Text> infoText;

    void SetInfoPanel(engine::SpritePtr infoIcon, std::string infoTxt) {
        gameObject().SetActive(true);
        if (infoImage) {
            infoImage->SetSprite(std::move(infoIcon));
        }
        if (infoText) {
            infoText->SetText(std::move(infoTxt));
        }
        if (exitButton) {
            exitButton->SetInteractable(false);
        }
    }
};

} // namespace UI
