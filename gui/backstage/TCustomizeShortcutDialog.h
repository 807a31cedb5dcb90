#pragma once
// "Customize Shortcuts": every command of the shortcut editor's tree with
// its keys; the user gives the chosen command a key (refused, naming the
// command, when another command of its window has it already), removes its
// keys or takes its defaults back. Each change is stored for the user at
// once and holds in the next runs.
#include "gui/appkit/TActionModelItem.h"
#include "gui/appkit/TDialog.h"

#include <memory>

class QKeySequence;
class QKeySequenceEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TActionRegistry;
class TDialogAdapter;

class TCustomizeShortcutDialog : public TDialog
{
  Q_OBJECT
public:
  TCustomizeShortcutDialog(const QString& title, std::unique_ptr<TActionModelItem> root);

  QTreeWidget* Tree() const { return m_tree; }
  QKeySequenceEdit* KeyEdit() const { return m_keyEdit; }
  QPushButton* AssignButton() const { return m_assign; }
  QPushButton* RemoveButton() const { return m_remove; }
  QPushButton* ResetButton() const { return m_reset; }
  QLabel* ConflictLabel() const { return m_conflict; }
  // The row of the command, none when the tree does not list it.
  QTreeWidgetItem* FindCommand(const QByteArray& key) const;

private slots:
  void _CurrentCommandChanged();
  void _KeyChanged();
  void _Assign();
  void _Remove();
  void _Reset();

private:
  void Fill();
  TActionRegistry* CurrentRegistry() const;
  QByteArray CurrentKey() const;
  void ShowKeys(QTreeWidgetItem* row) const;
  void Report(bool stored);

  std::unique_ptr<TActionModelItem> m_root;
  QTreeWidget* m_tree;
  QKeySequenceEdit* m_keyEdit;
  QPushButton* m_assign;
  QPushButton* m_remove;
  QPushButton* m_reset;
  QLabel* m_conflict;
};

// The dialog over the tree, in its embedded form inside the container.
TDialogAdapter* CreateCustomizeShortcutDialog(QWidget* container, const QString& title,
                                              std::unique_ptr<TActionModelItem> root);
