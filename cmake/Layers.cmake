# The plug-in's folders are layers, each a static library:
#   command -> dimensioning, settings;  dimensioning -> host;  settings -> platform -> host
# and apart from them, never included by the plug-in: standin/ (standin -> platform -> host,
# what stands in for Windows elsewhere: never in the DLL) and simhost/, the stand-in host.
# A layer's include root holds that one folder (a link in the build tree), so a layer's
# code sees exactly its own folder and those of the layers it links: an include that runs
# the wrong way does not build. om_check_layers() keeps the plug-in's layers from linking
# a library of a folder apart, which would bring that folder's root to them.
#
# om_layer_includes(<target> <folder>): <target>'s public include root exposes <folder>.
function(om_layer_includes target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/${folder})
    if(NOT IS_DIRECTORY ${root}/${folder})
        # A room of a folder (simhost/core) keeps its whole path below the root.
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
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

set(OM_PLUGIN_FOLDERS host platform settings dimensioning command)
set(OM_APART_FOLDERS standin simhost)

# The targets made in a folder and in the folders below it.
function(om_folder_targets folder out)
    set(targets)
    set(dirs ${CMAKE_SOURCE_DIR}/${folder})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(made DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND targets ${made})
        list(APPEND dirs ${below})
    endwhile()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets that <target> links, directly or through others (names inside generator
# expressions count).
function(om_linked_targets target out)
    set(reached)
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(type ${current} TYPE)
        set(items)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${current} LINK_LIBRARIES)
            if(own)
                list(APPEND items ${own})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND items ${interface})
        endif()
        string(REGEX MATCHALL "[A-Za-z0-9_.+:-]+" words "${items}")
        foreach(word ${words})
            if(TARGET ${word} AND NOT word IN_LIST reached)
                list(APPEND reached ${word})
                list(APPEND pending ${word})
            endif()
        endforeach()
    endwhile()
    set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Once every target is made: a target of the plug-in's folders that links one of a folder
# apart stops the configure step.
function(om_check_layers)
    foreach(folder ${OM_APART_FOLDERS})
        om_folder_targets(${folder} targets)
        foreach(target ${targets})
            set_property(GLOBAL PROPERTY OM_FOLDER_OF_${target} ${folder})
        endforeach()
    endforeach()
    foreach(folder ${OM_PLUGIN_FOLDERS})
        om_folder_targets(${folder} targets)
        foreach(target ${targets})
            om_linked_targets(${target} linked)
            foreach(other ${linked})
                get_property(apart GLOBAL PROPERTY OM_FOLDER_OF_${other})
                if(apart)
                    message(FATAL_ERROR "${target} (${folder}/) links ${other} (${apart}/): the plug-in's "
                                        "layers never include ${apart}/")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
