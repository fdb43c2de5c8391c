# `cmake --install` into one prefix, the prefix moved elsewhere: the moved game names its installed data
# as its default, plays a level from another working directory and saves in the player's data directory.
# Run as: cmake -DBUILD=<build dir> -DAPP_ID=<application id> -DWORK=<scratch dir> [-DEMULATOR=<runner>]
#         -P MovedInstall.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/first"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "install failed (exit ${code}):\n${out}\n${err}")
endif()
file(RENAME "${WORK}/first" "${WORK}/moved")
file(MAKE_DIRECTORY "${WORK}/home" "${WORK}/elsewhere")
set(game "${CMAKE_COMMAND}" -E env --unset=XDG_DATA_HOME --unset=COIN_ASSETS "HOME=${WORK}/home" ${EMULATOR}
         "${WORK}/moved/bin/coin-cascade")

execute_process(COMMAND ${game} --help RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "else ${WORK}/moved/share/coin-cascade)" at)
if(NOT code EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the moved game does not default to its own data (exit ${code}):\n${out}\n${err}")
endif()

execute_process(COMMAND ${game} --headless --autoplay --levels 1 --seed 2 WORKING_DIRECTORY "${WORK}/elsewhere"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "level 1 complete: ")
    message(FATAL_ERROR "the moved game did not play a level (exit ${code}):\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/home/.local/share/coin-cascade/prefs.db")
    message(FATAL_ERROR "the moved game saved nothing in ~/.local/share/coin-cascade:\n${out}\n${err}")
endif()
foreach(file share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/48x48/apps/${APP_ID}.png share/icons/hicolor/256x256/apps/${APP_ID}.png)
    if(NOT EXISTS "${WORK}/moved/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
