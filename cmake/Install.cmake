# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.

install(TARGETS torvic-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET torvic)
  install(TARGETS torvic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${TORVIC_SHARED_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/torvic)
install(FILES data/torvic.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/torvic.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES data/icons/png/torvic-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME torvic.png)
endforeach()
install(FILES data/man/torvic.1 data/man/torvic-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvic)
set(CPACK_PACKAGE_VENDOR "Halde soft")
set(CPACK_PACKAGE_CONTACT "TorviC developers <torvic@halde-soft.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for C sources in Shift-JIS (CP932) with a Japanese interface")
set(CPACK_PACKAGE_DESCRIPTION "TorviC edits C, C++ and assembler sources in Shift-JIS byte for byte: syntax colours,
the function list, the call tree, the definition jump, find and replace across the open files,
printing, and a compile loop that jumps to the lines named in the error log.
torvic-cli runs the same analysis from scripts.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The Qt 6 run-time libraries the editor links, the X11/Wayland platform plugins it needs to
# show a window, and the Japanese fixed-pitch face it draws with. The desktop database, the
# icon cache and the manual page index are refreshed by the file triggers of
# desktop-file-utils, the icon theme and man-db, which watch the folders installed into.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6network6 (>= 6.4), qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme, xdg-utils")
include(CPack)
