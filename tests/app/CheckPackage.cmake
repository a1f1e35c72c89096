# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree and checks what a user would get from it: the files in
# their places under /usr (and nothing of the tests and tools), control fields apt can resolve, and a
# desktop entry and metainfo that the desktop's own validators accept.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
    TIMEOUT 240)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB debs ${WORK_DIR}/pellora_*_amd64.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one pellora_<version>_amd64.deb in ${WORK_DIR}, found: ${debs}")
endif()

run(dpkg-deb -c ${debs})
set(listing "${output}")
foreach(file
    usr/bin/pellora
    usr/bin/pellora-render
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/mime/packages/${APP_ID}.xml
    usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/icons/hicolor/512x512/apps/${APP_ID}.png
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/man/man1/pellora.1.gz
    usr/share/man/man1/pellora-render.1.gz
    usr/share/doc/pellora/copyright
    usr/share/doc/pellora/changelog.gz)
  string(FIND "${listing}" " ./${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks /${file}:\n${listing}")
  endif()
endforeach()
foreach(unwanted "/usr/local/" "Test" "bench" "artwork" "screenshots" "/include/" "\\.a\n")
  if(listing MATCHES "${unwanted}")
    message(FATAL_ERROR "the package holds something it should not (${unwanted}):\n${listing}")
  endif()
endforeach()

run(dpkg-deb -f ${debs} Package Section Architecture Depends)
set(control "${output}")
foreach(field "Package: pellora" "Section: video" "Architecture: amd64")
  string(FIND "${control}" "${field}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the control file lacks \"${field}\":\n${control}")
  endif()
endforeach()
# Linked libraries come from dpkg-shlibdeps, the rest from the list of run-time packages.
foreach(dependency libqt6widgets6 libavcodec libc6 libegl-mesa0 qt6-qpa-plugins gstreamer1.0-plugins-good
    fonts-dejavu-core)
  if(NOT control MATCHES "Depends: [^\n]*${dependency}")
    message(FATAL_ERROR "Depends lacks ${dependency}:\n${control}")
  endif()
endforeach()

run(dpkg-deb -x ${debs} ${WORK_DIR}/root)
if(DESKTOP_FILE_VALIDATE)
  run(${DESKTOP_FILE_VALIDATE} ${WORK_DIR}/root/usr/share/applications/${APP_ID}.desktop)
endif()
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net ${WORK_DIR}/root/usr/share/metainfo/${APP_ID}.metainfo.xml)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
