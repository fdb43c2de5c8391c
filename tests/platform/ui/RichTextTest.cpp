/*
 * Feeds short strings to the rich text parser and compares the resulting lines of styled runs as
 * whole values. Styled builds an expected run with a 40 unit, regular, uncoloured default, which
 * matches the base size given to Parse, so a case spells out just what its tags change.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

RichTextRun Styled(std::string text, float size = 40.f, bool bold = false,
                   std::optional<Color> color = std::nullopt) {
    // The run's fields come in another order than the parameters: colour before bold, size last.
    return {std::move(text), color, bold, size};
}

TEST(RichText, ParsesBreaksBoldColourAndSize) {
    struct Case {
        const char* source;
        std::vector<RichTextLine> lines;
    };
    const Color green = Color::Rgb(0x34C759);
    // An empty source still gives one line, without runs. With a base of 40, 50% is 20 and +10 is
    // 50. An alpha of 80 in hex is 128 / 255. Styles nest and carry over line breaks, and an
    // unclosed tag lasts to the end.
    const Case cases[] = {
        {"plain", {{Styled("plain")}}},
        {"", {{}}},
        {"one<br>two\nthree", {{Styled("one")}, {Styled("two")}, {Styled("three")}}},
        {"a<br><br>b", {{Styled("a")}, {}, {Styled("b")}}},
        {"<b>Level</b> 3", {{Styled("Level", 40, true), Styled(" 3")}}},
        {"<color=#34C759>$500</color>!", {{Styled("$500", 40, false, green), Styled("!")}}},
        {"<color=#34C75980>half</color>", {{Styled("half", 40, false, green.WithAlpha(128.f / 255.f))}}},
        {"<color=red>x</color>", {{Styled("x", 40, false, Color(1, 0, 0))}}},
        {"<color=\"white\">x", {{Styled("x", 40, false, Color::White())}}},
        {"<size=60>big</size><size=50%>small</size><size=+10>more</size>",
         {{Styled("big", 60), Styled("small", 20), Styled("more", 50)}}},
        {"<b><color=#34C759>A<size=20>b</size></color>c</b>",
         {{Styled("A", 40, true, green), Styled("b", 20, true, green), Styled("c", 40, true)}}},
        {"<b>bold<br>still</b> no", {{Styled("bold", 40, true)}, {Styled("still", 40, true), Styled(" no")}}},
        // Not markup: stays as written.
        {"a < b > c", {{Styled("a < b > c")}}},
        {"<i>x</i>", {{Styled("<i>x</i>")}}},
        {"<color=#12>x", {{Styled("<color=#12>x")}}},
        {"<size=abc>x", {{Styled("<size=abc>x")}}},
        {"</b>unbalanced", {{Styled("unbalanced")}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.source, 40.f), c.lines) << c.source;
    }
}

TEST(RichText, PlainTextKeepsTagsAndBreaksOnlyAtNewlines) {
    EXPECT_EQ(RichText::Plain("<b>x</b><br>y\nz", 30.f),
              (std::vector<RichTextLine>{{Styled("<b>x</b><br>y", 30)}, {Styled("z", 30)}}));
    // Visible text drops the tags and joins the lines with newlines.
    EXPECT_EQ(
        RichText::VisibleText(RichText::Parse("<b>$1.5E+07</b><br><color=#FFD60A>earned</color>", 30.f)),
        "$1.5E+07\nearned");
    // The third argument makes text bold without any tag.
    EXPECT_EQ(RichText::Parse("x", 30.f, true), (std::vector<RichTextLine>{{Styled("x", 30, true)}}));
}

} // namespace
} // namespace engine
