# The Debian package, built by CPack's DEB generator (scripts/package):
# daixi-shell_<version>_amd64.deb installing under /usr.

# A build whose settings differ from the defaults carries a short hash of all
# of them in its version, so two shops' packages are told apart: 1.0.0+s and
# the first 8 hex digits of the SHA-256 of the lines NAME=value, in the order
# they are declared. The settings themselves are listed in the description.
get_property(daixi_settings GLOBAL PROPERTY DAIXI_SETTINGS)
set(daixi_settings_text "")
set(daixi_settings_lines "")
set(daixi_settings_custom FALSE)
foreach(name ${daixi_settings})
  get_property(default GLOBAL PROPERTY DAIXI_SETTING_DEFAULT_${name})
  string(APPEND daixi_settings_text "${name}=${${name}}\n")
  string(APPEND daixi_settings_lines "\n  ${name}=${${name}}")
  if(NOT "${${name}}" STREQUAL "${default}")
    set(daixi_settings_custom TRUE)
  endif()
endforeach()
set(DAIXI_PACKAGE_VERSION ${PROJECT_VERSION})
if(daixi_settings_custom)
  string(SHA256 daixi_settings_hash "${daixi_settings_text}")
  string(SUBSTRING ${daixi_settings_hash} 0 8 daixi_settings_hash)
  string(APPEND DAIXI_PACKAGE_VERSION "+s${daixi_settings_hash}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daixi-shell)
set(CPACK_PACKAGE_VERSION ${DAIXI_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "daixi-shell maintainers <${DAIXI_MAKER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries the binary links (whose shlibs already bring the
# engine's helper processes): Qt WebEngine's resources and locales (WebKitGTK
# has no such package), and a Song-style CJK font for the program's texts.
if(DAIXI_ENGINE STREQUAL "webkitgtk")
  set(daixi_engine_name "WebKitGTK")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming | fonts-wqy-zenhei")
else()
  set(daixi_engine_name "Qt WebEngine")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webengine6-data, fonts-arphic-uming | fonts-wqy-zenhei")
endif()
# Qt's own dialogs in Chinese; Chinese input through fcitx5 (Qt's ibus front
# end ships with libqt6gui6, so ibus itself is the other choice). WebKitGTK's
# page is a GTK window: it takes input through GTK's front end as well.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fcitx5-frontend-qt6 | ibus")
if(DAIXI_ENGINE STREQUAL "webkitgtk")
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", fcitx5-frontend-gtk3 | ibus-gtk3")
endif()

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop shell of the clothing-sales management system")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The program shop staff keep open all day to run the clothing-sales
management web application: one maximised window hosting the application
in ${daixi_engine_name}, with the maker's contact line and a clock in its status
bar, drawn in its own skin, asking before it closes.
.
Built with these settings, compiled in:${daixi_settings_lines}
.
Where they differ from the defaults, the version carries a short hash of
them.")

# Documentation: the README, the copyright file, a changelog naming this
# version and a manual page, as Debian policy asks of every package.
set(daixi_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/daixi-shell)
string(TIMESTAMP daixi_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/daixi-shell.1 ${CMAKE_BINARY_DIR}/debian/daixi-shell.1 COPYONLY)
set(daixi_gzipped)
foreach(file changelog daixi-shell.1)
  set(gz ${CMAKE_BINARY_DIR}/debian/${file}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/${file}
    DEPENDS ${CMAKE_BINARY_DIR}/debian/${file} VERBATIM)
  list(APPEND daixi_gzipped ${gz})
endforeach()
add_custom_target(daixi_package_docs ALL DEPENDS ${daixi_gzipped})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
              ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${daixi_doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/debian/daixi-shell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
