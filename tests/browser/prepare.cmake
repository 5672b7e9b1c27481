# The browser tests' folder in the build tree: the tests and playwright-core from the
# committed lock file (npm ci; it downloads no browser). Installed again only when the
# lock file changed. Run as: cmake -DSOURCE=<tests/browser> -DTARGET=<folder> -P prepare.cmake
file(MAKE_DIRECTORY ${TARGET})
file(GLOB tests ${SOURCE}/*.mjs)
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json ${tests} DESTINATION ${TARGET})
set(stamp ${TARGET}/node_modules/.installed-lock)
set(installed "")
if(EXISTS ${stamp})
    file(READ ${stamp} installed)
endif()
file(READ ${SOURCE}/package-lock.json wanted)
if(NOT installed STREQUAL wanted)
    execute_process(
        COMMAND npm ci --ignore-scripts --no-audit --no-fund
        WORKING_DIRECTORY ${TARGET}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "npm ci in ${TARGET} failed")
    endif()
    file(WRITE ${stamp} "${wanted}")
endif()
