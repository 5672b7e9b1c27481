# OrdinateMarker.dll: the product. Windows builds only; the native build runs the same
# code linked straight into the stand-in host.
if(NOT WIN32)
    return()
endif()

# Startup, the one export (OrdinateMarker.def), is the module's own unit; the static
# libraries give what it reaches and nothing else.
add_library(OrdinateMarker MODULE Startup.cpp OrdinateMarker.def)
set_target_properties(OrdinateMarker PROPERTIES PREFIX "" OUTPUT_NAME OrdinateMarker)
set_target_properties(OrdinateMarker PROPERTIES OM_IMPORTS_HOST ON)
target_link_libraries(OrdinateMarker PRIVATE om_command)
add_dependencies(OrdinateMarker om_rynlib_implib)
om_warnings(OrdinateMarker)
