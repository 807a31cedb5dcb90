#pragma once

class QWidget;

// Moves and, where it must, shrinks a top-level window so that its frame
// lies within the available area of its screen. A layout saved on a larger
// screen, or a window manager (or its absence) that offsets the frame on
// restore, would otherwise leave a part of the window, often its bottom bars,
// out of reach.
void KeepWithinScreen(QWidget& window);
