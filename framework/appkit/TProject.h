#pragma once

#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFilePlacement.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

// One tab of a file group: a document and the view that shows it there.
struct TFileItem
{
  QUuid key;
  QUuid group;
  QPointer<TDocument> document;
  TViewPointer view;
};

// A named set of file tabs; one item of it is the active one.
struct TFileGroup
{
  // The name the user gave it, else "File Group" with its number.
  QString Title() const;

  QUuid key;
  QString name;
  // The file the user saved the group under, empty when none.
  QString fileName;
  int number = 0;
  QList<QUuid> items;
  QUuid activeItem;
  // The arrangement of its file tab groups as the edit area last captured
  // it (a dock-site layout), and the preset for a group never arranged.
  QByteArray layout;
  int layoutPreset = 0;
};

// Which file items TProject::CollectFileItemSubSet lists.
struct TFileGroupFilter
{
  // The document tags ("Wave", "AudioMontage", ...); empty: every kind.
  QSet<QByteArray> docTags;
  // One group only; null: every group.
  QUuid fileGroup;
  // Only the items whose document has unsaved changes.
  bool modifiedOnly = false;
  // Only the items whose document is still there.
  bool withDocumentOnly = false;
  // Leaves out the groups none of whose items is listed.
  bool withoutEmptyGroups = false;
};

// A file group with the file items a filter listed of it, in tab order,
// and which of them carry a check mark.
struct TFileGroupKeyAndItemList
{
  QUuid group;
  QList<QUuid> items;
  QSet<QUuid> checked;
};

// Marks the listed items whose keys are in the set as checked.
void UpdateCheckState(QList<TFileGroupKeyAndItemList>& list, const QSet<QUuid>& keys);

// The open files of the program as the edit area shows them: file items in
// file groups, each keyed by a QUuid, one group active. Inserting a document
// makes an item for it in the group its placement names once the windows
// have made its view: the project announces the document (inside the host
// widget of that group, when the window set a host) and the windows hand the
// view back while the announcement runs. Items whose document or view goes
// away leave the project by themselves.
class TProject : public QObject
{
  Q_OBJECT
public:
  static TProject& Instance();

  // The window part the views of a group are made in (the view makers
  // place them there); none by default.
  void SetViewHost(std::function<QObject*(const TFileGroup&)> host) { m_viewHost = std::move(host); }

  // Groups.
  TFileGroup* CreateEmptyFileGroup(const QString& name = QString());
  // A new group whose tab groups are built from the preset when it is first
  // shown; it becomes the active group unless keepActiveGroup is set.
  TFileGroup* CreateEmptyFileGroup(int layoutPreset, const QUuid& key, bool keepActiveGroup);
  TFileGroup* ActiveFileGroup();
  const QUuid& ActiveFileGroupKey() const { return m_activeGroup; }
  bool ExistsAnyChangedDocument(const TFileGroup& group);
  // Announces the change before (so the shown arrangement can be kept) and after it.
  void SetActiveFileGroup(const QUuid& key);
  const std::vector<std::unique_ptr<TFileGroup>>& FileGroups() const { return m_groups; }
  void RenameFileGroup(const QUuid& key, const QString& name);
  // Closes the group and its files, asking to save changed documents that
  // no other group shows; refused for the last group or when the user
  // cancels. False when the group stays.
  bool OnUserRequestToCloseFileGroup(TFileGroup* group);
  // Closes every other group as above, in order; a group whose files refuse
  // to close stays, and so do the ones after it. False when any stays.
  bool LetUserCloseAllFileGroupsBut(TFileGroup* group);
  // Renames the group to the name askName answers for the present one (the
  // windows ask the user); an empty or blank answer keeps the name.
  void LetUserRenameFileGroup(TFileGroup* group, const std::function<QString(const QString&)>& askName);
  // The group whose context menu is shown (the windows' menu sets it).
  const QUuid& MenuFileGroupKey() const { return m_menuFileGroup; }
  void SetMenuFileGroupKey(const QUuid& key) { m_menuFileGroup = key; }
  TFileGroup* FileGroupOfKey(const QUuid& key);
  TFileGroup* FindAnyEmptyFileGroup();
  int FileGroupCount() const { return int(m_groups.size()); }

