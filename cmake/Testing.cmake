# GoogleTest for both builds, and om_add_gtest.
#
# om_add_gtest(<name> SOURCES ... [LIBS ...] [WINDOWS_GUI] [RESOURCES ...] [PROPERTIES <test properties>])
#   A GoogleTest program (main: tests/support/TestMain.cpp). Natively CTest runs its tests
#   one by one; under Wine the program is one test, run once for all its cases. RESOURCES
#   (.rc files) are compiled in on Windows. WINDOWS_GUI: the program opens windows; in the
#   windows builds it runs with a Wine session and an Xvfb of its own (label "gui").
include(GoogleTest)

if(CMAKE_CROSSCOMPILING AND (WIN32 OR EMSCRIPTEN))
    # Cross-built from Debian's sources (libgtest-dev / googletest); no download.
    set(OM_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
    if(NOT EXISTS ${OM_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest sources not found in ${OM_GOOGLETEST_SOURCE_DIR} "
                            "(Debian: apt-get install googletest)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    # Google Test uses Win32 threads on Windows; the WebAssembly build has no threads.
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
        # Built for the compiler's speed: nobody debugs GoogleTest here.
        target_compile_options(${lib} PRIVATE -O0 -g0)
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()

# The session tests (ryn-host under Wine) take this lock: they use the prefix's registry,
# and the plug-in's key is the same for all of them. The test programs need none: each has
# an HKEY_CURRENT_USER of its own (tests/support/TestMain.cpp), natively a registry of its own.
set(OM_PLUGIN_KEY_LOCK RESOURCE_LOCK om_plugin_registry_key)

# Every test program writes its temporary files below the build tree, in a folder of its own.
set(OM_TEST_TMP ${CMAKE_BINARY_DIR}/tmp)

# Test code (the test programs and their support) is built without optimisation in every
# build: what ships are the libraries under test, built as the build type says, and an
# optimised test file costs a release build three times the compile time. Outside Debug
# builds without debug information too (a test is debugged in a Debug build): it is most of
# a test program's size and of the time its link takes.
function(om_test_code target)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-O0 $<$<NOT:$<CONFIG:Debug>>:-g0>>)
endfunction()

function(om_add_gtest name)
    cmake_parse_arguments(ARG "WINDOWS_GUI" "" "SOURCES;LIBS;RESOURCES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(WIN32)
        target_sources(${name} PRIVATE ${ARG_RESOURCES})
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} om_test_main GTest::gtest)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    om_warnings(${name})
    om_test_code(${name})
    om_node_program(${name})
    set(tmp ${OM_TEST_TMP}/${name}/)
    file(MAKE_DIRECTORY ${tmp})

    if(CMAKE_CROSSCOMPILING AND WIN32)
        # Under Wine a program start costs about a second: one test runs the whole program.
        add_test(NAME ${name} COMMAND ${name})
        set(labels wine)
        if(ARG_WINDOWS_GUI AND COMMAND om_wine_gui_program)
            om_wine_gui_program(${name})
            list(APPEND labels gui)
        endif()
        set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "TEST_TMPDIR=${tmp}" ${ARG_PROPERTIES})
        return()
    endif()
    set(properties PROPERTIES ENVIRONMENT "TEST_TMPDIR=${tmp}" ${ARG_PROPERTIES})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
endfunction()
