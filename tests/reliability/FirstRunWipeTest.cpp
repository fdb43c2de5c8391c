/*
 * Runs FirstRunController over a store that holds progress but no first-run marker, and checks
 * when it wipes. A money record in the present format saves the player's rows; an old, unreadable
 * or absent one leads to a wipe. In both outcomes the marker ends up as 1 and a warning is logged.
 */
#include "framework/launch/FirstRunController.h"
#include "tests/framework/FrameworkFixture.h"

#include <string>

namespace reliability_test {
namespace {

using Controllers::FirstRunController;
using engine::test::LogCapture;

class FirstRunWipeTest : public framework_test::FrameworkFixture {};

TEST_F(FirstRunWipeTest, APlayerOfThisSaveFormatIsNeverWipedAndEveryWipeIsLogged) {
    const std::string money =
        R"({"DataKey":"currency_data","data":[{"initialValue":10,"currentMoney":542}]})";
    const struct Case {
        const char* what;
        std::string moneyText; // empty: none
        bool wiped;
    } cases[] = {
        {"the marker row was lost", money, false},
        {"an older format's money record", R"({"money":542})", true},
        {"an unreadable money record", "{not json", true},
        {"no money record at all", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the marker the previous case left; with it in place the controller would
        // not see a first run.
        store().DeleteAll();
        store().SetString("level_number", "5");
        store().SetString("upgrade-data", R"({"DataKey":"upgrade-data","data":[]})");
        if (!c.moneyText.empty()) {
            store().SetString("currency_data", c.moneyText);
        }
        LogCapture log;
        Build("FirstRun", [](engine::GameObject& object) { object.AddComponent<FirstRunController>(); });

        EXPECT_EQ(store().HasKey("level_number"), !c.wiped);
        // Compares two truths: both sides are true for the kept record, and both false for the
        // wiped cases.
        EXPECT_EQ(store().GetString("currency_data") == money, !c.wiped && c.moneyText == money);
        EXPECT_EQ(store().GetInt(FirstRunController::FirstRunKey), 1);
        EXPECT_EQ(log.Contains("level_number", engine::LogLevel::Warning), c.wiped)
            << "the wipe names what goes";
        // Tests the kept case, where the warning must name the marker; wiped cases pass by the
        // second operand.
        EXPECT_TRUE(log.Contains(FirstRunController::FirstRunKey.data(), engine::LogLevel::Warning) ||
                    c.wiped);
    }
}

} // namespace
} // namespace reliability_test
