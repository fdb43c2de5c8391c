#pragma once

#include "platform/graphics/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text with one style.
struct RichTextRun {
    std::string text;
    std::optional<Color> color; // none: the label's colour
    bool bold = false;
    float size = 0.f; // in the label's units

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

using RichTextLine = std::vector<RichTextRun>;

// The markup labels understand: line breaks ("<br>" or a newline), <b>...</b>, <color=#RRGGBB[AA]> or a
// colour name ...</color>, and <size=N>, <size=N%>, <size=+N>/<size=-N> ...</size>. Tags nest; a tag
// that is not one of these stays in the text as written.
class RichText {
public:
    static std::vector<RichTextLine> Parse(std::string_view source, float baseSize, bool baseBold = false);
    // Rich text switched off: every tag stays literal, only newlines break lines.
    static std::vector<RichTextLine> Plain(std::string_view source, float baseSize, bool baseBold = false);
    // The visible characters only, lines joined by '\n' (for tests and logs).
    static std::string VisibleText(const std::vector<RichTextLine>& lines);
};

} // namespace engine
