/*
 * Flattens the canvases' draw list into one vertex batch, uploads it once and draws it in runs of
 * equal texture. Sprite commands copy their vertices across, while a label is rasterised and added
 * as one quad by AddLabel. Vertices and runs keep the order of the commands, because later
 * elements must cover earlier ones. The batch comes in by reference and is cleared here, so
 * whatever it held before must already be drawn.
 */
#include "platform/render/GlUiPass.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

int GlUiPass::Draw(glm::ivec2 screen) {
    _list.Build(CanvasRegistry::AllLoaded());
    if (_list.Commands().empty()) {
        return 0;
    }
    struct Run {
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Run> runs;
    std::vector<std::shared_ptr<const TextImage>> images; // alive until drawn
    std::vector<FlatVertex>& vertices = _batch.Vertices();
    _batch.Clear();
    for (const UiDrawList::Command& cmd : _list.Commands()) {
        const std::size_t first = vertices.size();
        GLuint texture = 0;
        if (cmd.text) {
            auto image = AddLabel(*cmd.text, cmd.toScreen, cmd.color);
            // AddLabel returns null before it adds a vertex, so a skipped label leaves no gap in
            // the batch.
            if (!image) {
                continue;
            }
            texture = _resources.Texture(image);
            images.push_back(std::move(image));
        } else {
            texture = _resources.Texture(cmd.sprite);
            for (std::uint32_t i = 0; i < cmd.count; ++i) {
                const UiVertex& v = _list.Vertices()[cmd.first + i];
                vertices.push_back({{v.position, 0.f}, v.uv, v.color});
            }
        }
        const std::size_t count = vertices.size() - first;
        // Only neighbours merge, which keeps the drawing order. Commands with textures A, A, B and
        // 6, 12, 6 vertices become the runs {A, 0, 18} and {B, 18, 6}.
        if (!runs.empty() && runs.back().texture == texture) {
            runs.back().count += count;
        } else {
            runs.push_back({texture, first, count});
        }
    }
    _batch.Upload();
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.Enable(GL_BLEND);
    // Alpha takes GL_ONE as its source factor so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 pixels =
        glm::ortho(0.f, static_cast<float>(screen.x), 0.f, static_cast<float>(screen.y), -1.f, 1.f);
    for (const Run& run : runs) {
        _batch.Draw(pixels, run.texture, run.first, run.count);
    }
    return static_cast<int>(runs.size());
}

std::shared_ptr<const TextImage> GlUiPass::AddLabel(const Text& text, const glm::mat4& toScreen,
                                                    glm::vec4 color) {
    const Canvas* canvas = text.GetCanvas();
    const RectTransform* rectTransform = text.GetRectTransform();
    if (!rectTransform) {
        return nullptr;
    }
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    const RectTransform::Rect rect = rectTransform->GetRect();
    TextRequest request;
    request.text = text.GetText();
    request.richText = text.IsRichText();
    // Lengths go to the rasteriser in screen pixels: at scale 2 a 200 unit wide rect wraps at 400.
    request.fontSize = text.FontSize() * scale;
    request.bold = text.Bold();
    // The text is rasterised opaque, so its transparency has to come from the quad's vertex
    // colour.
    request.color = text.DrawColor().WithAlpha(1.f);
    request.alignment = text.Horizontal();
    request.wrapWidth = text.WordWrap() ? rect.size.x * scale : 0.f;
    request.lineSpacing = text.LineSpacing();
    request.outlineWidth = text.OutlineWidth() * scale;
    request.outlineColor = text.OutlineColor();
    auto image = _rasterizer.Render(request);
    if (!image) {
        return nullptr;
    }
    // The image is in screen pixels; in the label's own units it is that divided by the canvas scale.
    const glm::vec2 size = glm::vec2(image->width, image->height) / scale;
    // Left and bottom alignment keep this corner. A 150 wide label centred in a rect from 0 to 200
    // starts at 25; a 240 wide one starts at -20 and overflows both sides equally.
    glm::vec2 min = rect.min;
    if (text.Horizontal() == HorizontalAlignment::Center) {
        min.x = rect.Center().x - size.x * 0.5f;
    } else if (text.Horizontal() == HorizontalAlignment::Right) {
        min.x = rect.Max().x - size.x;
    }
    if (text.Vertical() == VerticalAlignment::Middle) {
        min.y = rect.Center().y - size.y * 0.5f;
    } else if (text.Vertical() == VerticalAlignment::Top) {
        min.y = rect.Max().y - size.y;
    }
    auto toPixels = [&](glm::vec2 p) { return glm::vec3(glm::vec2(toScreen * glm::vec4(p, 0.f, 1.f)), 0.f); };
    const glm::vec3 a = toPixels(min);
    // Whole pixels keep the glyphs sharp.
    const glm::vec3 snap{std::round(a.x) - a.x, std::round(a.y) - a.y, 0.f};
    // One offset, taken from the first corner, moves all four, so the quad keeps its size. A
    // corner at (10.4, 20.7) shifts by (-0.4, 0.3).
    _batch.Quad(a + snap, toPixels({min.x, min.y + size.y}) + snap, toPixels(min + size) + snap,
                toPixels({min.x + size.x, min.y}) + snap, color, color, color, color);
    return image;
}

} // namespace engine
