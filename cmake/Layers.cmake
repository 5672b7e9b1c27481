# The plug-in's folders are layers, each a static library:
#   command -> dimensioning, settings;  dimensioning -> host;  settings -> platform -> host
# and simhost/ apart, never included by the plug-in. A layer's include root holds that
# one folder (a link in the build tree), so a layer's code sees exactly its own folder
# and those of the layers it links: an include that runs the wrong way does not build.
#
# om_layer_includes(<target> <folder>): <target>'s public include root exposes <folder>.
function(om_layer_includes target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/${folder})
    if(NOT IS_DIRECTORY ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        if(CMAKE_HOST_WIN32)
            # A junction needs no privilege, where a symbolic link may.
            file(TO_NATIVE_PATH ${root}/${folder} link)
            file(TO_NATIVE_PATH ${CMAKE_SOURCE_DIR}/${folder} source)
            execute_process(COMMAND cmd /c mklink /J ${link} ${source} OUTPUT_QUIET RESULT_VARIABLE failed)
        else()
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC RESULT failed)
        endif()
        if(failed)
            message(FATAL_ERROR "cannot link ${root}/${folder} to the source folder ${folder}")
        endif()
    endif()
    get_target_property(type ${target} TYPE)
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} ${root})
    if(OM_RELEASE AND CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
        # The debug information names a header by its source folder (cmake/Release.cmake).
        target_compile_options(${target} ${scope} -ffile-prefix-map=${root}/=)
    endif()
endfunction()

# Sources that only a program or a DLL takes in, not a static library on the way: the
# plug-in's resources, which a static library cannot carry.
function(om_final_link_sources target)
    set(final "$<IN_LIST:$<TARGET_PROPERTY:TYPE>,EXECUTABLE;MODULE_LIBRARY;SHARED_LIBRARY>")
    foreach(source ${ARGN})
        target_sources(${target} INTERFACE "$<${final}:${source}>")
    endforeach()
endfunction()
