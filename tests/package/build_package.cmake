# Makes the Debian package as the README says, in a build folder of its own, and unpacks it for
# the validators:
#   cmake -DSOURCE_DIR=<source> -DBUILD_DIR=<dir> -DCONTENTS=<dir> [-DLAUNCHER=<program>]
#         -P build_package.cmake
# The build is the `package` preset's Release build, which holds only what the package needs.
# LAUNCHER, when given, is the compiler launcher of the build that runs this test (a developer's
# compiler cache), passed on so that the Release build can use it too.
foreach(required SOURCE_DIR BUILD_DIR CONTENTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "build_package.cmake needs -D${required}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command}: ${status}")
  endif()
endfunction()

set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
file(GLOB stale "${BUILD_DIR}/*.deb")
if(stale)
  file(REMOVE ${stale})
endif()
run(${CMAKE_COMMAND} --preset package -B "${BUILD_DIR}" ${launcher})
run(${CMAKE_COMMAND} --build "${BUILD_DIR}")
run(cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${BUILD_DIR}")

# One package, named as Debian names it: package_version_architecture.deb, the version being the
# one the resources' version header gives.
file(STRINGS "${SOURCE_DIR}/res/version.h" defines REGEX "^#define QUORVANE_VERSION_[A-Z]+ [0-9]+$")
list(TRANSFORM defines REPLACE "^.* " "")
list(JOIN defines "." version)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(GLOB packages RELATIVE "${BUILD_DIR}" "${BUILD_DIR}/*.deb")
if(NOT packages STREQUAL "quorvane_${version}_${architecture}.deb")
  message(FATAL_ERROR "expected quorvane_${version}_${architecture}.deb, cpack made: ${packages}")
endif()

file(REMOVE_RECURSE "${CONTENTS}")
run(dpkg-deb -x "${BUILD_DIR}/${packages}" "${CONTENTS}")
