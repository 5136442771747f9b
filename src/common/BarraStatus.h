#pragma once
// The status bar of a window that is not the main window (the previews, the
// users' window): one line of text high at any scale, showing the hint of
// the control under the pointer as the main window's bar does, beside the
// permanent texts the window sets. Without it the frame's bottom edge that
// a window manager draws under a resizable window looked like a bar
// squashed to a few pixels.

class QStatusBar;
class QWidget;

// Put at the bottom of the window's box layout, or, for a window laid out
// by coordinates, below its controls with the window grown to hold it.
QStatusBar *InstalaBarraStatus(QWidget *janela);
