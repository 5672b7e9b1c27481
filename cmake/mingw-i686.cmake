# Toolchain: mingw-w64 i686 cross compiler, programs run under 32-bit Wine.
set(OM_MINGW_TRIPLE i686-w64-mingw32)
set(OM_MINGW_PROCESSOR i686)
set(OM_WINE_LOADER /usr/lib/wine/wine)
set(OM_WINE_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
