# Stand-ins for the headers of the layers above, searched before Qt's by a
# layer's own units, so that a unit reaching above its layer stops with the
# layer's message (tests/layers checks it does).
#
# The base layer has no Qt Gui or Widgets include folder at all; its stand-ins
# (cmake/camadas/base) are the two headers every Gui and every Widgets header
# includes first, so even a qualified <QtGui/QColor> stops.
add_library(kirocamadabase INTERFACE)
target_include_directories(kirocamadabase BEFORE INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/camadas/base)

# The report layer links Qt PrintSupport, which brings Qt Widgets' include
# folder with it (QPrinter itself needs only its global header). So every
# Widgets header but those three global ones gets a stand-in here, under its
# own name and under QtWidgets/, made from the installed Qt's list.
set(KIRO_CAMADA_RELATORIO ${CMAKE_BINARY_DIR}/camadas/relatorio)
get_target_property(kiro_inc_widgets Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
list(FILTER kiro_inc_widgets INCLUDE REGEX "/QtWidgets$")
file(GLOB kiro_cabecalhos_widgets RELATIVE ${kiro_inc_widgets} ${kiro_inc_widgets}/*)
list(REMOVE_ITEM kiro_cabecalhos_widgets qtwidgetsglobal.h qtwidgets-config.h qtwidgetsexports.h)
if(NOT EXISTS ${KIRO_CAMADA_RELATORIO}/QtWidgets/QWidget)
  foreach(h ${kiro_cabecalhos_widgets})
    set(texto "#error \"a unit of the relatorio layer includes a QtWidgets header (${h}): move it up a layer\"\n")
    if(NOT h STREQUAL "QtWidgets")  # the folder of the qualified names
      file(WRITE ${KIRO_CAMADA_RELATORIO}/${h} "${texto}")
    endif()
    file(WRITE ${KIRO_CAMADA_RELATORIO}/QtWidgets/${h} "${texto}")
  endforeach()
endif()
add_library(kirocamadarelatorio INTERFACE)
target_include_directories(kirocamadarelatorio BEFORE INTERFACE ${KIRO_CAMADA_RELATORIO})
