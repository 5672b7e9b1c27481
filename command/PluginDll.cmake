# OrdinateMarker.dll: the product. Windows builds only; the native build runs the same
# code linked straight into the stand-in host.
if(NOT WIN32)
    return()
endif()

# The DLL's version resource, from the project's version.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/OrdinateMarkerVersion.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/OrdinateMarkerVersion.rc @ONLY)

# Startup, the one export (OrdinateMarker.def), is the module's own unit; the static
# libraries give what it reaches and nothing else.
add_library(OrdinateMarker MODULE Startup.cpp OrdinateMarker.def ${CMAKE_CURRENT_BINARY_DIR}/OrdinateMarkerVersion.rc)
set_target_properties(OrdinateMarker PROPERTIES PREFIX "" OUTPUT_NAME OrdinateMarker OM_IMPORTS_HOST ON)
target_link_libraries(OrdinateMarker PRIVATE om_command)
add_dependencies(OrdinateMarker om_rynlib_implib)
om_warnings(OrdinateMarker)

# Nothing in the DLL that its code never calls: the plug-in's libraries put each function
# and each datum in a section of its own, and the link keeps only the sections that the
# export, the entry point and the resources reach. A toolchain without the GNU flags
# (MSVC) links as before.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-ffunction-sections OM_CXX_FUNCTION_SECTIONS)
check_cxx_compiler_flag(-fdata-sections OM_CXX_DATA_SECTIONS)
check_linker_flag(CXX LINKER:--gc-sections OM_LINKER_GC_SECTIONS)
if(OM_CXX_FUNCTION_SECTIONS AND OM_CXX_DATA_SECTIONS AND OM_LINKER_GC_SECTIONS)
    foreach(library OrdinateMarker om_command om_dimensioning om_settings om_platform)
        target_compile_options(${library} PRIVATE -ffunction-sections -fdata-sections)
    endforeach()
    target_link_options(OrdinateMarker PRIVATE LINKER:--gc-sections)
endif()

# What ships carries no debug information; it goes into OrdinateMarker.dll.debug beside
# it, which the DLL names (a debug link), so that a crash address can still be read
# (docs/release.md).
if(OM_RELEASE AND NOT MSVC)
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "objcopy of the target not found; set CMAKE_OBJCOPY")
    endif()
    # objcopy writes the time into a PE header it makes, unless SOURCE_DATE_EPOCH names one:
    # 0, as the linker leaves it (--no-insert-timestamp).
    set(om_objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})
    add_custom_command(TARGET OrdinateMarker POST_BUILD
        COMMAND ${om_objcopy} --only-keep-debug OrdinateMarker.dll OrdinateMarker.dll.debug
        COMMAND ${om_objcopy} --strip-all --add-gnu-debuglink=OrdinateMarker.dll.debug OrdinateMarker.dll
        WORKING_DIRECTORY $<TARGET_FILE_DIR:OrdinateMarker>
        COMMENT "Splitting the debug information of OrdinateMarker.dll into OrdinateMarker.dll.debug"
        VERBATIM)
endif()
