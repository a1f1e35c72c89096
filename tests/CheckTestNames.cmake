# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a listed test name carries bytes of a parameter object: such names differ between builds.
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE result
  TIMEOUT 100)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed: ${result}")
endif()
string(REGEX MATCHALL "[^\n]*-byte object[^\n]*" unstable "${listing}")
if(unstable)
  list(JOIN unstable "\n" lines)
  message(FATAL_ERROR "test names that change from build to build:\n${lines}")
endif()
