# Installation and the Debian package (scripts/paquete): the program and what it reads from its own
# folder (styles, lookup definitions, the SQLite extension, its icon) under /usr/lib/bienesdeuso,
# a link in /usr/bin, the desktop entry, the icon in the hicolor theme and the AppStream metadata.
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
foreach(lado 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/iconos/bienesdeuso-${lado}.png
          DESTINATION share/icons/hicolor/${lado}x${lado}/apps RENAME bienesdeuso.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bienesdeuso)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Bienes de Uso <soporte@bienesdeuso.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Carga inicial del registro de bienes de uso del sistema contable")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6sql6 (>= 6.4), libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, libsqlite3-0, tdsodbc")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3, postgresql-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
