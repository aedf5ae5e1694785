include(${CMAKE_CURRENT_LIST_DIR}/../script_steps.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
# The Visual Basic declaration files, plain and VBA7, go with the libraries.
foreach(file IN LISTS DECLARATIONS)
    if(NOT EXISTS ${WORK_DIR}/prefix/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
if(TOOLCHAIN)  # a cross build: the outside project is built and run the same way
    # (the toolchain confines package searches to the target's root)
    set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dvblibs_DIR=${WORK_DIR}/prefix/lib/cmake/vblibs)
endif()
step(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_CXX_COMPILER=${CXX}
     ${toolchain} -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
step(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
step(${EMULATOR} ${WORK_DIR}/build/consumer${SUFFIX})
file(REMOVE_RECURSE ${WORK_DIR})
