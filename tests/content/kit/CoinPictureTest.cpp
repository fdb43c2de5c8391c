/*
 * Checks the coin icon by sampling single pixels of the drawn RGBA image at several sizes, and
 * checks which sizes are refused. The sample points are shares of the size, so the same places on
 * the coin are tested at each.
 */
#include "content/kit/CoinPicture.h"

#include "content/kit/UiKit.h"
#include "platform/ui/TextRasterizer.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace game_test {
namespace {

using game::ui::CoinPicture;
using game::ui::Palette;

struct Pixel {
    int r, g, b, a;
};

// Rows follow one another with four bytes to a pixel: at size 48, pixel (2, 1) starts at byte (48
// + 2) * 4 = 200. The coordinates are not checked.
Pixel At(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The shifts bring red and green down to the low byte, and near masks off the rest. Each channel
// may be off by 2, but the pixel must be fully opaque.
bool Is(Pixel p, std::uint32_t rgb) {
    auto near = [](int got, std::uint32_t want) {
        return std::abs(got - static_cast<int>(want & 0xFF)) <= 2;
    };
    return p.a == 255 && near(p.r, rgb >> 16) && near(p.g, rgb >> 8) && near(p.b, rgb);
}

// The icon is the money counter's coin: a clear margin, the rim, the face and a "$" in the rim's colour.
TEST(CoinPicture, DrawsTheRimTheFaceAndTheMark) {
    engine::TextRasterizer text;
    for (int size : {48, 128, 256}) {
        const std::vector<std::uint8_t> rgba = CoinPicture::Draw(size, text);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
        // At size 48 the centre is 24, and 44 percent is 21 in whole numbers, so the rim is
        // sampled at x = 3 and the face, at 30 percent, at x = 10.
        const int c = size / 2;
        EXPECT_EQ(At(rgba, size, 0, 0).a, 0) << size;
        EXPECT_EQ(At(rgba, size, size - 1, size / 2).a, 0) << size;
        EXPECT_TRUE(Is(At(rgba, size, c - size * 44 / 100, c), Palette::kCoinRim)) << size;
        EXPECT_TRUE(Is(At(rgba, size, c, c + size * 44 / 100), Palette::kCoinRim)) << size;
        EXPECT_TRUE(Is(At(rgba, size, c - size * 30 / 100, c), Palette::kCoinFace)) << size;
        // Counts rim-coloured pixels in a square around the centre. At size 48 it is 16 by 16, so
        // more than 25 and fewer than 128 of its 256 pixels must belong to the mark; none or a
        // solid block both fail.
        int mark = 0;
        int box = 0;
        for (int y = c - size / 6; y < c + size / 6; ++y) {
            for (int x = c - size / 6; x < c + size / 6; ++x, ++box) {
                mark += Is(At(rgba, size, x, y), Palette::kCoinRim);
            }
        }
        EXPECT_GT(mark, box / 10) << size;
        EXPECT_LT(mark, box / 2) << size;
    }
}

TEST(CoinPicture, RefusesSizesNoThemeUses) {
    engine::TextRasterizer text;
    // One size at zero, one too small and one too large; 16 below shows that a small size can
    // still be drawn.
    for (int size : {0, 7, 1025}) {
        EXPECT_THROW(CoinPicture::Draw(size, text), std::runtime_error) << size;
    }
    EXPECT_NO_THROW(CoinPicture::Draw(16, text));
}

} // namespace
} // namespace game_test
