# The page as a user downloads it (preset web-release): CPack's ZIP
#   OrdinateMarker-<version>-web.zip
# with the page (one self-contained file, the plug-in inside), a short text on opening it,
# the licence, the changelog and the notices of what emscripten linked in. Its file times come from the commit, as the DLL ZIPs'
# do, so that two builds of one commit give the same bytes.
if(NOT (OM_RELEASE AND EMSCRIPTEN AND TARGET om_web_page))
    return()
endif()

# What web/ builds (om_web_page).
set(OM_WEB_PAGE ${CMAKE_BINARY_DIR}/web/index.html CACHE INTERNAL "The page that the web ZIP holds")
install(FILES ${OM_WEB_PAGE} DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/docs/web-zip-README.txt DESTINATION . RENAME README.txt)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/docs/web-zip-THIRD-PARTY-NOTICES.txt DESTINATION . RENAME THIRD-PARTY-NOTICES.txt)

include(SourceDate)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME OrdinateMarker)
set(CPACK_PACKAGE_VENDOR "The OrdinateMarker developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME OrdinateMarker-${PROJECT_VERSION}-web)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackTime.cmake)
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
