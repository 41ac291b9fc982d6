# Runs one ddrprobe command on fixtures and compares its output with an
# expected file, leaving out the timings. On a mismatch the output is written
# beside the build as <name>.actual.
#   cmake -DPROBE=... -DFIXTURES=... -DEXPECTED=... -DEXIT_CODE=... -DARGS="a|b|c" -P probegolden.cmake
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PROBE} ${args}
  WORKING_DIRECTORY ${FIXTURES}
  OUTPUT_VARIABLE actual
  RESULT_VARIABLE exit_code)
string(REGEX REPLACE "\"milliseconds\": {[^}]*},?\n *" "" actual "${actual}")
file(READ ${EXPECTED} expected)
if(NOT exit_code STREQUAL EXIT_CODE)
  message(FATAL_ERROR "ddrprobe exited with ${exit_code}, expected ${EXIT_CODE}")
endif()
if(NOT actual STREQUAL expected)
  get_filename_component(name ${EXPECTED} NAME)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; see ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
endif()
