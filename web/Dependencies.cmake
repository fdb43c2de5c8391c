# The browser build's libraries: the WebAssembly sysroot that scripts/web-setup builds, under the same
# target names the native build gets from its packages.
# Where scripts/web-setup put it: $COIN_WEB_SYSROOT, else build/web-sysroot.
if(DEFINED ENV{COIN_WEB_SYSROOT})
    set(sysroot "$ENV{COIN_WEB_SYSROOT}")
else()
    set(sysroot "${PROJECT_SOURCE_DIR}/build/web-sysroot")
endif()
set(COIN_WEB_SYSROOT "${sysroot}" CACHE PATH "The WebAssembly library sysroot")
if(NOT EXISTS "${COIN_WEB_SYSROOT}/.stamp")
    message(FATAL_ERROR "No WebAssembly libraries in ${COIN_WEB_SYSROOT}: run scripts/web-setup first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${COIN_WEB_SYSROOT}")
list(APPEND CMAKE_PREFIX_PATH "${COIN_WEB_SYSROOT}")

# Every object: exceptions caught (the store reports through them), tail calls for the routines'
# symmetric transfer.
add_compile_options(-fexceptions -mtail-call)
# Only the routines' explicit transfers should become tail calls: with clang 14 at -O2 and above, an
# optimised sibling call that returns a std::string through JavaScript's exception invoke reads out of
# bounds (a fresh store's text with a fallback crashed the page).
add_compile_options(-fno-optimize-sibling-calls)
# clang's view of typeid on a dereferenced iterator (a call, so "side effects"): harmless here.
add_compile_options(-Wno-potentially-evaluated-expression)
# EM_ASM scripts name their arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)

find_package(SQLite3 REQUIRED)
find_package(box2d REQUIRED)
# Ours, not the configuration of emscripten's SDL2 port (which would download it).
set(SDL2_DIR "${COIN_WEB_SYSROOT}/lib/cmake/SDL2" CACHE PATH "SDL2 of the WebAssembly sysroot" FORCE)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(Freetype REQUIRED)

function(coin_web_interface name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE "${COIN_WEB_SYSROOT}/include")
    target_compile_definitions(${name} INTERFACE ${ARGN})
endfunction()
coin_web_interface(glm::glm)
coin_web_interface(nlohmann_json::nlohmann_json)
coin_web_interface(CLI11::CLI11)
coin_web_interface(fmt::fmt FMT_HEADER_ONLY)

# What the native build finds as the pkg-config module of SDL2 and its companions.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${COIN_WEB_SYSROOT}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
    SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static Freetype::Freetype)
# SDL2's audio, built without emscripten's port, reaches these JS helpers; CMake's escaping would eat
# the dollars, so they go in a response file.
file(WRITE "${CMAKE_BINARY_DIR}/sdl2-js-funcs.rsp"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
target_link_options(PkgConfig::SDL2 INTERFACE "@${CMAKE_BINARY_DIR}/sdl2-js-funcs.rsp"
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

if(COIN_BUILD_TESTS)
    # GoogleTest from its sources; the suites run under node with the host's file system.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # Every suite links GoogleTest: they run under node, on the host's file system.
    target_link_options(gtest INTERFACE -sNODERAWFS=1 -sENVIRONMENT=node)
endif()
