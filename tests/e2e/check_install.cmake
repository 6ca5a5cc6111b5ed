# Installs the build into a fresh prefix and checks what lands where: the executable, the desktop
# entry and the two icon sizes.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty dir> -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(executable "${PREFIX}/bin/Quorvane")
if(NOT EXISTS "${executable}" OR IS_DIRECTORY "${executable}")
  message(FATAL_ERROR "no executable at ${executable}")
endif()
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${executable}" RESOLVED_DEPENDENCIES_VAR ignored
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(unresolved)
  message(FATAL_ERROR "the installed executable misses libraries: ${unresolved}")
endif()

set(entry "${PREFIX}/share/applications/quorvane.desktop")
file(STRINGS "${entry}" lines ENCODING UTF-8)
foreach(expected "[Desktop Entry]" "Type=Application" "Name=Quorvane" "Exec=Quorvane"
                 "Icon=quorvane" "Categories=Utility;")
  list(FIND lines "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${entry} has no line \"${expected}\"")
  endif()
endforeach()
list(FILTER lines INCLUDE REGEX "^Comment=")
# A Japanese comment: "電気代" (electricity charge) in UTF-8.
if(NOT lines MATCHES "電気代")
  message(FATAL_ERROR "${entry} has no Japanese comment: ${lines}")
endif()

foreach(size 16 32)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/quorvane.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no icon at ${icon}")
  endif()
  # The PNG signature, then the IHDR chunk whose first fields are the width and the height.
  file(READ "${icon}" head LIMIT 24 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${side}" 2 -1 side)
  string(LENGTH "${side}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  set(expected "89504e470d0a1a0a0000000d49484452${zeros}${side}${zeros}${side}")
  string(TOLOWER "${expected}" expected)
  if(NOT head STREQUAL expected)
    message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG: ${head}")
  endif()
endforeach()
