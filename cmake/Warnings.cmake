# The warnings every target of ours turns on. Whether they stop the build is the
# build's choice: the presets set CMAKE_COMPILE_WARNING_AS_ERROR.
function(om_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    endif()
endfunction()
