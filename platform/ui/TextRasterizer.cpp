/*
 * Turns a TextRequest into an RGBA image and caches it under the request's key. On a miss,
 * Rasterize asks Layout for wrapped and measured lines, sizes the buffer from them, draws each
 * piece through SDL_ttf and flips the rows. Fonts are opened on demand and shared by later
 * requests, so a change to a font's state must be undone before the next measurement. EndFrame
 * advances the frame counter by which unused images expire, so it has to be called once per frame.
 */
#include "platform/ui/TextRasterizer.h"

#include "platform/core/Log.h"
#include "platform/ui/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// Searched in this order; the first directory that holds the file wins.
constexpr const char* kFontDirectories[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                            "/usr/share/fonts/dejavu"};

std::string FindFont(const char* file) {
    for (const char* dir : kFontDirectories) {
        const std::filesystem::path path = std::filesystem::path(dir) / file;
        // The error_code overload reports a directory that cannot be read as "not there" instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            return path.string();
        }
    }
    return {};
}

// Clamps before scaling, so a component of 1.5 becomes 255 and does not wrap round in the byte.
SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A piece of a line in one font.
struct Piece {
    std::string text;
    // Borrowed from Impl::fonts, which closes it.
    TTF_Font* font = nullptr;
    SDL_Color color{};
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    // The sum of the pieces' widths; code that changes a piece has to adjust it too.
    int width = 0;
    // Distance from the line's top to the baseline that its pieces share, taken from the piece
    // that rises highest.
    int ascent = 0;
    int height = 0;
};

} // namespace

std::string TextRequest::Key() const {
    // Each field that affects the pixels must be in the key, or two different labels would share
    // an image. The text goes last because it may itself contain the separator.
    return fmt::format("{}|{}|{}|{}|{},{},{},{}|{}|{}|{}|{},{},{},{}|{}", richText, fontSize, bold,
                       static_cast<int>(alignment), color.r, color.g, color.b, color.a, wrapWidth,
                       lineSpacing, outlineWidth, outlineColor.r, outlineColor.g, outlineColor.b,
                       outlineColor.a, text);
}

struct TextRasterizer::Impl {
    struct Entry {
        std::shared_ptr<const TextImage> image;
        // The value of frame at the latest request for this image.
        std::uint64_t lastUsed = 0;
    };

    // Set only when the regular font was found and TTF_Init succeeded; Render does no font work
    // without it.
    bool ttfStarted = false;
    std::string regularPath;
    std::string boldPath;
    // Keyed by bold and whole pixel size. A null value records a font that failed to open.
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::unordered_map<std::string, Entry> cache;
    std::uint64_t frame = 0;

    Impl() {
        regularPath = FindFont("DejaVuSans.ttf");
        boldPath = FindFont("DejaVuSans-Bold.ttf");
        if (regularPath.empty()) {
            Log::Warning("text: DejaVu Sans not found (install fonts-dejavu-core); labels are not drawn");
            return;
        }
        // Without the bold file, bold runs are drawn with the regular face.
        if (boldPath.empty()) {
            boldPath = regularPath;
        }
        if (TTF_Init() != 0) {
            Log::Warning("text: SDL2_ttf failed to start: {}", TTF_GetError());
            return;
        }
        ttfStarted = true;
    }

    ~Impl() {
        // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
        for (auto& [key, font] : fonts) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
        if (ttfStarted) {
            TTF_Quit();
        }
    }

    TTF_Font* Font(bool bold, float size) {
        // Sizes are rounded, so 17.6 and 18.4 share the 18 px font; tiny sizes become 1 px.
        const int px = std::max(1, static_cast<int>(std::lround(size)));
        auto [it, inserted] = fonts.try_emplace({bold, px}, nullptr);
        // The entry stays even if opening fails, so the attempt and its warning happen once per
        // size and weight.
        if (inserted) {
            it->second = TTF_OpenFont((bold ? boldPath : regularPath).c_str(), px);
            if (!it->second) {
                Log::Warning("text: cannot open font at {} px: {}", px, TTF_GetError());
            }
        }
        return it->second;
    }

