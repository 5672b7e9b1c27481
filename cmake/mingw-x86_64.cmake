# Toolchain: mingw-w64 x86_64 cross compiler, programs run under 64-bit Wine.
set(OM_MINGW_TRIPLE x86_64-w64-mingw32)
set(OM_MINGW_PROCESSOR x86_64)
set(OM_WINE_LOADER /usr/lib/wine/wine64)
set(OM_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
