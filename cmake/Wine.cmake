# Windows builds: every Windows program CTest starts goes through Wine (wine-run.sh),
# with prefixes private to this build tree, made once as build steps so that tests never
# wait for or race a prefix creation. wine-prefix.sh takes a lock, and the emulator
# calls it too, so a deleted prefix comes back on the next run. Included before any
# target is made, since a target takes the emulator setting when it is created; not in
# the toolchain file, which try_compile reads again with another binary directory.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32 AND OM_WINE_LOADER))
    return()
endif()

set(OM_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${OM_WINE_LOADER} ${OM_WINE_ARCH} ${OM_WINE_DIR}/prefix cli)

set(OM_WINE_PREFIX_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/wine-prefix.sh)
set(OM_WINE_RUN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# Every prefix of the build tree is a copy of this one, which no program runs in.
set(OM_WINE_SEED_PREFIX ${OM_WINE_DIR}/seed-prefix)

# om_wine_prefix(<target> <prefix-dir>): a target that makes <prefix-dir> when missing.
function(om_wine_prefix target prefix)
    if(TARGET ${target})
        return()
    endif()
    add_custom_command(
        OUTPUT ${prefix}/.om-ready
        COMMAND ${OM_WINE_PREFIX_SCRIPT} ${OM_WINE_LOADER} ${OM_WINE_ARCH} ${prefix} ${OM_WINE_SEED_PREFIX}
        DEPENDS ${OM_WINE_PREFIX_SCRIPT}
        COMMENT "Creating the Wine prefix ${prefix}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${prefix}/.om-ready)
endfunction()

# The prefix every non-window test shares (the emulator above points at it).
if(OM_BUILD_TESTS)
    om_wine_prefix(om_wine_prefix ${OM_WINE_DIR}/prefix)
endif()

# The emulator for programs that open windows: each run takes one of the window tests'
# prefixes (a slot, under a lock) and an Xvfb of its own, so window tests run side by side,
# as many as there are slots. For add_test: COMMAND ${OM_WINE_GUI_EMULATOR}
# $<TARGET_FILE:prog> ..., after om_wine_gui_prefix_needed(); label the test "gui".
set(OM_WINE_GUI_SLOTS 4)
set(OM_WINE_GUI_EMULATOR
    ${CMAKE_COMMAND} -E env OM_WINE_GUI_SLOTS=${OM_WINE_GUI_SLOTS}
    ${OM_WINE_RUN_SCRIPT} ${OM_WINE_LOADER} ${OM_WINE_ARCH} ${OM_WINE_DIR}/gui-prefix gui)

# The same for a Unix script that drives a window from outside (xdotool): it runs in the
# slot's environment, and $OM_WINE runs a Windows program there.
set(OM_WINE_GUI_SHELL
    ${CMAKE_COMMAND} -E env OM_WINE_GUI_SLOTS=${OM_WINE_GUI_SLOTS}
    ${OM_WINE_RUN_SCRIPT} ${OM_WINE_LOADER} ${OM_WINE_ARCH} ${OM_WINE_DIR}/gui-prefix gui-shell)

function(om_wine_gui_prefix_needed)
    math(EXPR last "${OM_WINE_GUI_SLOTS} - 1")
    foreach(slot RANGE ${last})
        om_wine_prefix(om_wine_gui_prefix_${slot} ${OM_WINE_DIR}/gui-prefix-${slot})
    endforeach()
endfunction()

# om_wine_gui_program(<target>): CTest runs <target> through the window emulator.
function(om_wine_gui_program target)
    om_wine_gui_prefix_needed()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${OM_WINE_GUI_EMULATOR})
endfunction()
