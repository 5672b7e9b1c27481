# The WebAssembly build (emscripten, preset wasm): every program a module that Node.js
# runs (the preset's emulator). The programs that run under Node, the tests and the
# command-line ryn-host, read and write the machine's files (NODERAWFS), see its
# environment (NodeEnvironment.js) and end with main's exit code; a page links the same
# objects without them.
#
# om_node_program(<target>): <target> runs under Node. Nothing outside this build.
set(OM_NODE_ENVIRONMENT_JS ${CMAKE_CURRENT_LIST_DIR}/NodeEnvironment.js)
set(OM_NODE_PROGRAM_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 "SHELL:--pre-js ${OM_NODE_ENVIRONMENT_JS}")

if(EMSCRIPTEN)
    # CMake knows no archive group for emscripten. Its linker, wasm-ld, is lld, which
    # finds a symbol in any archive already seen, so a group only needs to be accepted.
    foreach(lang C CXX)
        set(CMAKE_${lang}_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
        set(CMAKE_${lang}_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
    endforeach()
endif()

function(om_node_program target)
    if(EMSCRIPTEN)
        target_link_options(${target} PRIVATE ${OM_NODE_PROGRAM_LINK_OPTIONS})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${OM_NODE_ENVIRONMENT_JS})
    endif()
endfunction()
