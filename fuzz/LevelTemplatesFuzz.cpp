// The level templates file (door layouts, rope, funnel, end point): any bytes load or stop with a
// DataError; nothing else may escape, and a layout that loads is one the stage can build.
#include "fuzz/FuzzSupport.h"
#include "content/gameplay/stage/StageData.h"
#include "platform/resources/DataError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::ScratchAssets() / "gameplay" / "stage" / "stage.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    try {
        const game::StageData stage = game::StageData::Load();
        if (stage.levels.empty() || stage.levels.size() > game::StageData::MaxLevels) {
            std::abort();
        }
        for (const game::StageData::Layout& layout : stage.levels) {
            if (layout.doors.empty() || layout.doors.size() > game::StageData::MaxDoorsPerLevel) {
                std::abort();
            }
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
