#pragma once

#include "gui/appkit/TLineEdit.h"

// The edit of a file title: a file name without folder. It refuses the
// folder separator while typing; CheckWarnValidFileTitle tells whether the
// whole text is a usable title.
class TFileTitleControl : public TLineEdit
{
  Q_OBJECT
public:
  explicit TFileTitleControl(QWidget* parent = nullptr);

  QString GetFileTitle() const { return text().trimmed(); }
  void SetFileTitle(const QString& title) { setText(title); }
  bool CheckWarnValidFileTitle(bool warn) const;
};

// A usable file title: not empty, not "." or "..", without "/" or NUL and
// at most 255 bytes in UTF-8. With warn, a refused title is explained in a
// stop message.
bool CheckWarnValidFileTitle(const QString& title, bool warn);
