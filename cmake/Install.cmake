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

# Manual pages and the changelog go in gzip'd, as Debian wants them; -n leaves out the name
# and the time, so the same sources give the same bytes.
set(torvic_gzipped_dir ${CMAKE_BINARY_DIR}/gzipped)
set(torvic_gzipped)
foreach(source data/man/torvic.1 data/man/torvic-cli.1 data/doc/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${torvic_gzipped_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${torvic_gzipped_dir}/${name}
    COMMAND gzip -9nf ${torvic_gzipped_dir}/${name}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND torvic_gzipped ${torvic_gzipped_dir}/${name}.gz)
endforeach()
add_custom_target(gzipped_docs ALL DEPENDS ${torvic_gzipped})
install(FILES ${torvic_gzipped_dir}/torvic.1.gz ${torvic_gzipped_dir}/torvic-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/doc/copyright ${torvic_gzipped_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/torvic)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvic)
set(CPACK_PACKAGE_VENDOR "Halde soft")
set(CPACK_PACKAGE_CONTACT "TorviC developers <torvic@halde-soft.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for C sources in Shift-JIS (CP932) with a Japanese interface")
# Within 80 columns a line, as dpkg shows it.
set(CPACK_PACKAGE_DESCRIPTION "TorviC edits C, C++ and assembler sources in Shift-JIS byte for byte:
syntax colours, the function list, the call tree, the definition jump, find
and replace across the open files, printing, and a compile loop that jumps to
the lines named in the error log. torvic-cli runs the same analysis from
scripts.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The libraries the programs link are found by dpkg-shlibdeps (from dpkg-dev). What it cannot
# see is named here: the X11/Wayland platform plugins Qt loads to show a window, the Japanese
# fixed-pitch face the editor draws with, and Qt's Japanese translations. The desktop
# database, the icon cache and the manual page index are refreshed by the file triggers of
# desktop-file-utils, the icon theme and man-db, which watch the folders installed into.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme, xdg-utils")
include(CPack)
