#pragma once
// The question asked before a document with unsaved changes closes: save it,
// close it without saving, or keep it open. The box runs through the modal
// runner, so tests answer it by pressing one of its buttons. Main thread.
#include <QString>

class QWidget;

enum class ESaveChangesAnswer
{
  kSave,
  kDontSave,
  kCancel
};

// The button texts, in the box's order.
QString SaveButtonText();
QString DontSaveButtonText();
QString CancelButtonText();

// Shows the question (its text names the document); closing the box any
// other way than by a button answers Cancel.
ESaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& question);
