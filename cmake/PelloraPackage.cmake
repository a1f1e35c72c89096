# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package "pellora", made by CPack from what `cmake --install` puts in place:
#   cmake --build build --target package    (or: cd build && cpack -G DEB)
# Its Depends are the libraries the programs link, found by dpkg-shlibdeps, and the packages they load
# at run time without linking them.
# OpenGL through EGL on Mesa; the Qt platform plugins (X11, Wayland) and image-format plugins; the
# GStreamer plugins that play the preview's music; the fonts the show and the window ask for by name.
set(PELLORA_RUNTIME_PACKAGES
  libegl-mesa0
  libgl1-mesa-dri
  qt6-qpa-plugins
  qt6-image-formats-plugins
  gstreamer1.0-plugins-good
  gstreamer1.0-libav
  fonts-dejavu-core
  fonts-liberation2
  fonts-crosextra-caladea
)
list(JOIN PELLORA_RUNTIME_PACKAGES ", " runtime_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora)
set(CPACK_PACKAGE_VENDOR "The Pellora developers")
set(CPACK_PACKAGE_CONTACT "${PELLORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn photos and music into an animated slideshow video")
set(CPACK_PACKAGE_DESCRIPTION
  "Pellora collects photos in a show, with a background picture, optional
music, a title and a few look options, previews the show in real time with
its music and saves it as an MP4 video (H.264 or HEVC video, AAC audio). A
small real-time engine draws 3D photo transitions, scripted collages, titles
and end credits with OpenGL.

The package holds the desktop program pellora and pellora-render, which
exports a show from the command line without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/pellora/pellora")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
