# Runs a validator and fails when it fails or says anything on the stream that carries its
# findings (STREAM: output or error); what it says is shown.
#   cmake -DCOMMAND=<program;arguments...> -DSTREAM=output|error -P expect_silence.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT "${${STREAM}}" STREQUAL "")
  string(JOIN " " command ${COMMAND})
  message(FATAL_ERROR "${command}: status ${status}\n${${STREAM}}")
endif()
