# The commit's time for the files in a ZIP (OM_SOURCE_DATE_EPOCH): from the environment
# when given, else from git, else the project's first release day. cpack reads it from
# CPackTime.cmake when it packs, and the archive writer takes the time from there.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(om_source_date $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE om_source_date OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE om_git_failed ERROR_QUIET)
    if(om_git_failed OR NOT om_source_date MATCHES "^[0-9]+$")
        set(om_source_date 1797984000)  # 2026-12-23
    endif()
endif()
set(OM_SOURCE_DATE_EPOCH ${om_source_date} CACHE INTERNAL "The time stamp of the files in the ZIP")
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackTime.cmake.in ${CMAKE_BINARY_DIR}/CPackTime.cmake @ONLY)
