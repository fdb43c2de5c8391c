# The executable on a copy of the asset folder: a whole copy plays a level; a copy with one bad field
# stops start-up with an error naming the file and the field.
# Run as: cmake -DGAME=<coin-cascade> -DASSETS=<assets dir> -DWORK=<scratch dir> -P AssetsOption.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/designer")

execute_process(COMMAND "${GAME}" --assets "${WORK}/designer" --headless --autoplay --levels 1 --seed 3
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "level 1 complete: ")
    message(FATAL_ERROR "the whole copy did not play a level (exit ${code}):\n${out}\n${err}")
endif()

file(READ "${WORK}/designer/gameplay/stage/stage.json" stage)
string(JSON stage SET "${stage}" funnel dropTime 0)
file(WRITE "${WORK}/designer/gameplay/stage/stage.json" "${stage}")
file(REMOVE_RECURSE "${WORK}/data")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND "${GAME}" --assets "${WORK}/designer" --headless --autoplay --levels 1 --seed 3
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "designer/gameplay/stage/stage.json: field 'funnel.dropTime'")
    message(FATAL_ERROR "the broken copy was not refused by name (exit ${code}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
