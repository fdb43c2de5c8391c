#pragma once

#include "platform/core/Event.h"
#include "publisher/services/ADataManager.h"

#include <string>
#include <string_view>

namespace Vantor {

// The template's player record on the publisher store: level, pseudonym, chosen and unlocked
// characters. Not the game's own store facade.
class DataManager : public ADataManager {
public:
    static constexpr std::string_view PSEUDO = "PSEUDO";
    static constexpr std::string_view LEVEL = "LEVEL";
    static constexpr std::string_view NUMCHARACTER = "NUMCHARACTER";
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr std::string_view DEFAULT_PSEUDO = "Player";

    // Raised when the app quits or goes to the background (not when it comes back).
    engine::Event<> onSave;

    DataManager() : ADataManager("", 1) {}

    int GetLevel() const;
    int NextLevel();
    int PrevLevel();
    std::string GetPseudo() const;
    void SetPseudo(std::string_view pseudo);
    int GetNumCharacter() const;
    void SetNumCharacter(int num);
    void UnlockNumCharacter(int num);
    // Character 0 is unlocked by the first call, so it always reads as unlocked.
    bool IsUnlockNumCharacter(int num);

    void Awake() override;
    void OnDestroy() override;

private:
    static std::string CharacterKey(int num);

    bool _isQuitting = false;
    engine::Subscription _quitting;
    engine::Subscription _pausing;
};

} // namespace Vantor
