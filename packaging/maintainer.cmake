# The package's maintainer is whoever builds it, found as Debian's own tools find it: DEBFULLNAME
# and DEBEMAIL when DEBEMAIL is set (DEBEMAIL alone may read "Name <address>"; without either
# name the local user's name stands), else the cache variable QUORVANE_PACKAGE_MAINTAINER, else
# the local user at the local host name. Read at every configuration, so a changed environment
# takes effect. Sets QUORVANE_MAINTAINER to "Name <address>".
set(QUORVANE_PACKAGE_MAINTAINER "" CACHE STRING
    "The package's maintainer as \"Name <address>\", used when DEBEMAIL is not set")

execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(address "$ENV{DEBEMAIL}")
  set(name "")
  if(address MATCHES "^(.*[^ ]) *<([^>]+)>$")
    set(name "${CMAKE_MATCH_1}")
    set(address "${CMAKE_MATCH_2}")
  endif()
  if(NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(name "$ENV{DEBFULLNAME}")
  endif()
  if(name STREQUAL "")
    set(name "${user}")
  endif()
  set(QUORVANE_MAINTAINER "${name} <${address}>")
elseif(NOT QUORVANE_PACKAGE_MAINTAINER STREQUAL "")
  set(QUORVANE_MAINTAINER "${QUORVANE_PACKAGE_MAINTAINER}")
else()
  cmake_host_system_information(RESULT host QUERY FQDN)
  set(QUORVANE_MAINTAINER "${user} <${user}@${host}>")
endif()
