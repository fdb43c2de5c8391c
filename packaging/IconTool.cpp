// Draws the application icon, the game's coin, as a PNG of one size: coin-cascade-icon SIZE FILE.
#include "content/kit/CoinPicture.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/TextRasterizer.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string_view>

// Returns 2 for a wrong argument count or an unparsable size, 1 when drawing or writing fails, and
// 0 once the picture is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: coin-cascade-icon SIZE FILE\n");
        return 2;
    }
    const std::string_view sizeText = argv[1];
    int size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // from_chars stops at the first character that cannot belong to the number, so "64px" yields
    // 64 without an error; comparing end with the end of the text rejects it. A number too large
    // for int sets error.
    if (error != std::errc() || end != sizeText.data() + sizeText.size()) {
        std::fprintf(stderr, "coin-cascade-icon: '%s' is not a size in pixels\n", argv[1]);
        return 2;
    }
    try {
        engine::TextRasterizer text;
        engine::Screenshot picture{size, size, game::ui::CoinPicture::Draw(size, text)};
        if (!engine::PngWriter::Write(argv[2], picture)) {
            std::fprintf(stderr, "coin-cascade-icon: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coin-cascade-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
