#include "app/Showcase.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The null-terminated list of NAME=value strings of this process; POSIX leaves its declaration to
// the program.
extern char** environ;

namespace engine {
namespace {

using Layout = app::ShowcaseLayout;
namespace fs = std::filesystem;

// Channels run from 0 to 255 and are held as int, so that a difference can go below zero.
struct Rgb {
    int r, g, b;
};

// Splits 0xRRGGBB: 0xFFC83D gives (255, 200, 61). Red is not masked, so the top byte must be zero.
Rgb Hex(std::uint32_t c) {
    return {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
}

// Runs the game binary (no shell) with the environment given, returns its exit status.
int RunProgram(const std::string& exe, const std::vector<std::string>& args,
               const std::vector<std::string>& env) {
    // posix_spawn wants arrays of char pointers that end in a null pointer. These point into the
    // strings of all, which must be complete before the first pointer is taken, as growing it
    // could move them.
    std::vector<char*> argv;
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // The array needs pointers to writable characters and env is const, hence a copy that lives
    // until the spawn is done.
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (std::string& e : envCopy) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    // Failure comes back as a nonzero error number. There is no search through PATH, so exe has to
    // be a path.
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status, so a crash also gives -1 and cannot pass for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The parent's environment with some variables set (and kept when already set, if keep).
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    // An override replaces the parent's value. A caller who wants to keep that value passes it in
    // again, as SetUp does for the video driver.
    for (const auto& [name, value] : overrides) {
        const std::string prefix = name + "=";
        // The old entry goes first, so that the name is not listed twice. The equals sign in the
        // prefix keeps a longer name with the same beginning from matching.
        std::erase_if(env, [&](const std::string& e) { return e.starts_with(prefix); });
        env.push_back(prefix + value);
    }
    return env;
}

class ScreenshotTest : public ::testing::Test {
protected:
    // Runs the showcase in a window with these options added and loads the last frame.
    void Shoot(const std::vector<std::string>& options = {}) {
        // The game binary sits in the build tree beside the tests' folder.
        const char* binaryDir = std::getenv("COIN_TEST_BINARY_DIR");
        const fs::path build =
            binaryDir ? fs::path(binaryDir) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
        const fs::path exe = build / "app" / "coin-cascade";
        ASSERT_TRUE(fs::exists(exe)) << exe;
        dir = fs::temp_directory_path() / ("coin-screenshot-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path png = dir / "shot.png";

        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* threads = std::getenv("LP_NUM_THREADS");
        const char* asan = std::getenv("ASAN_OPTIONS");
        // The offscreen driver needs no X server; llvmpipe leaks on exit, which is not ours to report.
        const auto env = Environment({{"SDL_VIDEODRIVER", driver ? driver : "offscreen"},
                                      {"LP_NUM_THREADS", threads ? threads : "2"},
                                      {"SDL_AUDIODRIVER", "dummy"},
                                      {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}});
        std::vector<std::string> args = {"--showcase", "--screenshot", png.string(), "--frames", "30",
                                         "--data-dir", (dir / "data").string()};
        args.insert(args.end(), options.begin(), options.end());
        const int status = RunProgram(exe.string(), args, env);
        if (status == 77) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        ASSERT_EQ(status, 0);
        int channels = 0;
        stbi_uc* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(data, nullptr) << stbi_failure_reason();
        pixels.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The pixel at a canvas reference position (1080 x 1920, origin bottom left) on a screen that starts
    // `left` pixels from the image's left edge and is `screenWidth` wide (the whole image by default).
    Rgb At(float rx, float ry, int left = 0, int screenWidth = 0) const {
        const int w = screenWidth > 0 ? screenWidth : width;
        const int x = left + static_cast<int>(rx * static_cast<float>(w) / Layout::kReferenceWidth);
        const int y =
            height - 1 - static_cast<int>(ry * static_cast<float>(height) / Layout::kReferenceHeight);
        return Pixel(x, y);
    }
    Rgb Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool Near(Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    fs::path dir;
    int width = 0;
    int height = 0;
    // Rows from the top, three bytes per pixel, width * height * 3 in all.
    std::vector<std::uint8_t> pixels;
};

::testing::AssertionResult Is(Rgb actual, std::uint32_t expected, int tolerance) {
    const Rgb e = Hex(expected);
    if (std::abs(actual.r - e.r) <= tolerance && std::abs(actual.g - e.g) <= tolerance &&
        std::abs(actual.b - e.b) <= tolerance) {
        // The result carries both colours on failure, where a plain bool would only say false.
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), expected (" << e.r << ", " << e.g << ", " << e.b << ")";
}

TEST_F(ScreenshotTest, ShowcaseShowsBackgroundButtonTextBarAndLitScene) {
    Shoot();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    const float top = Layout::kReferenceHeight - 2.f;
    EXPECT_TRUE(Is(At(1080 - 4, top), Layout::kBackgroundTop, 6)) << "top corner";
    EXPECT_TRUE(Is(At(4, 2), Layout::kBackgroundBottom, 6)) << "bottom corner";

    // The button face beside its icon and at its right end.
    const float left = Layout::kButtonCenterX - Layout::kButtonWidth * 0.5f;
    const float right = Layout::kButtonCenterX + Layout::kButtonWidth * 0.5f;
    EXPECT_TRUE(Is(At(left + 16, Layout::kButtonCenterY), Layout::kButtonColor, 3));
    EXPECT_TRUE(Is(At(right - 16, Layout::kButtonCenterY), Layout::kButtonColor, 3));

    // The title is white text on the purple background.
    int white = 0;
    for (float x = Layout::kReferenceWidth * 0.5f - Layout::kTitleWidth * 0.5f;
         x < Layout::kReferenceWidth * 0.5f + Layout::kTitleWidth * 0.5f; x += 2) {
        for (float y = Layout::kTitleCenterY - Layout::kTitleHeight * 0.5f;
             y < Layout::kTitleCenterY + Layout::kTitleHeight * 0.5f; y += 2) {
            white += Near(At(x, y), {255, 255, 255}, 20) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300) << "the level title is drawn";

    // The bar: fill colour up to its amount, the bar's own colour after it.
    const float barLeft = Layout::kBarCenterX - Layout::kBarWidth * 0.5f;
    const float edge = barLeft + Layout::kBarWidth * Layout::kBarFill;
    for (float x = barLeft + 4; x < barLeft + Layout::kBarWidth - 4; x += 4) {
        if (std::abs(x - edge) < 6) {
            continue;
        }
        EXPECT_TRUE(Is(At(x, Layout::kBarCenterY), x < edge ? Layout::kBarFillColor : Layout::kBarColor, 3))
            << "bar at " << x;
    }

    // The rope is lit: orange, brighter or darker than its flat colour but never grey.
    const Rgb rope = At(Layout::kReferenceWidth * 0.5f, Layout::kRopeBottomReferenceY);
    EXPECT_GT(rope.r, 150);
    EXPECT_GT(rope.r, rope.g + 40);
    EXPECT_GT(rope.g, rope.b + 40);
}

// A landscape window keeps the portrait picture whole, centred between black bars.
TEST_F(ScreenshotTest, ALandscapeWindowShowsThePortraitScreenBetweenBars) {
    Shoot({"--window-size", "960x540"});
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(width, 960);
    ASSERT_EQ(height, 540);
    constexpr int kScreenWidth = 304; // 540 x 9 / 16, rounded
    constexpr int kLeft = (960 - kScreenWidth) / 2;
    for (int y : {2, 270, 537}) {
        EXPECT_TRUE(Is(Pixel(2, y), 0x000000, 0)) << "left bar at " << y;
        EXPECT_TRUE(Is(Pixel(kLeft - 2, y), 0x000000, 0)) << "left bar's inner edge at " << y;
        EXPECT_TRUE(Is(Pixel(kLeft + kScreenWidth + 1, y), 0x000000, 0)) << "right bar at " << y;
        EXPECT_TRUE(Is(Pixel(957, y), 0x000000, 0)) << "right bar at " << y;
    }
    const float top = Layout::kReferenceHeight - 2.f;
    EXPECT_TRUE(Is(At(1080 - 8, top, kLeft, kScreenWidth), Layout::kBackgroundTop, 6)) << "top corner";
    EXPECT_TRUE(Is(At(8, 2, kLeft, kScreenWidth), Layout::kBackgroundBottom, 6)) << "bottom corner";
    const float left = Layout::kButtonCenterX - Layout::kButtonWidth * 0.5f;
    EXPECT_TRUE(Is(At(left + 24, Layout::kButtonCenterY, kLeft, kScreenWidth), Layout::kButtonColor, 3))
        << "the button keeps its place on the screen";
}

} // namespace
} // namespace engine
