/*
 * Holds a label's settings and parses its text lazily: setters that change the runs clear _parsed,
 * and the next call of Lines() parses again. Populate only queues a pointer to the label.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiDrawList.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _parsed = false;
    }
}

void Text::SetFontSize(float size) {
    _fontSize = size > 0.f ? size : 1.f;
    _parsed = false;
}

void Text::SetBold(bool bold) {
    _bold = bold;
    _parsed = false;
}

void Text::SetRichText(bool rich) {
    _richText = rich;
    _parsed = false;
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    // Alignment is no input to the parser, so the parsed lines stay valid.
    _horizontal = horizontal;
    _vertical = vertical;
}

void Text::SetOutline(const engine::Color& color, float width) {
    _outlineColor = color;
    _outlineWidth = width > 0.f ? width : 0.f;
}

const std::vector<RichTextLine>& Text::Lines() const {
    if (!_parsed) {
        _lines =
            _richText ? RichText::Parse(_text, _fontSize, _bold) : RichText::Plain(_text, _fontSize, _bold);
        _parsed = true;
    }
    return _lines;
}

void Text::Populate(UiDrawList& list, const glm::mat4& toScreen, float alpha) const {
    const float a = DrawColor().a * alpha;
    if (a <= 0.f || _text.empty()) {
        return;
    }
    // Only alpha is passed on; the label's own rgb is not applied here.
    list.AddText(*this, toScreen, {1.f, 1.f, 1.f, a});
}

} // namespace engine
