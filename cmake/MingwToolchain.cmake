# Shared part of the mingw-w64 toolchain files. The including file sets
# OM_MINGW_TRIPLE, OM_MINGW_PROCESSOR, and for cmake/Wine.cmake OM_WINE_LOADER and
# OM_WINE_ARCH (which Wine runs this architecture's programs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${OM_MINGW_PROCESSOR})

# The posix-thread compilers: std::thread and friends work, and -static below
# still leaves no winpthread DLL behind.
set(CMAKE_C_COMPILER ${OM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OM_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${OM_MINGW_TRIPLE}-dlltool CACHE FILEPATH "dlltool for import libraries")
set(CMAKE_OBJDUMP ${OM_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump of the target")

set(CMAKE_FIND_ROOT_PATH /usr/${OM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No MinGW runtime DLL (libgcc, libstdc++, libwinpthread) beside our binaries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Resource scripts are UTF-8; without this windres reads the build machine's code page.
set(CMAKE_RC_FLAGS_INIT "-c 65001")
