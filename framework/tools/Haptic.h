#pragma once

namespace Keystone::Scripts::Tools {

// The studio's haptic feedback by game moment. Only the cut haptic honours the stored vibration switch
// ("haptic-settings"); the others always play.
class Haptic {
public:
    static void HapticLevelComplete();     // heavy impact
    static void HapticLevelFail();         // warning
    static void HapticCollectCurrency();   // soft impact
    static void HapticEnemyCollide();      // medium impact, only while the vibration switch is on
    static void HapticPlayerShot();        // rigid impact
    static void HapticPlayerCollectBuff(); // selection
};

} // namespace Keystone::Scripts::Tools
