# OrdinateMarker.dll: the product. Windows builds only; the native build runs the same
# code linked straight into the stand-in host.
if(NOT WIN32)
    return()
endif()

# The host's functions come from RynLib.dll by name, through an import library made
# from our own RynLib.def, never from the stand-in host's target. One .def serves both
# architectures: for i686, dlltool adds the leading underscore of the __cdecl names.
if(MSVC)
    set(om_rynlib_implib ${CMAKE_CURRENT_BINARY_DIR}/RynLibContract.lib)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(om_lib_machine /machine:x64)
    else()
        set(om_lib_machine /machine:x86)
    endif()
    set(om_implib_command ${CMAKE_AR} /nologo /def:${CMAKE_CURRENT_SOURCE_DIR}/RynLib.def
        ${om_lib_machine} /out:${om_rynlib_implib})
else()
    if(NOT CMAKE_DLLTOOL)
        message(FATAL_ERROR "dlltool not found; set CMAKE_DLLTOOL")
    endif()
    set(om_rynlib_implib ${CMAKE_CURRENT_BINARY_DIR}/libRynLibContract.a)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(om_dlltool_machine i386:x86-64)
    else()
        set(om_dlltool_machine i386)
    endif()
    set(om_implib_command ${CMAKE_DLLTOOL} --machine ${om_dlltool_machine}
        --input-def ${CMAKE_CURRENT_SOURCE_DIR}/RynLib.def --output-lib ${om_rynlib_implib})
endif()
add_custom_command(
    OUTPUT ${om_rynlib_implib}
    COMMAND ${om_implib_command}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/RynLib.def
    COMMENT "Import library for RynLib.dll from RynLib.def"
    VERBATIM)
add_custom_target(om_rynlib_implib DEPENDS ${om_rynlib_implib})
add_library(om_rynlib_contract STATIC IMPORTED GLOBAL)
set_target_properties(om_rynlib_contract PROPERTIES IMPORTED_LOCATION ${om_rynlib_implib})
add_dependencies(om_rynlib_contract om_rynlib_implib)

# Startup is the one export (OrdinateMarker.def); the whole of om_plugin goes in, as
# nothing in the DLL itself refers to the handlers the host reaches through Startup.
add_library(OrdinateMarker MODULE ${CMAKE_CURRENT_SOURCE_DIR}/OrdinateMarker.def)
set_target_properties(OrdinateMarker PROPERTIES PREFIX "" OUTPUT_NAME OrdinateMarker)
target_link_libraries(OrdinateMarker PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,om_plugin>" om_rynlib_contract)
add_dependencies(OrdinateMarker om_rynlib_implib)

# The settings dialog's template comes with om_plugin, whose resource script every
# Windows consumer compiles in (settings/CMakeLists.txt).
