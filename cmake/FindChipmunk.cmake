# Finds Chipmunk2D 7 (Debian's libchipmunk-dev, or one built from source and installed under a prefix
# on CMAKE_PREFIX_PATH / Chipmunk_ROOT), which ships neither a CMake package nor a pkg-config file.
# Defines Chipmunk_FOUND and the imported target Chipmunk::Chipmunk.
find_path(Chipmunk_INCLUDE_DIR NAMES chipmunk/chipmunk.h)
# A static library first where both exist: the browser and cross builds link it whole.
find_library(Chipmunk_LIBRARY NAMES libchipmunk.a chipmunk)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Chipmunk REQUIRED_VARS Chipmunk_LIBRARY Chipmunk_INCLUDE_DIR)
if(Chipmunk_FOUND AND NOT TARGET Chipmunk::Chipmunk)
    add_library(Chipmunk::Chipmunk UNKNOWN IMPORTED)
    set_target_properties(Chipmunk::Chipmunk PROPERTIES
        IMPORTED_LOCATION "${Chipmunk_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${Chipmunk_INCLUDE_DIR}")
    # The static library's threads (its multi-threaded space) and maths come from these.
    find_package(Threads REQUIRED)
    if(NOT EMSCRIPTEN)
        set_property(TARGET Chipmunk::Chipmunk APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads m)
    endif()
endif()
mark_as_advanced(Chipmunk_INCLUDE_DIR Chipmunk_LIBRARY)
