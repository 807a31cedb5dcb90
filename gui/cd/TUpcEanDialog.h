#pragma once

// The disc's UPC/EAN code: one field that takes 13 digits (or fewer) in the
// form "9-000000-000000".

#include "gui/appkit/TDialog.h"

#include <QByteArray>

class QLineEdit;

class TUpcEanDialog : public TDialog
{
  Q_OBJECT
public:
  TUpcEanDialog(QWidget* parent, const QString& code);

  QLineEdit* CodeEdit() const { return m_code; }
  // What the field holds: its digits without hyphens, at most 13; twelve
  // digits get a leading "0" to make an EAN of them.
  QByteArray Code() const;

private:
  QLineEdit* m_code = nullptr;
};

// Runs the dialog on the code; true, with the code the user confirmed.
bool EditUpcEan(QWidget* parent, QByteArray& code);
