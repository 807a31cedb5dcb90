#pragma once

#include <QDialog>
#include <QList>
#include <QUuid>

class QListWidget;
class QPushButton;
struct TFileGroup;

// "Select Files to Close": the file tabs of one file group, each with a check
// box (all checked at first); "Close Files" closes the checked ones, each as
// its own tab's close does (asking about unsaved changes when it is the
// document's last tab).
class TSelectFilesToCloseDialog : public QDialog
{
  Q_OBJECT
public:
  TSelectFilesToCloseDialog(QWidget* parent, const TFileGroup& group);

  QListWidget* FileList() const { return m_files; }
  // The file items checked now, in the group's order.
  QList<QUuid> CheckedItems() const;

private:
  void UpdateButton();

  QListWidget* m_files;
  QPushButton* m_close;
};

// Lets the user pick files of the group and closes them; run shows the
// dialog and answers whether it was confirmed (by default it is executed).
// Stops at the first file that stays open (the user cancelled its save).
void LetUserCloseSpecificFileGroupsInFileGroup(
    QWidget* parent, TFileGroup& group, const std::function<bool(TSelectFilesToCloseDialog&)>& run = {});
