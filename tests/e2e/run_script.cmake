# Runs one automation script and compares what the runner printed with the expected file.
#   cmake -DRUNNER=<runner> -DSCRIPT=<script> -DEXPECTED=<file> [-DWORKDIR=<dir>] -P run_script.cmake
# The observed text is standard output, then "--- stderr" and standard error when there is any,
# then "--- status N" when the runner's exit status is not 0. The runner's directory is written
# "<dir>" (help file paths name it).
foreach(required RUNNER SCRIPT EXPECTED)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_script.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED WORKDIR)
  get_filename_component(WORKDIR "${EXPECTED}" DIRECTORY)
endif()
file(MAKE_DIRECTORY "${WORKDIR}")

execute_process(
  COMMAND "${RUNNER}" "${SCRIPT}"
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 60)

set(observed "${out}")
if(NOT err STREQUAL "")
  string(APPEND observed "--- stderr\n${err}")
endif()
if(NOT status STREQUAL "0")
  string(APPEND observed "--- status ${status}\n")
endif()
get_filename_component(runner_dir "${RUNNER}" DIRECTORY)
string(REPLACE "${runner_dir}" "<dir>" observed "${observed}")

file(READ "${EXPECTED}" expected)
if(NOT observed STREQUAL expected)
  get_filename_component(name "${SCRIPT}" NAME_WE)
  set(observed_file "${WORKDIR}/${name}.observed")
  file(WRITE "${observed_file}" "${observed}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${observed_file}")
  message(FATAL_ERROR "${name}: the runner's output differs from ${EXPECTED} (diff above).")
endif()
