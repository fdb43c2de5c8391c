/*
 * Checks how group alpha reaches the drawn vertices and how the draw list orders and merges its
 * commands. Images are nested under the fixture's canvas, groups are added to some of them, and
 * the result is read both from CanvasGroup::AlphaOf and from a freshly built draw list. The two
 * differ where an image's colour has an alpha of its own.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CanvasGroupTest : public test::UiFixture {
protected:
    // The alpha the draw list gives each of the images, in drawing order.
    std::vector<float> DrawnAlphas() {
        UiDrawList list;
        list.Build({canvas});
        std::vector<float> alphas;
        for (const auto& cmd : list.Commands()) {
            // A plain image is two triangles, six vertices, and one command may hold several
            // images. The first vertex of every six stands for its image, so this works for plain
            // images and not for text.
            for (std::uint32_t i = 0; i < cmd.count; i += 6) {
                alphas.push_back(list.Vertices()[cmd.first + i].color.a);
            }
        }
        return alphas;
    }
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheHierarchy) {
    Image& screen = AddImage("Screen", {540, 960}, {1080, 1920});
    Image& panel = AddImage("Panel", {540, 960}, {800, 400}, &screen.gameObject());
    Image& badge = AddImage("Badge", {100, 100}, {50, 50}, &panel.gameObject());
    badge.SetColor(Color::White().WithAlpha(0.5f));
    auto& screenGroup = screen.gameObject().AddComponent<CanvasGroup>();
    auto& panelGroup = panel.gameObject().AddComponent<CanvasGroup>();
    screenGroup.SetAlpha(0.5f);
    panelGroup.SetAlpha(0.4f);

    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(screen.gameObject()), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(panel.gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(badge.gameObject()), 0.2f);
    // The badge's own colour alpha multiplies too.
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.5f, 0.2f, 0.1f}));

    // The panel now starts afresh at 0.4 instead of 0.5 * 0.4, and the badge below it follows.
    panelGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(badge.gameObject()), 0.4f);
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.5f, 0.4f, 0.2f}));
    panelGroup.SetIgnoreParentGroups(false);

    // A disabled group counts as 1, leaving the 0.5 of the screen group.
    panelGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(badge.gameObject()), 0.5f);
    panelGroup.SetEnabled(true);

    // A fully transparent group draws nothing below it; an inactive object neither.
    screenGroup.SetAlpha(0.f);
    EXPECT_TRUE(DrawnAlphas().empty());
    screenGroup.SetAlpha(1.f);
    panel.gameObject().SetActive(false);
    // The badge disappears along with its inactive parent, so just the screen image is left.
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{1.f}));
}

TEST_F(CanvasGroupTest, DrawListKeepsHierarchyOrderAndMergesRunsOfOneSprite) {
    Image& back = AddImage("Back", {540, 960}, {400, 400});
    AddImage("Front", {540, 960}, {200, 200}, &back.gameObject());
    GameObject& labelObject = canvas->gameObject().AddChild("Label");
    RectTransform::Of(labelObject).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80});
    labelObject.AddComponent<Text>().SetText("Level 1");
    // Uses the same plain sprite as the first two images, but joining their run would draw it
    // under the label.
    AddImage("Top", {100, 100}, {50, 50});

    UiDrawList list;
    list.Build({canvas});
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[0].count, 12u) << "two plain images in one run";
    EXPECT_NE(list.Commands()[1].text, nullptr);
    EXPECT_EQ(list.Commands()[2].count, 6u) << "drawn after the label, over it";
    // Screen pixels: the back image is 200 x 200 px around the centre of the 540 x 960 screen.
    EXPECT_EQ(list.Vertices()[0].position, glm::vec2(170, 380));
}

} // namespace
} // namespace engine
