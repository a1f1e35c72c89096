# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the project with the tests, tools and benchmarks off and GoogleTest made unfindable, as a
# packager without it would: the configure step must pass and must not ask for GoogleTest.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G Ninja
    -DPELLORA_TESTS=OFF -DPELLORA_TOOLS=OFF -DPELLORA_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without tests, tools, benchmarks and GoogleTest failed:\n${output}")
endif()
