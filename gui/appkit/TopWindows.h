#pragma once

class QWidget;

// Brings the top-level window of the widget to the front (back from its
// minimized state) and, when asked, gives it the keyboard focus. The
// windows of the program's tools are raised so on every command that shows
// them, so that a window already open behind others is found. Nothing
// without a widget.
void RaiseTopWindow(QWidget* widget, bool activate = true);
