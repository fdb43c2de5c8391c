#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A label: DejaVu Sans at a size in reference pixels, optionally bold and outlined, with rich-text
// markup (see RichText). Text that does not fit the rectangle's width wraps at spaces when word wrap is
// on; it may overflow the rectangle's height. Untagged text takes the graphic's colour.
class Text final : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    bool IsRichText() const { return _richText; }
    void SetRichText(bool rich);
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { _wordWrap = wrap; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    HorizontalAlignment Horizontal() const { return _horizontal; }
    VerticalAlignment Vertical() const { return _vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    engine::Color OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    // Width in reference pixels; 0 switches the outline off.
    void SetOutline(const engine::Color& color, float width);

    // The text split into lines and styled runs (parsed once per change).
    const std::vector<RichTextLine>& Lines() const;

    void Populate(UiDrawList& list, const glm::mat4& toScreen, float alpha) const override;

private:
    std::string _text;
    float _fontSize = 36.f;
    bool _bold = false;
    bool _richText = true;
    bool _wordWrap = true;
    float _lineSpacing = 1.f;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Middle;
    engine::Color _outlineColor = engine::Color::Black();
    float _outlineWidth = 0.f;
    mutable std::vector<RichTextLine> _lines;
    mutable bool _parsed = false;
};

} // namespace engine