  // Items.
  TFileItem* FileItemFromKey(const QUuid& key);
  QUuid FileGroupKeyFromFileItemKey(const QUuid& key) const;
  TFileItem* FindFirstFileItemReferringTo(const TDocument* document);
  // The group's item that shows the document, or none.
  TFileItem* FileItemOfDocument(const TFileGroup& group, const TDocument* document);
  bool IsDocumentReferencedAnywhere(const TDocument* document) const;
  QList<TDocument*> GetDocumentsFromFileItems(const QList<QUuid>& items) const;
  // The file item that commands apply to: the active item of the active group.
  TFileItem* FileItemAsFunctionTarget();
  // The items of a tab selection, in the order of their groups and tabs.
  QList<TFileItem*> FileItemsFromTabSelection(const QSet<QUuid>& selection);
  // The document tag ("Wave", "AudioMontage", ...) that the documents of a
  // tab selection share; empty when they differ or none is there.
  QByteArray DocTagOfTabSelection(const QSet<QUuid>& selection);
  // The items the filter lets through, by group in the groups' order;
  // anyListed (when given) tells whether one item was listed.
  QList<TFileGroupKeyAndItemList> CollectFileItemSubSet(const TFileGroupFilter& filter, bool* anyListed);

  // Puts a document into the project. With visibility 2 the document is
  // announced (SignalDocumentInserted) and, when the windows made a view of
  // it, an item is made in the placement's group; operation 1 activates it.
  // Answers the item, or none for a hidden document or one without view.
  TFileItem* InsertDoc(TDocument* document, int visibility, const TFilePlacement& placement, int operation);
  // Hands over the view made for the document that SignalDocumentInserted
  // announces, while the signal runs: it becomes the view of the new item.
  // False (the caller keeps the view) for any other document, or when a
  // view was handed over already.
  bool AddView(TDocument* document, IDocumentView* view);
  // Activates the item and its view, and makes its group the active one.
  bool ActivateFileItem(const QUuid& key);
  // Activates a view of the document: in the active group first; unless
  // restricted to it, in any group, else any view of the document; false
  // when there is none.
  bool ActivateViewOf(TDocument* document, bool restrictedToActiveGroup);
  // Activates a document of the kind ("Wave", "AudioMontage", ...): the active
  // group's or any group's; else a new empty one from the kind's factory.
  TDocument* InstantiateAnyDocOfType(const QByteArray& kind, bool restrictedToActiveGroup);
  // Removes the document's items from every group and deletes their views.
  void CloseFileItemInAllFileGroups(TDocument* document);
  // Closes one file tab (its close button, the Close command). The document
  // closes with its last tab, after the user was asked about unsaved
  // changes; one that another document still uses only loses the tab.
  // False when the item stays (the user cancelled, the save failed).
  bool CloseFileItem(const QUuid& key);
  // Makes sure the active group has an active item when it has items.
  void EnsureSomeActiveFileItem();
  // Drops every group and item (views are left to their documents).
  void EndProject();

signals:
  // A document to be shown: whoever makes the views of its kind makes one
  // inside host (passed on untouched) and hands it over with AddView before
  // the signal returns, so connect directly. A document nobody makes a view
  // for is not shown.
  void SignalDocumentInserted(TDocument* document, QObject* host);
  void SignalFileGroupInserted(QUuid group);
  void SignalFileGroupRemoved(QUuid group);
  void SignalUpdatedFileGroupTitle(QUuid group);
  void SignalAboutToChangeActiveFileGroup();
  void SignalActivatedFileGroup(QUuid group);
  void SignalAboutToCloseFileGroup(TFileGroup* group);
  // The group's stored layout is to be brought up to date from what is shown.
  void SignalNeedUpdatedFileGroupLayout(TFileGroup* group);
  // A document of the group was changed or saved.
  void SignalUpdatedFileGroupChangeStatus(const TFileGroup* group);
  // A new item, with where its tab goes (its group and tab group settled).
  void SignalInsertedFileItem(QUuid item, TFilePlacement placement, bool setAsCurrentTab);
  // The item has left its group (its document or view went, or it was closed).
  void SignalClosedFileGroupItem(QUuid item);
  void SignalActiveFileItemChanged(QUuid item);

private:
  TProject();
  TFileGroup* AddFileGroup(const QString& name, const QUuid& key);
  void RemoveItem(const QUuid& key);
  void OnDocumentRemoved(TDocument* document);

  std::vector<std::unique_ptr<TFileGroup>> m_groups;
  std::vector<std::unique_ptr<TFileItem>> m_items;
  QUuid m_activeGroup;
  QUuid m_menuFileGroup;
  int m_groupNumber = 0;
  std::function<QObject*(const TFileGroup&)> m_viewHost;
  // The document InsertDoc announces and the view handed over for it.
  struct TViewWanted
  {
    TDocument* document = nullptr;
    IDocumentView* view = nullptr;
  } m_viewWanted;
};
