# The bot on the executable: a level started by a scripted tap is started once (the bot presses play
# only on a shown start screen), and the publisher's template is played to its end.
# Run as: cmake -DGAME=<coin-cascade> -DWORK=<scratch dir> -P AutoplayRuns.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/game" "${WORK}/template")

# Taps on the play button around the moment the start screen takes presses, before the bot would.
set(taps)
foreach(frame RANGE 80 130 5)
    list(APPEND taps --tap "0.5,0.708@${frame}")
endforeach()
execute_process(COMMAND "${GAME}" --headless --autoplay --levels 2 --seed 5 ${taps} --data-dir "${WORK}/game"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0 OR NOT out MATCHES "level 2 complete: ")
    message(FATAL_ERROR "the tapped run did not play two levels (exit ${code}):\n${out}\n${err}")
endif()
file(READ "${WORK}/game/analytics.jsonl" log)
string(REGEX MATCHALL "\"name\":\"[a-z]+\",\"params\":{\"progression01\":\"[0-9]+\"},\"service\":\"progression\""
       events "${log}")
set(progression)
foreach(event IN LISTS events)
    string(REGEX REPLACE "^\"name\":\"([a-z]+)\".*\"progression01\":\"([0-9]+)\".*$" "\\1 \\2" event "${event}")
    list(APPEND progression "${event}")
endforeach()
if(NOT progression STREQUAL "start 1;complete 1;start 2;complete 2")
    message(FATAL_ERROR "each level should start once and then complete, found: ${progression}")
endif()

execute_process(COMMAND "${GAME}" --template --headless --autoplay --levels 3 --seed 5 --data-dir "${WORK}/template"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 0 OR NOT out MATCHES "level 1 complete: template.*level 2 complete: template.*level 3 complete: template")
    message(FATAL_ERROR "the template was not played to three won levels (exit ${code}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
