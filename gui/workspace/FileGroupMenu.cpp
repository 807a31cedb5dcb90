/*
 * Builds the context menu of a file group, runs it and carries out the chosen entry. Each entry
 * travels as a number in its action's data: BuildFileGroupMenu stores it, ShowFileGroupMenu reads
 * it back and CarryOutFileGroupEntry switches on it. Recent files work differently, as their
 * actions open the document themselves. Dialogs and menus run event loops in which objects can
 * disappear, so the code holds keys and QPointers across them.
 */
#include "gui/workspace/FileGroupMenu.h"
#include "framework/appkit/TMessageBox.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TSelectFilesToCloseDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace {

// Limits the recent files in the context menu only; other callers of UpdateFileMenu pass their own
// count.
constexpr int kMostRecentFiles = 10;

QString Text(const char* text)
{
  return QCoreApplication::translate("TMainWorkspace", text);
}

// The entry number must not be 0, which ShowFileGroupMenu takes to mean that nothing was chosen.
void AddEntry(QMenu& menu, int entry, const char* icon, const char* text, const char* whatsThis, bool enabled)
{
  QAction* action = menu.addAction(icon ? Icon(QString::fromLatin1(icon)) : QIcon(), Text(text));
  action->setData(entry);
  action->setWhatsThis(Text(whatsThis));
  action->setEnabled(enabled);
}

// Documents shown only in this group close (each may refuse); the others
// lose this group's tab only.
bool UserWantsToCloseAllFilesInFileGroup(QWidget*, TFileGroup& group)
{
  TProject& project = TProject::Instance();
  // QPointers turn null when their object is destroyed, which can happen while the user is being
  // asked or while other views and documents are deleted.
  QList<QPointer<TDocument>> closing;
  QList<QPointer<TView>> views;
  for (const QUuid& key : group.items) {
    TFileItem* item = project.FileItemFromKey(key);
    if (!item || !item->document)
      continue;
    // A document open in groups A and B, when A is closed, loses only its view in A and is not
    // asked about closing. One open in A alone goes on the closing list, once, even if A holds
    // several items for it.
    bool elsewhere = false;
    for (const auto& other : project.FileGroups())
      if (other->key != group.key && project.FileItemOfDocument(*other, item->document))
        elsewhere = true;
    if (elsewhere)
      views << TView::Of(item->view);
    else if (!closing.contains(item->document))
      closing << item->document;
  }
  // Every document is asked before anything is deleted, so one refusal leaves all tabs of the
  // group as they were.
  for (const QPointer<TDocument>& document : closing)
    if (document && !OkElseShown(document->CanCloseDocument(TDocument::kCloseAsk)))
      return false;
  // Deleting through a QPointer that has become null does nothing, so views already gone need no
  // check.
  for (const QPointer<TView>& view : views)
    delete view.data();
  for (const QPointer<TDocument>& document : closing)
    if (document)
      document->DeleteSelf();
  return true;
}

// The Save All page lists the files of the active group: the group becomes
// the active one first.
void OpenBackstageSaveAllForFileGroup(TMainWorkspace* window, TFileGroup& group)
{
  TProject::Instance().SetActiveFileGroup(group.key);
  if (window)
    window->OpenBackstagePage(kBackstageSaveAll, kSubPageFileGroup);
}

// The group's new name the user enters, starting from its present one;
// empty when cancelled.
QString AskFileGroupName(QWidget* parent, const QString& title)
{
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("RenameFileGroupDialog"));
  dialog.setWindowTitle(QCoreApplication::translate("TMainWorkspace", "Rename File Group"));
  dialog.setLabelText(QCoreApplication::translate("TMainWorkspace", "Name:"));
  dialog.setTextValue(title);
  // Accepting an empty text gives the same result as cancelling, so the caller keeps the present
  // name in both cases.
  return RunModalDialog(dialog) == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace

void UpdateFileMenu(QMenu& menu, int count)
{
  const QList<TLruFile> files = TFileHistorian::Instance().ExtractSubSet(QByteArray());
  // A count of 0 adds nothing, and a count above the number of files adds them all.
  for (int i = 0; i < files.size() && (count < 0 || i < count); ++i) {
    // The handler captures its own copy of the name, because the action outlives this list.
    const TFileName name = files[i].name;
    QAction* action = menu.addAction(QFileInfo(name.qString()).fileName());
    // The entry shows the bare file name; the full path in the tooltip tells files of the same
    // name apart.
    action->setToolTip(name.qString());
    QObject::connect(action, &QAction::triggered, [name] {
      if (const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(name); !opened)
        ShowError(opened.Error());
    });
  }
}

