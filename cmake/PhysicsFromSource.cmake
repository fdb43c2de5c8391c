# The physics library we link, built here from Debian's source package by this build's compiler with
# this build's floating-point rules (no contraction), so that every target steps the same world: the
# packaged binaries differ (Debian's arm64 build fuses multiply-adds, its x86-64 build cannot).
#
# Defines box2d::box2d. The source is COIN_PHYSICS_SOURCE, else the one scripts/debian-source keeps in
# its cache (fetched at configure time when missing). COIN_PHYSICS_FROM_SOURCE=OFF links the packaged
# library instead, whose results then differ between targets.
option(COIN_PHYSICS_FROM_SOURCE "Build the physics library from Debian's source package" ${COIN_STRICT_FP})
set(COIN_PHYSICS_PACKAGE box2d)

if(NOT COIN_PHYSICS_FROM_SOURCE)
    find_package(box2d REQUIRED)
    return()
endif()

set(COIN_PHYSICS_SOURCE "" CACHE PATH "Unpacked source of the physics library (empty: scripts/debian-source)")
set(physics_source "${COIN_PHYSICS_SOURCE}")
if(NOT physics_source)
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/debian-source" ${COIN_PHYSICS_PACKAGE}
                    OUTPUT_VARIABLE physics_source OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE physics_error RESULT_VARIABLE physics_result)
    if(NOT physics_result EQUAL 0)
        message(FATAL_ERROR "The physics library's source could not be had: ${physics_error}"
                            "Give it with -DCOIN_PHYSICS_SOURCE=DIR, or link the packaged library with "
                            "-DCOIN_PHYSICS_FROM_SOURCE=OFF (other targets then play another game).")
    endif()
endif()
if(NOT EXISTS "${physics_source}/CMakeLists.txt")
    message(FATAL_ERROR "COIN_PHYSICS_SOURCE (${physics_source}) holds no CMakeLists.txt")
endif()
message(STATUS "Physics library from source: ${physics_source}")

# Its own warnings are not ours to fix; the floating-point rules stay.
get_directory_property(coin_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "$<$<BOOL:${COIN_STRICT_FP}>:-ffp-contract=off>")
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory("${physics_source}" "${CMAKE_BINARY_DIR}/physics" EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${coin_options}")
# The headers are the library's, not ours: no warnings from them in our code either.
get_target_property(physics_includes box2d INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(box2d PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${physics_includes}")
# Box2D 2.4 reads a joint's type after running its destructor (b2Joint::Destroy): harmless, but the
# sanitizers' vptr check stops on it. The rest of their checks stay on for the library.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*undefined")
    target_compile_options(box2d PRIVATE -fno-sanitize=vptr)
endif()
add_library(box2d::box2d ALIAS box2d)
