# Installation and the Debian package (scripts/paquete): the program and what it reads from its own
# folder (styles, lookup definitions, the SQLite extension, its icon) under /usr/lib/bienesdeuso,
# a link in /usr/bin, the desktop entry, the icon in the hicolor theme, the AppStream metadata, the
# manual page, the copyright and changelog every Debian package carries, the README, and the
# initial load's template under /usr/share/bienesdeuso.
set(BDU_CARPETA_PROGRAMA lib/bienesdeuso)

install(TARGETS bienesdeuso RUNTIME DESTINATION ${BDU_CARPETA_PROGRAMA})
install(TARGETS bdusuite LIBRARY DESTINATION ${BDU_CARPETA_PROGRAMA})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Styles DESTINATION ${BDU_CARPETA_PROGRAMA})
install(FILES ${CMAKE_SOURCE_DIR}/schema/demo/consultas.kvd DESTINATION ${BDU_CARPETA_PROGRAMA})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/iconos/bienesdeuso-256.png DESTINATION ${BDU_CARPETA_PROGRAMA}
        RENAME bienesdeuso.png)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${BDU_CARPETA_PROGRAMA}/bienesdeuso \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/bienesdeuso\" SYMBOLIC)")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bienesdeuso.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ar.com.bienesdeuso.metainfo.xml DESTINATION share/metainfo)
# The changelog and the manual page compressed as the distribution keeps them (no name, no time).
set(bdu_documentos ${CMAKE_BINARY_DIR}/paquete)
add_custom_command(OUTPUT ${bdu_documentos}/changelog.gz ${bdu_documentos}/bienesdeuso.1.gz
                          ${bdu_documentos}/README.md.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bdu_documentos}
  COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/packaging/changelog' > '${bdu_documentos}/changelog.gz'"
  COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/packaging/bienesdeuso.1' > '${bdu_documentos}/bienesdeuso.1.gz'"
  COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/README.md' > '${bdu_documentos}/README.md.gz'"
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/packaging/bienesdeuso.1 ${CMAKE_SOURCE_DIR}/README.md
  VERBATIM)
# What the package holds: scripts/paquete builds this target alone, without the tests.
add_custom_target(paquete_contenido ALL DEPENDS ${bdu_documentos}/changelog.gz ${bdu_documentos}/bienesdeuso.1.gz
                                               ${bdu_documentos}/README.md.gz)
add_dependencies(paquete_contenido bienesdeuso bdusuite)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${bdu_documentos}/changelog.gz ${bdu_documentos}/README.md.gz
        DESTINATION share/doc/bienesdeuso)
# The initial load's template, which the load window's "Plantilla…" copies for the user.
install(FILES ${CMAKE_SOURCE_DIR}/tools/plantilla-carga-inicial.xlsx ${CMAKE_SOURCE_DIR}/tools/plantilla-carga-inicial.csv
        DESTINATION share/bienesdeuso)
install(FILES ${bdu_documentos}/bienesdeuso.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME bienesdeuso)
foreach(lado 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/iconos/bienesdeuso-${lado}.png
          DESTINATION share/icons/hicolor/${lado}x${lado}/apps RENAME bienesdeuso.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bienesdeuso)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Bienes de Uso <soporte@bienesdeuso.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Carga inicial del registro de bienes de uso del sistema contable")
set(CPACK_PACKAGE_DESCRIPTION [=[Editor del registro de bienes de uso con el que el departamento contable hace
la carga inicial de sus bienes en la base compartida del sistema contable
(SQL Server, PostgreSQL o una base SQLite incorporada): cuentas, datos de
compra, vida útil y amortizaciones al último cierre; mejoras, revalúos y bajas.
Genera además la tabla de trabajo del libro subdiario y carga los bienes de una
planilla (.xlsx, .ods o .csv) desde la línea de comandos.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the binaries are linked with are read from them by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads by name at run time, which dpkg-shlibdeps cannot see: Qt's database
# drivers (the embedded SQLite database, PostgreSQL, ODBC for SQL Server) and FreeTDS's ODBC driver
# that reaches SQL Server. The X11 platform plugin is part of libqt6gui6, which the binaries need.
# Qt's own translations speak the user's language in Qt's dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, tdsodbc, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3, postgresql-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
