# Makes the packages with CPack, as the package target does, and checks that it made exactly
# PACKAGES in PACKAGE_DIR; prints each one's size.
include(${CMAKE_CURRENT_LIST_DIR}/../script_steps.cmake)
# A package left from an earlier run never stands in for one this run does not make.
file(REMOVE_RECURSE ${PACKAGE_DIR})
foreach(tool IN LISTS TOOLS)
    need(program_${tool} ${tool} "scripts/deps installs it")
endforeach()
step(${CPACK} --config ${CONFIG})
expect_files(${PACKAGE_DIR} ${PACKAGES})
foreach(package IN LISTS PACKAGES)
    file(SIZE ${PACKAGE_DIR}/${package} bytes)
    message(STATUS "${package}: ${bytes} bytes")
endforeach()
