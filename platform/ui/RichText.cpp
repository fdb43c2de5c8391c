/*
 * Splits label markup into lines of runs, each run holding text of one style. The parser gathers
 * characters in a pending buffer and keeps open styles in a bold counter and in stacks of colours
 * and sizes. Before a tag changes a style, or a line ends, the pending text is flushed into a run
 * with the style in force until then. Plain text takes the same path with tags switched off.
 */
#include "platform/ui/RichText.h"

#include "platform/compat/FloatChars.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

std::optional<Color> NamedColor(std::string_view name) {
    static const std::pair<std::string_view, Color> names[] = {
        {"white", Color::White()},     {"black", Color::Black()},
        {"red", Color(1, 0, 0)},       {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},      {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color(1, 0.5f, 0)}, {"purple", Color(0.63f, 0.13f, 0.94f)}};
    for (const auto& [n, c] : names) {
        if (n == name) {
            return c;
        }
    }
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    // Quotes around the value are optional; the length check keeps a single quote character from
    // counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with('#')) {
        try {
            return Color::Hex(value);
        } catch (const std::invalid_argument&) {
            // A malformed colour becomes an empty result, so the tag stays in the text instead of
            // the exception reaching the caller.
            return std::nullopt;
        }
    }
    return NamedColor(value);
}

std::optional<float> ParseNumber(std::string_view text) {
    float v = 0.f;
    const auto [end, ec] = engine::compat::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text, so "12px" is rejected rather than read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// Percentages refer to the base size, signed values to the size now in force. With base 20 and
// current 30, "150%" gives 30 and "+4" gives 34; "-4" is a step down to 26, not a negative size.
std::optional<float> ParseSize(std::string_view value, float current, float base) {
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.back() == '%') {
        auto pct = ParseNumber(value.substr(0, value.size() - 1));
        return pct ? std::optional<float>(base * *pct / 100.f) : std::nullopt;
    }
    if (value.front() == '+' || value.front() == '-') {
        auto delta = ParseNumber(value.substr(1));
        if (!delta) {
            return std::nullopt;
        }
        return current + (value.front() == '+' ? *delta : -*delta);
    }
    return ParseNumber(value);
}

class Parser {
public:
    Parser(float baseSize, bool baseBold) : _baseSize(baseSize), _baseBold(baseBold) {
        // There is always a current line, so Flush can use the last one, and empty source yields
        // one empty line.
        _lines.emplace_back();
    }

    std::vector<RichTextLine> Run(std::string_view s, bool tags) {
        std::size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') {
                Break();
                ++i;
                continue;
            }
            if (c == '<') {
                const std::size_t close = s.find('>', i);
                if (close != std::string_view::npos) {
                    const std::string_view tag = s.substr(i + 1, close - i - 1);
                    const bool lineBreak = tag == "br" || tag == "br/" || tag == "br /";
                    if (tags && (lineBreak || Apply(tag))) {
                        if (lineBreak) {
                            Break();
                        }
                        i = close + 1;
                        continue;
                    }
                }
            }
            // For an unknown tag only the '<' is taken as text and scanning resumes right after
            // it. In "a < <b>x" the first '<' stays literal and the <b> is still recognised.
            Append(c);
            ++i;
        }
        Flush();
        // The result is moved out, so a parser serves for one run only.
        return std::move(_lines);
    }

private:
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            Flush();
            ++_bold;
            return true;
        }
        if (tag == "/b") {
            Flush();
            // A closing tag with nothing open is swallowed without effect, and the counter never
            // drops below zero.
            _bold = _bold > 0 ? _bold - 1 : 0;
            return true;
        }
        if (tag == "/color") {
            Flush();
            if (!_colors.empty()) {
                _colors.pop_back();
            }
            return true;
        }
        if (tag == "/size") {
            Flush();
            if (!_sizes.empty()) {
                _sizes.pop_back();
            }
            return true;
        }
        if (tag.starts_with("color=")) {
            const auto color = ParseColor(tag.substr(6));
            // Rejected before flushing or pushing anything, so the caller can keep the tag as text
            // with the style untouched.
            if (!color) {
                return false;
            }
            Flush();
            _colors.push_back(*color);
            return true;
        }
        if (tag.starts_with("size=")) {
            const auto size = ParseSize(tag.substr(5), CurrentSize(), _baseSize);
            if (!size) {
                return false;
            }
            Flush();
            _sizes.push_back(*size);
            return true;
        }
        return false;
    }

    float CurrentSize() const { return _sizes.empty() ? _baseSize : _sizes.back(); }

    void Append(char c) { _pending.push_back(c); }

    void Flush() {
        if (_pending.empty()) {
            return;
        }
        RichTextRun run;
        run.text = std::move(_pending);
        run.color = _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
        // Base bold cannot be switched off by a closing tag.
        run.bold = _baseBold || _bold > 0;
        run.size = CurrentSize();
        RichTextLine& line = _lines.back();
        // Runs of equal style are joined, so "a<b></b>b" ends as the single run "ab".
        if (!line.empty() && line.back().color == run.color && line.back().bold == run.bold &&
            line.back().size == run.size) {
            line.back().text += run.text;
        } else {
            line.push_back(std::move(run));
        }
        // A moved-from string has unspecified content, so it is emptied explicitly.
        _pending.clear();
    }

    void Break() {
        Flush();
        // Open styles are not reset here, so they carry on into the next line.
        _lines.emplace_back();
    }

    float _baseSize;
    bool _baseBold;
    int _bold = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    std::string _pending;
    std::vector<RichTextLine> _lines;
};

} // namespace

std::vector<RichTextLine> RichText::Parse(std::string_view source, float baseSize, bool baseBold) {
    return Parser(baseSize, baseBold).Run(source, true);
}

std::vector<RichTextLine> RichText::Plain(std::string_view source, float baseSize, bool baseBold) {
    return Parser(baseSize, baseBold).Run(source, false);
}

std::string RichText::VisibleText(const std::vector<RichTextLine>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        for (const RichTextRun& run : lines[i]) {
            out += run.text;
        }
    }
    return out;
}

} // namespace engine
