#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The edit of a folder: a line edit and a button that browses for the
// folder. SignalTextChanged reports every change of the text.
class TFolderNameControl : public QWidget
{
  Q_OBJECT
public:
  explicit TFolderNameControl(QWidget* parent = nullptr);

  QString GetFolder() const;
  void SetFolder(const QString& folder);
  QLineEdit* LineEdit() const { return m_edit; }

  // Whether the folder can take files: it exists (or, with warn, the user
  // agrees to create it and it could be made) and is writable. With warn a
  // refusal is explained.
  bool CheckWarnValid(bool warn) const;

signals:
  void SignalTextChanged(QString text);

private:
  void _Browse();

  QLineEdit* m_edit;
  QToolButton* m_browse;
};
