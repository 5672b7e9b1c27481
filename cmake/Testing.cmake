# GoogleTest for both builds, and om_add_gtest.
#
# om_add_gtest(<name> SOURCES ... [LIBS ...] [WINDOWS_GUI] [RESOURCES ...] [PROPERTIES <test properties>])
#   A GoogleTest program whose tests CTest runs one by one. RESOURCES (.rc files) are
#   compiled in on Windows. WINDOWS_GUI: the program opens windows; in the windows
#   builds it runs under its own Xvfb and Wine session, serially, with label "gui".
include(GoogleTest)

if(CMAKE_CROSSCOMPILING AND WIN32)
    # Cross-built from Debian's sources (libgtest-dev / googletest); no download.
    set(OM_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
    if(NOT EXISTS ${OM_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest sources not found in ${OM_GOOGLETEST_SOURCE_DIR} "
                            "(Debian: apt-get install googletest)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    # Google Test uses Win32 threads on Windows; no pthread link wanted.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    # Not our code: its warnings do not stop our build.
    set(om_warning_as_error ${CMAKE_COMPILE_WARNING_AS_ERROR})
    set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
    add_subdirectory(${OM_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL)
    set(CMAKE_COMPILE_WARNING_AS_ERROR ${om_warning_as_error})
    foreach(lib gtest gtest_main gmock gmock_main)
        if(NOT TARGET GTest::${lib})
            add_library(GTest::${lib} ALIAS ${lib})
        endif()
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()

# Tests of the plug-in's own registry key take this lock: under Wine every test
# program shares one registry, and that key is the same for all of them.
set(OM_PLUGIN_KEY_LOCK RESOURCE_LOCK om_plugin_registry_key)

function(om_add_gtest name)
    cmake_parse_arguments(ARG "WINDOWS_GUI" "" "SOURCES;LIBS;RESOURCES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(WIN32)
        target_sources(${name} PRIVATE ${ARG_RESOURCES})
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    om_warnings(${name})

    set(properties)
    if(ARG_WINDOWS_GUI AND COMMAND om_wine_gui_program)
        om_wine_gui_program(${name})
        set(properties PROPERTIES RUN_SERIAL TRUE LABELS gui)
    endif()
    if(ARG_PROPERTIES)
        if(NOT properties)
            set(properties PROPERTIES)
        endif()
        list(APPEND properties ${ARG_PROPERTIES})
    endif()
    # PRE_TEST: listing the tests also goes through Wine, and may have to wait for the
    # prefix; the default 5 s at build time is too short for that.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 ${properties})
endfunction()
