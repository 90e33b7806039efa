# Runs GENERATOR and fails unless it writes COMMITTED's bytes exactly.
execute_process(COMMAND ${GENERATOR} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${status})")
endif()
file(READ ${COMMITTED} committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} writes: run it again into the file, "
                      "or find what changed its source")
endif()
