#pragma once
// The box of the save-changes question: "Save", "Don't Save" and "Cancel",
// in front of the window that shows the document. It runs through the modal
// runner, so tests answer it by pressing one of its buttons. Main thread.
#include "framework/appkit/SaveChangesQuestion.h"

#include <QString>

class QWidget;
class TDocument;

// Shows the question (its text names the document); closing the box any
// other way than by a button answers Cancel.
ESaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& question);
// The same in front of the document's window (WindowOfDocument).
ESaveChangesAnswer AskSaveChangesOf(const TDocument& document, const QString& question);
