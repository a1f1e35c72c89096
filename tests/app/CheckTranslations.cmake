# SPDX-License-Identifier: GPL-3.0-or-later
# Every text the sources mark for translation has a finished German translation: lupdate collects the
# texts into a copy of the .ts, and any text it finds untranslated (a new one, say) fails the check.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${TS_FILE} NAME)
file(COPY ${TS_FILE} DESTINATION ${WORK_DIR})
execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCE_DIR}/src -ts ${WORK_DIR}/${name}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 100)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${WORK_DIR}/${name} collected)
file(REMOVE_RECURSE ${WORK_DIR})
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" unfinished "${collected}")
if(unfinished)
  list(TRANSFORM unfinished REPLACE "<source>([^<]*)</source>.*" "\\1")
  list(JOIN unfinished "\n  " texts)
  message(FATAL_ERROR "texts without a German translation (run `cmake --build build --target update_translations` "
    "and translate them in assets/translations/${name}):\n  ${texts}")
endif()
