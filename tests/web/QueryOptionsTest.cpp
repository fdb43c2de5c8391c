// The page's address read as the game's options.
#include "app/web/QueryOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using app::web::ParseQuery;

// Mixes a leading question mark, a bare flag, numbers and word values in one query. The levels
// option passes without a warning here because autoplay is on as well.
TEST(QueryOptions, ReadsTheOptionsThatMakeSenseInAPage) {
    std::vector<std::string> warnings;
    const app::Options o =
        ParseQuery("?seed=7&autoplay=1&levels=2&fps&frames=300&showcase=false&offline=yes", warnings);
    EXPECT_TRUE(warnings.empty());
    // Stops the test here if no seed was read, since the next check dereferences the optional.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 2);
    EXPECT_TRUE(o.fps);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.frames, 300);
    EXPECT_FALSE(o.showcase);
}

TEST(QueryOptions, AnEmptyAddressKeepsTheDefaults) {
    // Separators with nothing between them count as no option at all, so they must not produce a
    // warning either.
    for (const char* query : {"", "?", "?&&", "&"}) {
        std::vector<std::string> warnings;
        const app::Options o = ParseQuery(query, warnings);
        EXPECT_TRUE(warnings.empty()) << query;
        EXPECT_FALSE(o.seed.has_value()) << query;
        EXPECT_FALSE(o.autoplay) << query;
        EXPECT_EQ(o.frames, 0) << query;
    }
}

// A flag given by name alone, or with nothing after the equals sign, counts as on.
TEST(QueryOptions, FlagsTakeTheUsualSpellings) {
    struct Case {
        const char* query;
        bool autoplay;
    };
    const Case cases[] = {{"autoplay", true},      {"autoplay=", true},       {"autoplay=1", true},
                          {"autoplay=true", true}, {"autoplay=yes", true},    {"autoplay=on", true},
                          {"autoplay=0", false},   {"autoplay=false", false}, {"autoplay=off", false}};
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(ParseQuery(c.query, warnings).autoplay, c.autoplay) << c.query;
        // Off is also the default, so for the off spellings only this check tells an accepted
        // value from a rejected one.
        EXPECT_TRUE(warnings.empty()) << c.query;
    }
}

// Each query holds one fault and must give exactly one warning that names the option, with the
// defaults left in place. A number must be used up entirely, so 7x is refused rather than read as
// 7. The levels case is a valid number refused only because autoplay is missing.
TEST(QueryOptions, BadValuesAndUnknownNamesAreIgnoredWithAWarning) {
    struct Case {
        const char* query;
        const char* mentions;
    };
    const Case cases[] = {
        {"seed=seven", "seed"},
        {"seed=-1", "seed"},
        {"seed=7x", "seed"},
        {"frames=-5", "frames"},
        {"levels=1", "levels needs autoplay"},
        {"autoplay=maybe", "autoplay"},
        {"data-dir=/tmp", "data-dir"},
        {"headless=1", "headless"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const app::Options o = ParseQuery(c.query, warnings);
        // Ends the test on a wrong count, because the next line reads the first warning.
        ASSERT_EQ(warnings.size(), 1u) << c.query;
        EXPECT_NE(warnings[0].find(c.mentions), std::string::npos) << warnings[0];
        EXPECT_FALSE(o.seed.has_value()) << c.query;
        EXPECT_EQ(o.frames, 0) << c.query;
        EXPECT_EQ(o.levels, 0) << c.query;
        EXPECT_FALSE(o.autoplay) << c.query;
    }
}

TEST(QueryOptions, ValuesArePercentDecoded) {
    std::vector<std::string> warnings;
    // Names are decoded as well as values: %65 is the letter e, which makes the name seed, %34%32
    // gives 42 and %31 gives 1.
    const app::Options o = ParseQuery("?se%65d=%34%32&autoplay=%31", warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_TRUE(o.autoplay);
}

} // namespace
