# om_dlltool_commands(<out-var> <def-file> <dir> <name>): the COMMAND lines that make the
# mingw import library <name> in <dir> from <def-file>; run them with WORKING_DIRECTORY
# <dir>. dlltool is given the library's name, not its path: it makes symbol names from
# it, which must not depend on where the build tree lies. It also leaves two empty files
# in the temporary folder on every run (binutils 2.40), so it gets a folder of its own
# beside the library, removed afterwards.
function(om_dlltool_commands out def dir name)
    if(NOT CMAKE_DLLTOOL)
        message(FATAL_ERROR "dlltool not found; set CMAKE_DLLTOOL")
    endif()
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(machine i386:x86-64)
    else()
        set(machine i386)
    endif()
    set(tmp ${dir}/${name}.tmp)
    set(${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${tmp}
        COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${tmp}
                ${CMAKE_DLLTOOL} --machine ${machine} --input-def ${def} --output-lib ${name}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${tmp}
        PARENT_SCOPE)
endfunction()
