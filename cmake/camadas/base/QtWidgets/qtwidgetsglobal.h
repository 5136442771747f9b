// Stands in for Qt's own header in front of the base layer's units only:
// every QtWidgets header includes this one first, so a unit of that layer that
// reaches for QtWidgets stops here, however it names the header.
#error "a unit of the base layer includes a QtWidgets header: move it up a layer, or move the widget out"
