#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QListWidget;

// The name field of a save-preset dialog: the title the preset is saved
// under within its folder, with the presets already in the folder listed
// below it. Choosing a listed preset takes its name; a double click picks
// it outright (the dialog then accepts at once).
class TSavePresetBox : public QWidget
{
  Q_OBJECT
public:
  explicit TSavePresetBox(QWidget* parent = nullptr);

  // The kind's root folder, the folder saved into, the proposed title, the
  // caller's context, and the check box that asks for a shortcut, enabled
  // only when there is a shortcut command to make.
  void Init(const QString& root, const QString& folder, const QString& proposedTitle, int context,
            QAbstractButton* shortcutBox, const QByteArray& shortcutCommand);

  QString Title() const;
  void SetTitle(const QString& title);
  // A title that can name one file within the folder.
  bool IsValidTitle() const { return IsValidFileTitle(Title()); }
  static bool IsValidFileTitle(const QString& title);
  // The file the preset is saved to; empty for an invalid title.
  QString GetFileName() const;
  const QString& Folder() const { return m_folder; }
  const QByteArray& ShortcutCommand() const { return m_shortcutCommand; }

signals:
  void SignalPickedExistingName();

private:
  QLineEdit* m_title = nullptr;
  QListWidget* m_existing = nullptr;
  QString m_root;
  QString m_folder;
  QByteArray m_shortcutCommand;
  QPointer<QAbstractButton> m_shortcutBox;
};
