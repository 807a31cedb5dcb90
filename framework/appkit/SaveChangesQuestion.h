#pragma once
// The question asked before a document with unsaved changes closes: save it,
// close it without saving, or keep it open. The document asks it through
// the interaction service; the windows' layer shows it as a box with these
// buttons. Main thread.
#include <QString>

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
