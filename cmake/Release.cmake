# The shipped build (OM_RELEASE, set by the release presets): two builds of one commit
# give the same bytes, wherever their checkouts lie, and the DLL's debug information goes
# into a file beside it (command/PluginDll.cmake). Included before any target is made.
option(OM_RELEASE "Build what ships: reproducible, debug information split off, packed by CPack" OFF)
if(NOT OM_RELEASE)
    return()
endif()

if(CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
    # Paths in the debug information relative to the checkout, not where it lies: the
    # sources as command/OriginStep.cpp, the build tree (the compiler's working folder) as
    # ".", and a layer's include root as the source folder it links to (om_layer_includes).
    # Of several maps that match, the compiler takes the last.
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
if(MINGW)
    # No time stamp in the PE header (nor in the export directory).
    add_link_options(-Wl,--no-insert-timestamp)
endif()
