// Dialogs grow with the main window's zoom: their font and the places and sizes of their
// controls together, so a dialog keeps its layout and matches the zoomed character screen.
#pragma once

class QWidget;

// Scales the window and every control in it by `factor` from the sizes it was built with;
// calling it again with another factor starts from those same sizes.
void ScaleWindow(QWidget& window, double factor);
