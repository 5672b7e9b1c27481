# The WebAssembly build (emscripten, preset wasm): every program a module that Node.js
# runs (the preset's emulator). The programs that run under Node, the tests and the
# command-line ryn-host, read and write the machine's files (NODERAWFS) and end with
# main's exit code; a page links the same objects without them.
#
# om_node_program(<target>): <target> runs under Node. Nothing outside this build.
set(OM_NODE_PROGRAM_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)

function(om_node_program target)
    if(EMSCRIPTEN)
        target_link_options(${target} PRIVATE ${OM_NODE_PROGRAM_LINK_OPTIONS})
    endif()
endfunction()
