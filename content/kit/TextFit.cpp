#include "content/kit/TextFit.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace game::ui {
namespace {

// Advances in em of DejaVu Sans Bold; the regular face is a little narrower.
float Advance(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return 0.70f;
    }
    switch (c) {
    case ' ':
        return 0.35f;
    case '.':
    case ',':
    case ':':
        return 0.38f;
    case '/':
        return 0.37f;
    case '$':
        return 0.70f;
    case '+':
    case '=':
        return 0.84f;
    case '-':
        return 0.42f;
    case 'i':
    case 'l':
    case 'I':
        return 0.35f;
    case 'M':
    case 'W':
    case 'm':
        return 1.0f;
    default:
        break;
    }
    if (c >= 'A' && c <= 'Z') {
        return 0.80f;
    }
    if (c >= 'a' && c <= 'z') {
        return 0.69f;
    }
    // A byte of a multi-byte sign: the sign is about one em over its two or three bytes.
    return c >= 0x80 ? 0.45f : 0.8f;
}

} // namespace

float EstimateTextWidth(std::string_view text, float fontSize, float outlineWidth, bool bold) {
    float em = 0.f;
    for (const char c : text) {
        em += Advance(static_cast<unsigned char>(c));
    }
    const float face = bold ? 1.f : 0.92f;
    return text.empty() ? 0.f : em * face * fontSize * 1.02f + 2.f * outlineWidth;
}

void FitTextWidth::Fit() {
    engine::Text* label = text.Get();
    if (!label) {
        return;
    }
    if (fontSize <= 0.f) {
        fontSize = label->FontSize();
    }
    const float width = maxWidth > 0.f ? maxWidth : engine::RectTransform::Of(label->gameObject()).Size().x;
    if (label->GetText() == _fitted && width == _fittedWidth) {
        return;
    }
    _fitted = label->GetText();
    _fittedWidth = width;
    const float natural = EstimateTextWidth(_fitted, fontSize, label->OutlineWidth(), label->Bold());
    float scale = 1.f;
    if (natural > width && natural > 0.f) {
        // The outline keeps its width while the glyphs shrink.
        const float outline = 2.f * label->OutlineWidth();
        scale = std::max(minimumScale, (width - outline) / std::max(1.f, natural - outline));
    }
    label->SetFontSize(fontSize * scale);
}

FitTextWidth& FitToWidth(engine::Text& text, float maxWidth) {
    auto& fit = text.gameObject().AddComponent<FitTextWidth>();
    fit.text = text;
    fit.fontSize = text.FontSize();
    fit.maxWidth = maxWidth;
    fit.Fit();
    return fit;
}

} // namespace game::ui
