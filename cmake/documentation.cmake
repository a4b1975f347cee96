# The manual page (made from the program's --help text), the
# machine-readable copyright file and the changelog, installed with the
# program and so in the Debian package; the page and the changelog
# compressed as Debian's policy asks (gzip -9n: no name, no time stamp).
include(GNUInstallDirs)
find_program(QRV_GZIP gzip REQUIRED)
set(QRV_DOC_DIR ${CMAKE_BINARY_DIR}/doc)

configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${QRV_DOC_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${QRV_DOC_DIR}/changelog.gz
  COMMAND ${QRV_GZIP} -9nkf ${QRV_DOC_DIR}/changelog
  DEPENDS ${QRV_DOC_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_command(OUTPUT ${QRV_DOC_DIR}/qrv.1.gz
  COMMAND ${CMAKE_COMMAND} -DQRV=$<TARGET_FILE:qrv> -DOUTPUT=${QRV_DOC_DIR}/qrv.1
          -DDATE=${QRV_RELEASE_DATE} -P ${CMAKE_SOURCE_DIR}/cmake/manual_page.cmake
  COMMAND ${QRV_GZIP} -9nkf ${QRV_DOC_DIR}/qrv.1
  DEPENDS qrv ${CMAKE_SOURCE_DIR}/cmake/manual_page.cmake
  COMMENT "Writing the manual page from qrv --help")
add_custom_target(qrv-documentation ALL DEPENDS ${QRV_DOC_DIR}/changelog.gz ${QRV_DOC_DIR}/qrv.1.gz)

install(FILES ${QRV_DOC_DIR}/qrv.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${QRV_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qrv)
