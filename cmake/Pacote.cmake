# What `cmake --install` puts where, and the Debian package CPack makes of it
# (scripts/package). The layout is the one the programs look for relative to
# their own folder (src/base/Lugares): bin/ beside share/kiro/.
include(GNUInstallDirs)

set(P ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS kiro kiro-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# kiro-db carries the schema built in; the script is installed too, for the
# IT person who reads it or runs it through isql.
install(FILES db/schema.sql DESTINATION ${CMAKE_INSTALL_DATADIR}/kiro)
install(FILES ${P}/kiro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${P}/icones/kiro.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs are drawn from the SVG and kept beside it, so the build needs no
# renderer; after a change to the SVG, draw them again with librsvg2-bin:
#   for n in 16 32 48 64 128 256; do rsvg-convert -w $n -h $n kiro.svg -o kiro-$n.png; done
foreach(tamanho 16 32 48 64 128 256)
  install(FILES ${P}/icones/kiro-${tamanho}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
    RENAME kiro.png)
endforeach()

# Manual pages go gzipped (-n: no name or time stamp, so the same page
# gives the same bytes).
set(KIRO_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/kiro-db.1.gz)
add_custom_command(OUTPUT ${KIRO_MANUAL}
  COMMAND gzip -9 -n -c ${P}/kiro-db.1 > ${KIRO_MANUAL}
  DEPENDS ${P}/kiro-db.1 VERBATIM)
add_custom_target(kiro_manual ALL DEPENDS ${KIRO_MANUAL})
install(FILES ${KIRO_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Installing (and so packaging) builds nothing but what it installs: the
# package is made from kiro and kiro-db, not from the tests and benchmarks
# that `all` would build first. scripts/package builds what it needs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipe KIRO <suporte@kiro.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links are found by dpkg-shlibdeps. Beside them, what is
# loaded at run time and never linked: the embedded Firebird engine and its
# character sets (plugins/libEngine12.so, intl/libfbintl.so) and Qt's own
# Portuguese texts, which the program loads from Qt's translations folder
# (src/base/Idioma.cpp) rather than carrying a copy.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[records of a municipal cemetery office (KIRO — Sistema Necrovia)
Desktop program for the office of a municipal cemetery: death and burial
records, possession letters, the company record, text-mode printouts, the
burial fee voucher, the deaths report and the database backup, on Firebird 3
(embedded, or a server shared by several desks). kiro-db creates, prepares,
configures, backs up and restores its databases.
.
Programa para o escritório de um cemitério municipal: registro de óbitos e
sepultamentos, cartas de posse, dados da empresa, impressos em modo texto,
guia de recolhimento, relatório de falecimentos e cópia de segurança do
banco, em Firebird 3 (embutido, ou um servidor para várias mesas). O kiro-db
cria, prepara, configura, copia e restaura os bancos de dados.]=])
include(CPack)
