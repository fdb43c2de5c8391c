#pragma once

namespace Keystone::Scripts::Tools {

// The studio's haptic feedback by game moment. Every one plays only while the player's vibration switch
// (shared by both settings panels) is on.
class Haptic {
public:
    static void HapticLevelComplete();     // heavy impact
    static void HapticLevelFail();         // warning
    static void HapticCollectCurrency();   // soft impact
    static void HapticEnemyCollide();      // medium impact
    static void HapticPlayerShot();        // rigid impact
    static void HapticPlayerCollectBuff(); // selection
};

} // namespace Keystone::Scripts::Tools
