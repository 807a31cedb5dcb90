#pragma once
// The window a question about a document belongs to, so that the document
// takes none: the questions of closing and saving it sit in front of the
// window that shows it. Main thread.

class QWidget;
class TDocument;

// The window of the document's current view when it is shown; for a
// document without a shown view (a part about to be saved on its own) the
// active window, else the program's main window; null without any.
QWidget* WindowOfDocument(const TDocument& document);
