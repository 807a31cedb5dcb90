#pragma once

class QWidget;

// Moves and, where it must, shrinks a top-level window so that its frame
// lies within the available area of its screen. A layout saved on a larger
// screen, or a window manager (or its absence) that offsets the frame on
// restore, would otherwise leave a part of the window, often its bottom bars,
// out of reach.
void KeepWithinScreen(QWidget& window);

// Keeps the window within its screen once the window manager has put its
// frame around it: the first window of a start is sized to the available
// area before any frame is known, and the title bar would push its bottom
// off the screen. Acts once; where no frame comes (no window manager) the
// window already fits.
void KeepWithinScreenOnceFramed(QWidget& window);
