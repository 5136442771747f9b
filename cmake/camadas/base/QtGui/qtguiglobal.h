// Stands in for Qt's own header in front of the base layer's units only:
// every QtGui header includes this one first, so a unit of that layer that
// reaches for QtGui stops here, however it names the header.
#error "a unit of the base layer includes a QtGui header: move it up a layer, or move the widget out"
