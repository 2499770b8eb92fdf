# `cmake --install` lays the programs out as a desktop expects them:
#   bin/Orvane1000, bin/Orvane1000P
#   lib/orvane1000/orvane_video_module.so      (found from bin/ as ../lib/orvane1000)
#   lib/orvane1000/orvane_formats_module.so
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/NxN/apps/<id>.png      (drawn by skingen --icons)
# and CPack makes a Debian package of the same tree.
if(NOT ORVANE_WITH_QT)
  return()
endif()

set(ORVANE_DESKTOP_ID io.github.orvane.Orvane1000)
set(_desktop ${CMAKE_SOURCE_DIR}/desktop)

install(TARGETS Orvane1000 Orvane1000P RUNTIME DESTINATION bin)
install(TARGETS orvane_video_module orvane_formats_module LIBRARY DESTINATION ${ORVANE_VIDEO_MODULE_INSTALL_FOLDER})
install(FILES ${_desktop}/${ORVANE_DESKTOP_ID}.desktop ${_desktop}/${ORVANE_DESKTOP_ID}P.desktop
  DESTINATION share/applications)
install(FILES ${_desktop}/${ORVANE_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${_desktop}/icons/hicolor DESTINATION share/icons)

set(CPACK_PACKAGE_NAME orvane1000)
set(CPACK_PACKAGE_VENDOR "The Orvane1000 developers")
set(CPACK_PACKAGE_CONTACT "The Orvane1000 developers <maintainers@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Picture browser with a thumbnail cache, viewer and media player")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvane1000)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Dependencies from the libraries the programs and the video module link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugins are loaded, not linked, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good, gstreamer1.0-libav")
include(CPack)