    static int Measure(TTF_Font* font, const std::string& text) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }

    // Splits the parsed text into lines that fit wrapWidth. It first places words greedily and
    // joins neighbours of one style into pieces, then trims each line and finds its ascent and
    // height.
    std::vector<Line> Layout(const TextRequest& request) {
        const auto parsed = request.richText ? RichText::Parse(request.text, request.fontSize, request.bold)
                                             : RichText::Plain(request.text, request.fontSize, request.bold);
        // The fraction is dropped, so a width below 1 means no wrapping.
        const int wrap = static_cast<int>(request.wrapWidth);
        std::vector<Line> lines;
        TTF_Font* baseFont = Font(request.bold, request.fontSize);
        for (const RichTextLine& source : parsed) {
            lines.emplace_back();
            for (const RichTextRun& run : source) {
                TTF_Font* font = Font(run.bold, run.size);
                if (!font) {
                    continue;
                }
                const SDL_Color color = ToSdl(run.color.value_or(request.color));
                // Words keep their trailing spaces so that widths add up.
                std::size_t start = 0;
                while (start < run.text.size()) {
                    // "hi  there" splits into "hi  " and "there": end moves from the first space
                    // to the next character that is not one. If there is no such character, the
                    // word runs to the end. Leading spaces form a word of their own.
                    std::size_t end = run.text.find(' ', start);
                    end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
                    end = end == std::string::npos ? run.text.size() : end;
                    std::string word = run.text.substr(start, end - start);
                    start = end;
                    const int width = Measure(font, word);
                    Line* line = &lines.back();
                    // The width > 0 test keeps a word that is wider than the limit from leaving an
                    // empty line before it; such a word is not split and sticks out.
                    if (wrap > 0 && line->width > 0 && line->width + width > wrap) {
                        lines.emplace_back();
                        // Growing the vector may move its elements, so the old pointer cannot be
                        // used.
                        line = &lines.back();
                    }
                    Piece* last = line->pieces.empty() ? nullptr : &line->pieces.back();
                    // A word in the same font and colour extends the last piece, so a plain line
                    // is rendered in one go.
                    if (last && last->font == font && last->color.r == color.r && last->color.g == color.g &&
                        last->color.b == color.b && last->color.a == color.a) {
                        last->text += word;
                        // The joined text is measured afresh, since kerning can make it differ
                        // from the sum of its words. The line gives up the old width and takes the
                        // new one.
                        line->width -= last->width;
                        last->width = Measure(font, last->text);
                        line->width += last->width;
                    } else {
                        line->pieces.push_back({std::move(word), font, color, width});
                        line->width += width;
                    }
                }
            }
        }
        for (Line& line : lines) {
            // Spaces at the end of a line take no room.
            while (!line.pieces.empty()) {
                Piece& last = line.pieces.back();
                const std::size_t keep = last.text.find_last_not_of(' ');
                // A piece of nothing but spaces is dropped, and the loop goes on to trim the piece
                // before it. Otherwise the spaces would shift centred and right-aligned lines.
                if (keep == std::string::npos) {
                    line.width -= last.width;
                    line.pieces.pop_back();
                    continue;
                }
                if (keep + 1 < last.text.size()) {
                    last.text.resize(keep + 1);
                    line.width -= last.width;
                    last.width = Measure(last.font, last.text);
                    line.width += last.width;
                }
                break;
            }
            TTF_Font* tallest = baseFont;
            for (const Piece& p : line.pieces) {
                line.ascent = std::max(line.ascent, TTF_FontAscent(p.font));
                line.height = std::max(line.height, TTF_FontHeight(p.font));
            }
            // A blank line has no pieces to measure, so it takes the height of the request's base
            // font and still separates its neighbours. That font may be null, which leaves the
            // height at 0.
            if (line.pieces.empty() && tallest) {
                line.ascent = TTF_FontAscent(tallest);
                line.height = TTF_FontHeight(tallest);
            }
        }
        return lines;
    }

    // Straight-alpha "over" of an SDL ARGB8888 surface into a top-down RGBA buffer.
    static void Composite(std::vector<std::uint8_t>& dst, int dstWidth, int dstHeight, const SDL_Surface* src,
                          int x0, int y0) {
        for (int y = 0; y < src->h; ++y) {
            const int dy = y0 + y;
            // Parts of a glyph surface that fall outside the buffer are cut off here, so callers
            // may pass negative positions.
            if (dy < 0 || dy >= dstHeight) {
                continue;
            }
            // Rows are stepped by pitch, in bytes, because a surface may pad them beyond its
            // width.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
            for (int x = 0; x < src->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= dstWidth) {
                    continue;
                }
                const Uint32 p = row[x];
                const float sa = static_cast<float>(p >> 24) / 255.f;
                // Besides saving work, this keeps oa above 0 for the division below.
                if (sa <= 0.f) {
                    continue;
                }
                std::uint8_t* d = &dst[(static_cast<std::size_t>(dy) * dstWidth + dx) * 4];
                const float da = static_cast<float>(d[3]) / 255.f;
                // With sa = da = 0.5, oa is 0.75; a channel of 200 over 100 becomes (100 + 25) /
                // 0.75, about 167.
                const float oa = sa + da * (1.f - sa);
                const float sc[3] = {static_cast<float>((p >> 16) & 0xFF),
                                     static_cast<float>((p >> 8) & 0xFF), static_cast<float>(p & 0xFF)};
                for (int c = 0; c < 3; ++c) {
                    const float v = (sc[c] * sa + static_cast<float>(d[c]) * da * (1.f - sa)) / oa;
                    d[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
                }
                d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.f));
            }
        }
    }

    void Draw(std::vector<std::uint8_t>& buffer, int width, int height, const Piece& piece, int x, int y,
              int outline, SDL_Color outlineColor) {
        // The outline goes down first so that the fill covers its middle. Its surface is larger by
        // the outline on each side, hence the shift up and left.
        if (outline > 0) {
            TTF_SetFontOutline(piece.font, outline);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), outlineColor)) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                if (argb) {
                    Composite(buffer, width, height, argb, x - outline, y - outline);
                    SDL_FreeSurface(argb);
                }
                SDL_FreeSurface(s);
            }
            // The font is shared through the cache; an outline left on would widen the fill and
            // later measurements.
            TTF_SetFontOutline(piece.font, 0);
        }
        // A piece that fails to render is left out, and the rest of the label is still drawn.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), piece.color)) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                Composite(buffer, width, height, argb, x, y);
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(s);
        }
    }

    std::shared_ptr<const TextImage> Rasterize(const TextRequest& request) {
        std::vector<Line> lines = Layout(request);
        const int outline = static_cast<int>(std::lround(request.outlineWidth));
        int width = 0;
        int height = 0;
        std::vector<int> tops;
        for (const Line& line : lines) {
            width = std::max(width, line.width);
            tops.push_back(height);
            // Two lines of 20 px at spacing 0.5 get tops 0 and 10 and a sum of 20; the maximum
            // taken below raises that to 30, so the second line is not cut.
            height += static_cast<int>(std::lround(static_cast<float>(line.height) * request.lineSpacing));
        }
        // Text of spaces alone ends here. The check also guarantees that tops and lines are not
        // empty when back() is called.
        if (width <= 0 || height <= 0) {
            return nullptr;
        }
        // The last line takes its full height whatever the spacing.
        height = std::max(height, tops.back() + lines.back().height);
        width += 2 * outline;
        height += 2 * outline;
        auto image = std::make_shared<TextImage>();
        image->width = width;
        image->height = height;
        image->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        const SDL_Color outlineColor = ToSdl(request.outlineColor);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            int x = outline;
            if (request.alignment == HorizontalAlignment::Center) {
                // width already includes the outline on both sides. For width 104, outline 2 and a
                // line of 60, x is 2 + (100 - 60) / 2 = 22.
                x += (width - 2 * outline - line.width) / 2;
            } else if (request.alignment == HorizontalAlignment::Right) {
                x += width - 2 * outline - line.width;
            }
            for (const Piece& piece : line.pieces) {
                // Puts all pieces on one baseline: in a line of ascent 30, a piece of ascent 20
                // starts 10 px lower.
                const int y = outline + tops[i] + line.ascent - TTF_FontAscent(piece.font);
                Draw(image->rgba, width, height, piece, x, y, outline, outlineColor);
                x += piece.width;
            }
        }
        // Rows were written top-down; textures want the bottom row first.
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        // Stops at half the height, since going on would swap the rows back; the middle row of an
        // odd height stays put.
        for (int y = 0; y < height / 2; ++y) {
            std::swap_ranges(image->rgba.begin() + y * stride, image->rgba.begin() + (y + 1) * stride,
                             image->rgba.begin() + (height - 1 - y) * stride);
        }
        return image;
    }
};

TextRasterizer::TextRasterizer() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::Available() const {
    return _impl->ttfStarted;
}

std::shared_ptr<const TextImage> TextRasterizer::Render(const TextRequest& request) {
    if (!_impl->ttfStarted || request.text.empty()) {
        return nullptr;
    }
    auto [it, inserted] = _impl->cache.try_emplace(request.Key());
    // A null result is cached as well, so a label that yields no image is not laid out again each
    // frame.
    if (inserted) {
        it->second.image = _impl->Rasterize(request);
    }
    it->second.lastUsed = _impl->frame;
    return it->second.image;
}

void TextRasterizer::EndFrame() {
    ++_impl->frame;
    // An image last used in frame 0 goes when the counter reaches 121. Callers that still hold the
    // shared pointer keep their pixels.
    std::erase_if(_impl->cache,
                  [&](const auto& entry) { return entry.second.lastUsed + kKeepFrames < _impl->frame; });
}

std::size_t TextRasterizer::CachedImages() const {
    return _impl->cache.size();
}

} // namespace engine
