#pragma once

class QAbstractButton;

// A button keeps its hover look when the widgets around it change without
// the mouse moving (a page's content replaced under the cursor): clears
// that look when the cursor is not over the button.
void FixButtonNotUnderMouse(QAbstractButton* button);
