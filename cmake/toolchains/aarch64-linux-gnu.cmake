# Cross-build for 64-bit ARM Linux against Debian's arm64 multiarch libraries
# (scripts/setup --arm64 installs them). Test executables run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

# The cross libc lives in /usr/aarch64-linux-gnu; everything else in the multiarch folders under /.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} /)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the arm64 .pc files (and the architecture-independent ones).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The loader and libc must come from the same glibc build: /usr/${triple} holds the cross package's
# loader, while the libraries we link pull in the multiarch libc6:arm64 from /lib/${triple}; mixed,
# a forked child spins forever. -L / takes both from the multiarch packages.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
