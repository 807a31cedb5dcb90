#pragma once

#include "framework/appkit/TProject.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>

class QTreeWidget;
class QTreeWidgetItem;

// What the user may pick in a project file tree.
enum ESelectionCap
{
  kSelectionCapNone = 0,
  // Check marks on the file items (their groups check or clear all of
  // theirs at once); no row selection.
  kSelectionCapCheckFileItems = 1,
};

// Whether a project file tree shows each file's path in its second column.
enum BShowPath : bool
{
  kWithoutPath = false,
  kShowPath = true,
};

// The check marks of a project file tree, in a word.
enum EItemsCheckState
{
  kNoFileItems = 0,
  kNoFileItemChecked = 1,
  kSomeFileItemsChecked = 2,
  kAllFileItemsChecked = 3,
};
Q_DECLARE_METATYPE(EItemsCheckState)

// Shows file items of the project in a tree widget: the file groups as
// parents, their file items as children (name, path), each with a check
// mark; reads and sets the marks by file-item key. It also keeps the last
// set of marks that was not empty, for a list rebuilt after every mark was
// lost.
class TProjectTreeHelper : public QObject
{
  Q_OBJECT
public:
  TProjectTreeHelper(QTreeWidget* tree, ESelectionCap selectionCap, BShowPath showPath);

  // Fills the tree anew from the list (its check marks included).
  void BuildFileItemTree(const QList<TFileGroupKeyAndItemList>& list);
  QSet<QUuid> CollectCheckedFileItemKeys() const;
  // The listed file items, in the tree's order.
  QList<QUuid> ListedFileItemKeys() const;
  // Checks the listed items of the set; the others keep their marks.
  void CheckFileItemSet(const QSet<QUuid>& keys);
  void SetCheckStateForAll(Qt::CheckState state);
  // The summary of the marks; checkedCount (when given) is the number of
  // checked file items.
  EItemsCheckState FindItemsCheckState(int* checkedCount = nullptr) const;

  const QSet<QUuid>& RememberedKeys() const { return m_remembered; }
  void SetRememberedKeys(const QSet<QUuid>& keys) { m_remembered = keys; }

signals:
  // After a change of the marks: by the user, once per item it touched;
  // by the helper's own calls, once per call.
  void SignalSomeCheckStateChange(EItemsCheckState state, int checkedCount);

private:
  void _ItemChanged(QTreeWidgetItem* item, int column);
  void EmitCheckStateChange();
  template <typename F> void ForEachFileItem(F&& apply) const;

  QPointer<QTreeWidget> m_tree;
  ESelectionCap m_selectionCap;
  BShowPath m_showPath;
  QSet<QUuid> m_remembered;
};
