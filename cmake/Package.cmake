# The package a user downloads (release builds of the plug-in): CPack's ZIP
#   OrdinateMarker-<version>-win64.zip or -win32.zip
# with the DLL, its debug file, the user guide in Korean and English as HTML pages with
# their pictures beside them, the licence, the changelog and the third-party notices.
# Its file times come from the commit (SOURCE_DATE_EPOCH), so that two builds of one
# commit give the same bytes.
if(NOT (OM_RELEASE AND WIN32 AND TARGET OrdinateMarker))
    return()
endif()

# The guides as pages a person opens with a double click (scripts/render-guide.py).
set(OM_DEBIAN_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's own python3, with python3-markdown")
set(om_guides)
foreach(guide user-guide user-guide.ko)
    set(page ${CMAKE_BINARY_DIR}/guide/${guide}.html)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${OM_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/render-guide.py
                ${CMAKE_SOURCE_DIR}/docs/${guide}.md ${page}
        DEPENDS ${CMAKE_SOURCE_DIR}/docs/${guide}.md ${CMAKE_SOURCE_DIR}/scripts/render-guide.py
        COMMENT "The user guide as a page: ${guide}.html"
        VERBATIM)
    list(APPEND om_guides ${page})
endforeach()
add_custom_target(om_user_guides ALL DEPENDS ${om_guides})

# What the guides show; every picture they name must be in the package.
set(om_guide_images ${CMAKE_SOURCE_DIR}/docs/images/plate.svg ${CMAKE_SOURCE_DIR}/docs/images/settings-dialog.png)
foreach(guide user-guide.md user-guide.ko.md)
    file(STRINGS ${CMAKE_SOURCE_DIR}/docs/${guide} lines REGEX "\\(images/[^)]+\\)")
    foreach(line ${lines})
        string(REGEX MATCHALL "images/[^)]+" names "${line}")
        foreach(name ${names})
            list(APPEND om_guide_images ${CMAKE_SOURCE_DIR}/docs/${name})
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES om_guide_images)

install(FILES $<TARGET_FILE:OrdinateMarker> $<TARGET_FILE:OrdinateMarker>.debug DESTINATION .)
install(FILES ${om_guides} DESTINATION .)
install(FILES ${om_guide_images} DESTINATION images)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)

include(SourceDate)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(om_package_system win64)
else()
    set(om_package_system win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME OrdinateMarker)
set(CPACK_PACKAGE_VENDOR "The OrdinateMarker developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME OrdinateMarker-${PROJECT_VERSION}-${om_package_system})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackTime.cmake)
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
