/*
 * Finds data files under one root folder and loads them as text, JSON documents or readers. A load
 * passes its name through InsideRoot and reads the file whole with ReadFile; JSON is then scanned
 * by TooDeep before it is parsed, and parse failures are turned into a line and a column. The root
 * is a single static, chosen by DefaultRoot on first use and replaced by SetRoot, and both file
 * access and the names in messages depend on it. Nothing is cached, so each load reads the disk
 * again.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <SDL.h>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <optional>

#ifndef COIN_ASSETS_DIR
// A relative path, so this fallback depends on the working directory.
#define COIN_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// A path such as "data/assets/" has an empty last part, and DisplayName builds its messages from
// that part. Taking the parent drops just the separator; "/" is its own parent and an empty path
// is returned unchanged.
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& root) {
    return root.has_filename() || !root.has_parent_path() ? root : root.parent_path();
}

// Names come from code and from data files; neither may reach outside the asset folder.
std::filesystem::path InsideRoot(std::string_view name, bool allowEmpty) {
    std::filesystem::path relative(name);
    // Compares whole path parts, so "a..b" is allowed, while "Levels/../x" is refused even though
    // it would end up inside.
    bool escapes = relative.is_absolute() || std::any_of(relative.begin(), relative.end(),
                                                         [](const auto& part) { return part == ".."; });
    // An empty name stands for the root itself, which makes sense for a folder but not for a file.
    if (escapes || (relative.empty() && !allowEmpty)) {
        throw DataError(fmt::format("'{}': not an asset name (names are relative and stay inside {})", name,
                                    Resources::DisplayName("")));
    }
    return relative;
}

std::string ReadFile(const std::filesystem::path& relative) {
    std::filesystem::path full = Resources::Root() / relative;
    std::error_code error;
    // The overload with an error code does not throw, so a missing file reaches the DataError
    // below instead of raising a filesystem_error.
    std::filesystem::file_status status = std::filesystem::status(full, error);
    if (!std::filesystem::exists(status)) {
        throw DataError(fmt::format("{}: file not found", Resources::DisplayName(relative)));
    }
    // On Linux a folder can be opened like a file and fails only when read, so it is turned down
    // here with a clearer message.
    if (!std::filesystem::is_regular_file(status)) {
        throw DataError(fmt::format("{}: not a regular file", Resources::DisplayName(relative)));
    }
    // Binary mode keeps line endings as stored, so the parser's byte offsets fit the bytes of the
    // file.
    std::ifstream in(full, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !in.is_open()) {
        throw DataError(
            fmt::format("{}: cannot be read ({})", Resources::DisplayName(relative), std::strerror(errno)));
    }
    return text;
}

// nlohmann reports a byte offset; designers need the line and the column (in characters).
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t byte) {
    std::string_view before = text.substr(0, byte > 0 ? byte - 1 : 0);
    std::size_t lineStart = before.rfind('\n');
    std::string_view line = lineStart == std::string_view::npos ? before : before.substr(lineStart + 1);
    auto lines = std::count(before.begin(), before.end(), '\n');
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a letter stored in two
    // bytes moves the column by one.
    auto characters = std::count_if(line.begin(), line.end(),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return {1 + static_cast<std::size_t>(lines), 1 + static_cast<std::size_t>(characters)};
}

// Errors the parser reports without a position (a number beyond double range) are found again by
// a second pass that stops where the first one failed.
class ErrorPosition final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Counted from 1, as LineAndColumn expects; stays 0 if the pass reports no error.
    std::size_t byte = 0;

    // Returning true tells the parser to go on; these handlers ignore the values because only the
    // place of the failure matters.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        byte = position;
        return false;
    }
};

// nlohmann's reason without its "[json.exception...]" tag and its own position (its column count is
// unreliable).
std::string Reason(const nlohmann::json::exception& error) {
    std::string reason = error.what();
    if (reason.starts_with("[json.exception.")) {
        if (std::size_t tag = reason.find("] "); tag != std::string::npos) {
            reason.erase(0, tag + 2);
        }
    }
    if (reason.starts_with("parse error")) {
        if (std::size_t colon = reason.find(": "); colon != std::string::npos) {
            reason.erase(0, colon + 2);
        }
    }
    return reason;
}

// Copying and comparing a document recurse once per level; no data file needs more than a few.
constexpr int kMaxDepth = 64;

// Where the text opens its array or object nested one deeper than allowed, if it does.
std::optional<std::size_t> TooDeep(std::string_view text) {
    // Works on the raw text so that a document nested too deep is refused before it is built.
    // Brackets inside strings do not count.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open levels pass and the 65th is reported, with its offset counted from 1 for
            // LineAndColumn.
            if (++depth > kMaxDepth) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets can take the depth below zero; that is harmless, since the
            // parser rejects the text at the first of them.
            --depth;
        }
    }
    return std::nullopt;
}

nlohmann::json ParseJson(const std::filesystem::path& relative) {
    std::string text = ReadFile(relative);
    if (const std::optional<std::size_t> byte = TooDeep(text)) {
        auto [line, column] = LineAndColumn(text, *byte);
        throw DataError(fmt::format("{}: line {}, column {}: nested deeper than {} levels",
                                    Resources::DisplayName(relative), line, column, kMaxDepth));
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Only parse_error carries an offset. A number too large for a double arrives as another
        // exception type, so the text is parsed again with ErrorPosition to find it.
        std::size_t byte = 0;
        if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
            byte = parse->byte;
        } else {
            ErrorPosition where;
            nlohmann::json::sax_parse(text, &where);
            byte = where.byte;
        }
        auto [line, column] = LineAndColumn(text, byte);
        throw DataError(fmt::format("{}: line {}, column {}: {}", Resources::DisplayName(relative), line,
                                    column, Reason(error)));
    }
}

std::filesystem::path JsonFile(std::string_view name) {
    std::filesystem::path relative = InsideRoot(name, false);
    // The ending is appended, not swapped in, so "level.1" becomes "level.1.json" and
    // "levels.json" stays as it is.
    if (relative.extension() != ".json") {
        relative += ".json";
    }
    return relative;
}

} // namespace

std::filesystem::path Resources::DefaultRoot() {
    const char* chosen = std::getenv("COIN_ASSETS");
    // An empty variable counts as unset.
    if (chosen && *chosen) {
        return WithoutTrailingSeparator(chosen);
    }
    if (std::filesystem::path installed = InstalledRoot(); !installed.empty()) {
        return installed;
    }
    return WithoutTrailingSeparator(COIN_ASSETS_DIR);
}

std::filesystem::path Resources::InstalledRoot() {
#ifdef COIN_INSTALLED_ASSETS
    // Found from the executable's own folder, so an installed tree works wherever it is moved to.
    char* base = SDL_GetBasePath();
    // SDL gives null when it cannot tell the folder; otherwise the string belongs to the caller,
    // hence the SDL_free once it is copied.
    if (!base) {
        return {};
    }
    const std::filesystem::path executableFolder(base);
    SDL_free(base);
    const std::filesystem::path root = (executableFolder / COIN_INSTALLED_ASSETS).lexically_normal();
    std::error_code error;
    // A check that fails counts as no folder. The empty result sends DefaultRoot on to the
    // built-in path.
    if (std::filesystem::is_directory(root, error)) {
        return WithoutTrailingSeparator(root);
    }
#endif
    return {};
}

std::filesystem::path& Resources::RootStorage() {
    // Initialised on the first call, so the environment is read once. Even when SetRoot comes
    // first, DefaultRoot runs before its result is replaced.
    static std::filesystem::path root = DefaultRoot();
    return root;
}

void Resources::SetRoot(std::filesystem::path root) {
    RootStorage() = WithoutTrailingSeparator(std::move(root));
}

const std::filesystem::path& Resources::Root() {
    return RootStorage();
}

std::string Resources::DisplayName(const std::filesystem::path& relative) {
    // Only the last part of the root is shown: "/games/demo/assets" gives
    // "assets/Levels/levels.json", with '/' on every platform.
    return (Root().filename() / relative).generic_string();
}

nlohmann::json Resources::LoadJson(std::string_view name) {
    return ParseJson(JsonFile(name));
}

DataReader Resources::ReadJson(std::string_view name) {
    std::filesystem::path relative = JsonFile(name);
    return DataReader(ParseJson(relative), DisplayName(relative));
}

std::vector<JsonAsset> Resources::LoadAllJson(std::string_view folder) {
    std::filesystem::path relative = InsideRoot(folder, true);
    std::error_code error;
    if (!std::filesystem::is_directory(Root() / relative, error)) {
        throw DataError(fmt::format("{}: folder not found", DisplayName(relative)));
    }
    std::vector<std::filesystem::path> files;
    // The error code keeps the walk from throwing. A failed step also ends the loop, so the check
    // after it tells a broken listing from a finished one.
    for (auto it = std::filesystem::recursive_directory_iterator(Root() / relative, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            // Kept relative to the root, not to the folder asked for, so the resulting names can
            // go straight to LoadJson.
            files.push_back(it->path().lexically_relative(Root()));
        }
    }
    if (error) {
        throw DataError(
            fmt::format("{}: folder cannot be listed ({})", DisplayName(relative), error.message()));
    }
    std::vector<JsonAsset> assets;
    assets.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        std::filesystem::path name = file;
        name.replace_extension();
        // A malformed file throws out of the loop, so the caller gets the whole folder or nothing.
        assets.push_back(JsonAsset{name.generic_string(), DisplayName(file), ParseJson(file)});
    }
    // Directory walks have no fixed order; sorting gives the same result on every machine.
    std::sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return assets;
}

std::string Resources::LoadText(std::string_view name) {
    std::filesystem::path relative = InsideRoot(name, false);
    std::error_code error;
    // The exact name wins, so "notes.md" is read as it stands if it exists. Otherwise "credits"
    // becomes "credits.txt", and that is the name an error then shows.
    if (!std::filesystem::is_regular_file(Root() / relative, error) && relative.extension() != ".txt") {
        relative += ".txt";
    }
    return ReadFile(relative);
}

} // namespace engine