QMenu* BuildFileGroupMenu(QWidget* parent, const TFileGroup& group, bool withRecentFiles)
{
  TProject& project = TProject::Instance();
  auto* menu = new TMenu(parent);
  const bool hasFiles = !group.items.isEmpty();
  // Closing this group or removing the others needs a second group, so a project with one group
  // has both entries disabled.
  const bool severalGroups = project.FileGroupCount() > 1;
  const TFileGroup* active = project.ActiveFileGroup();
  AddEntry(*menu, kFileGroupSaveModified, "save_all 16", "Save Modified Files",
           "Save all the files modified in this group", project.ExistsAnyChangedDocument(group));
  AddEntry(*menu, kFileGroupCloseAll, nullptr, "Close All Files",
           "Closes all the files that belong to this group", hasFiles);
  AddEntry(*menu, kFileGroupSelectToClose, nullptr, "Select Files to Close...",
           "Open a dialog to selectively close files from this group", hasFiles);
  // Every file of a group is part of the project (the project keeps no
  // files apart from its groups): there are no temporary files to keep.
  AddEntry(*menu, kFileGroupMakePermanent, nullptr, "Set Temporary Files to Permanent Files",
           "Add to the project all files that are not yet part of it", false);
  menu->addSeparator();
  AddEntry(*menu, kFileGroupCloseAndRemove, "cancel 16", "Close and Remove from Project",
           "Remove all files from the project and close file group", severalGroups);
  AddEntry(*menu, kFileGroupRemoveOthers, nullptr, "Remove Other File Groups from Project",
           "Close all other groups and remove their files from the project", severalGroups);
  AddEntry(*menu, kFileGroupRename, "rename 16", "Rename...", "Customize the File Group name", true);
  // Enabled for the active group only: the export page is opened without being told which group
  // was meant, and this entry, unlike saving, does not activate the group first.
  AddEntry(*menu, kFileGroupExportNames, "export 16", "Export File Names...",
           "Export all file names in a text file. This text file can later be imported as a file group.",
           active && active->key == group.key);
  // Checked beforehand so that no separator is left at the end of the menu when there are no
  // recent files.
  if (withRecentFiles && !TFileHistorian::Instance().ExtractSubSet(QByteArray()).isEmpty()) {
    menu->addSeparator();
    UpdateFileMenu(*menu, kMostRecentFiles);
  }
  return menu;
}

void CarryOutFileGroupEntry(int entry, TFileGroup& group, QWidget* parent,
                            const std::function<QString(const QString&)>& askName,
                            const std::function<bool(TSelectFilesToCloseDialog&)>& chooseFiles)
{
  TProject& project = TProject::Instance();
  switch (entry) {
  case kFileGroupSaveModified:
    OpenBackstageSaveAllForFileGroup(g_mainWorkspace, group);
    break;
  case kFileGroupCloseAll:
    UserWantsToCloseAllFilesInFileGroup(parent, group);
    break;
  case kFileGroupSelectToClose:
    LetUserCloseSpecificFileGroupsInFileGroup(parent, group, chooseFiles);
    break;
  case kFileGroupCloseAndRemove:
    project.OnUserRequestToCloseFileGroup(&group);
    break;
  case kFileGroupRemoveOthers:
    project.LetUserCloseAllFileGroupsBut(&group);
    break;
  case kFileGroupRename:
    // A caller can supply askName to answer without the dialog; otherwise the dialog opens over
    // parent.
    project.LetUserRenameFileGroup(
        &group,
        askName ? askName : [parent](const QString& title) { return AskFileGroupName(parent, title); });
    break;
  case kFileGroupExportNames:
    if (g_mainWorkspace)
      g_mainWorkspace->OpenBackstagePage(kBackstageExport, kSubPageFileGroup);
    break;
  // Takes in kFileGroupMakePermanent, which the menu always shows disabled.
  default:
    break;
  }
}

void ShowFileGroupMenu(QWidget* parent, TFileGroup* group, const QPoint& position, bool withRecentFiles)
{
  if (!group)
    return;
  // Copied before the menu runs, since the group itself may not outlive it.
  const QUuid key = group->key;
  TProject::Instance().SetMenuFileGroupKey(key);
  // The parent owns the menu as well and may be destroyed while it is open; the pointer is then
  // null and the delete below does nothing.
  QPointer<QMenu> menu = BuildFileGroupMenu(parent, *group, withRecentFiles);
  QAction* chosen = RunPopupMenu(*menu, position);
  // Read before the menu is deleted, because its actions go with it. A recent file's action
  // carries no data and gives 0, so the code below leaves it to its own handler.
  const int entry = chosen ? chosen->data().toInt() : 0;
  delete menu.data();
  // The menu ran its own event loop: the group may be gone.
  if (TFileGroup* still = TProject::Instance().FileGroupOfKey(key); still && entry)
    CarryOutFileGroupEntry(entry, *still, parent);
}
