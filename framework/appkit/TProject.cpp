/*
 * Keeps two owning lists, file groups and file items, that refer to each other by QUuid, so a link
 * to something already removed finds nothing instead of dangling. InsertDoc announces a document,
 * AddView takes the view handed back while that signal runs, and the new item joins a group.
 * Removal runs the other way: a deleted view or document leads to RemoveItem, which unlinks the
 * item and announces it. Deletions and dialogs can change the lists midway, so keys or pointers
 * are gathered before them. The view handover needs directly connected listeners.
 */
#include "framework/appkit/TProject.h"
#include "framework/appkit/TMessageBox.h"

#include "framework/appkit/EDockSpaceLayoutPreset.h"
#include "framework/appkit/StoredDockLayout.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFilePlacement.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

TProject& TProject::Instance()
{
  static TProject* project = new TProject; // lives as long as the process
  return *project;
}

TProject::TProject()
{
  qRegisterMetaType<TFilePlacement>(); // the inserted items' signal is also queued
  connect(&TDocManager::Instance(), &TDocManager::SignalDocumentRemoved, this, &TProject::OnDocumentRemoved);
}

QString TFileGroup::Title() const
{
  return name.isEmpty() ? QCoreApplication::translate("TProject", "File Group %1").arg(number) : name;
}

TFileGroup* TProject::CreateEmptyFileGroup(const QString& name)
{
  return AddFileGroup(name, QUuid::createUuid());
}

TFileGroup* TProject::AddFileGroup(const QString& name, const QUuid& key)
{
  auto group = std::make_unique<TFileGroup>();
  // A null key, or one a group already has, is replaced by a fresh one, so callers must read the
  // key from the returned group rather than assume their own was taken.
  group->key = key.isNull() || FileGroupOfKey(key) ? QUuid::createUuid() : key;
  group->name = name;
  // Numbers are not reused while the project runs: after groups 1 to 3, closing 2 and adding
  // another gives 4.
  group->number = ++m_groupNumber;
  m_groups.push_back(std::move(group));
  // The groups are held by unique_ptr, so this address stays good when the vector grows; it ends
  // when the group is erased.
  TFileGroup* created = m_groups.back().get();
  // The first group becomes active silently, without SignalActivatedFileGroup. A later
  // SetActiveFileGroup for it returns at once because the key already matches.
  if (m_activeGroup.isNull())
    m_activeGroup = created->key;
  emit SignalFileGroupInserted(created->key);
  return created;
}

TFileGroup* TProject::CreateEmptyFileGroup(int layoutPreset, const QUuid& key, bool keepActiveGroup)
{
  TFileGroup* group = AddFileGroup(QString(), key);
  group->layoutPreset = layoutPreset;
  // Modelled on the active group: its arrangement without its files.
  if (layoutPreset == kLayoutPresetAsActiveFileGroup)
    if (TFileGroup* active = FileGroupOfKey(m_activeGroup); active && active != group) {
      // The listener refreshes active->layout during this call, so the copy on the next line takes
      // the present arrangement. A queued connection would leave the older layout to be copied.
      emit SignalNeedUpdatedFileGroupLayout(active);
      group->layout = DockSiteLayoutWithoutFileTabs(active->layout);
    }
  if (!keepActiveGroup)
    SetActiveFileGroup(group->key);
  return group;
}

// Does not return null: a missing active group falls back to the first one, and an empty project
// gets a new group. Even a mere query can therefore create a group, and falling back to an
// existing one changes m_activeGroup without the activation signals.
TFileGroup* TProject::ActiveFileGroup()
{
  if (TFileGroup* group = FileGroupOfKey(m_activeGroup))
    return group;
  if (!m_groups.empty()) {
    m_activeGroup = m_groups.front()->key;
    return m_groups.front().get();
  }
  return CreateEmptyFileGroup();
}

void TProject::SetActiveFileGroup(const QUuid& key)
{
  if (!FileGroupOfKey(key) || key == m_activeGroup)
    return;
  // Sent before m_activeGroup changes, so listeners still read the outgoing group's key. It is
  // left out when that group no longer exists.
  if (FileGroupOfKey(m_activeGroup))
    emit SignalAboutToChangeActiveFileGroup();
  m_activeGroup = key;
  emit SignalActivatedFileGroup(key);
}

// An empty name is accepted here and brings back the numbered title; LetUserRenameFileGroup
// filters blank answers out before calling.
void TProject::RenameFileGroup(const QUuid& key, const QString& name)
{
  if (TFileGroup* group = FileGroupOfKey(key); group && group->name != name) {
    group->name = name;
    emit SignalUpdatedFileGroupTitle(key);
  }
}

bool TProject::LetUserCloseAllFileGroupsBut(TFileGroup* group)
{
  if (!group)
    return false;
  // Closing a group erases it from m_groups, which would break a loop over that vector; the keys
  // are copied first and looked up again one by one. Groups closed before a refusal stay closed.
  QList<QUuid> others;
  for (const auto& g : m_groups)
    if (g->key != group->key)
      others << g->key;
  for (const QUuid& key : others)
    if (TFileGroup* other = FileGroupOfKey(key); other && !OnUserRequestToCloseFileGroup(other))
      return false;
  return true;
}

void TProject::LetUserRenameFileGroup(TFileGroup* group,
                                      const std::function<QString(const QString&)>& askName)
{
  if (!group || !askName)
    return;
  const QUuid key = group->key;
  const QString name = askName(group->Title());
  // A dialog may have run its own event loop: the group may be gone.
  if (!name.trimmed().isEmpty() && FileGroupOfKey(key))
    RenameFileGroup(key, name.trimmed());
}

// Works in three passes: sort the group's documents, ask about those that would close, then
// delete. Nothing is deleted until every question is answered, so cancelling at the third document
// leaves the first two open as well.
bool TProject::OnUserRequestToCloseFileGroup(TFileGroup* group)
{
  if (!group || m_groups.size() < 2 || !FileGroupOfKey(group->key))
    return false;
  const QUuid key = group->key;
  // Documents that only this group shows close with it; the others keep their other tabs.
  QList<QPointer<TDocument>> closing;
  QList<TViewPointer> views;
  for (const QUuid& itemKey : group->items)
    if (TFileItem* item = FileItemFromKey(itemKey); item && item->document) {
      // With a document shown in groups A and B, closing A puts only A's view on the list. One
      // shown twice in A and nowhere else goes to the closing list once.
      bool elsewhere = false;
      for (const auto& other : m_items)
        elsewhere = elsewhere || (other->document == item->document && other->group != key);
      if (elsewhere)
        views << item->view;
      else if (!closing.contains(item->document))
        closing << item->document;
    }
  // A document that another one still uses (a montage, a rendering) only
  // loses its views; the others close, after the user was asked about changes.
  for (const QPointer<TDocument>& document : closing)
    if (document && document->GetUserCount() == 0 &&
        !OkElseShown(document->CanCloseDocument(TDocument::kCloseAsk)))
      return false;
  emit SignalAboutToCloseFileGroup(group);
  // Another group takes over while this one is still in m_groups, so SetActiveFileGroup still
  // announces the change away from it.
  if (m_activeGroup == key)
    for (const auto& other : m_groups)
      if (other->key != key) {
        SetActiveFileGroup(other->key);
        break;
      }
  for (const TViewPointer& view : views)
    delete view.data();
  // The QPointers matter here: deleting one document may take another with it, and that entry then
  // reads null, for which delete does nothing.
  for (const QPointer<TDocument>& document : closing)
    if (document && document->GetUserCount() > 0)
      document->DeleteViews(false);
    else
      delete document.data();
  // The group goes after its items, since RemoveItem looks it up to unlink their keys. From here
  // the group pointer is dead, so the signal carries the copied key.
  m_groups.erase(
      std::remove_if(m_groups.begin(), m_groups.end(), [&key](const auto& g) { return g->key == key; }),
      m_groups.end());
  emit SignalFileGroupRemoved(key);
  return true;
}

TFileGroup* TProject::FileGroupOfKey(const QUuid& key)
{
  for (const auto& group : m_groups)
    if (group->key == key)
      return group.get();
  return nullptr;
}

TFileGroup* TProject::FindAnyEmptyFileGroup()
{
  for (const auto& group : m_groups)
    if (group->items.isEmpty())
      return group.get();
  return nullptr;
}

// The pointer is valid only until the item is removed. Code that emits signals, deletes or asks
// the user in between should hold the key and look the item up again.
TFileItem* TProject::FileItemFromKey(const QUuid& key)
{
  for (const auto& item : m_items)
    if (item->key == key)
      return item.get();
  return nullptr;
}

QUuid TProject::FileGroupKeyFromFileItemKey(const QUuid& key) const
{
  for (const auto& item : m_items)
    if (item->key == key)
      return item->group;
  return QUuid();
}

TFileItem* TProject::FindFirstFileItemReferringTo(const TDocument* document)
{
  // An item whose document was destroyed holds a null QPointer, which would equal a null argument;
  // the check on document keeps such an item from matching.
  for (const auto& item : m_items)
    if (document && item->document == document)
      return item.get();
  return nullptr;
}

bool TProject::ExistsAnyChangedDocument(const TFileGroup& group)
{
  for (const QUuid& key : group.items)
    if (TFileItem* item = FileItemFromKey(key); item && item->document && item->document->HasUnsavedChanges())
      return true;
  return false;
}

TFileItem* TProject::FileItemOfDocument(const TFileGroup& group, const TDocument* document)
{
  for (const QUuid& key : group.items)
    if (TFileItem* item = FileItemFromKey(key); item && document && item->document == document)
      return item;
  return nullptr;
}

bool TProject::IsDocumentReferencedAnywhere(const TDocument* document) const
{
  return std::any_of(m_items.begin(), m_items.end(),
                     [document](const auto& item) { return document && item->document == document; });
}

QList<TDocument*> TProject::GetDocumentsFromFileItems(const QList<QUuid>& keys) const
{
  // The result follows the order in which items were inserted, not that of the keys, and names a
  // document once even when several of its tabs are given.
  QList<TDocument*> documents;
  for (const auto& item : m_items)
    if (keys.contains(item->key) && item->document && !documents.contains(item->document.data()))
      documents.append(item->document.data());
  return documents;
}

// Answers null at several points before an item exists, leaving the document itself untouched; the
// caller still has to deal with it.
TFileItem* TProject::InsertDoc(TDocument* document, int visibility, const TFilePlacement& placement,
                               int operation)
{
  if (!document || visibility != TDocManager::kVisible)
    return nullptr;
  TFilePlacement where = placement;
  where.Validate(document->GetDocType());
  TFileGroup* group = FileGroupOfKey(where.FileGroup());
  // A document of no kind (made outside a factory) is not shown.
  if (!document->GetFactory())
    return nullptr;
  // A view that makes another view while it is made keeps its own request.
  const TViewWanted outer = std::exchange(m_viewWanted, {document, nullptr});
  // AddView fills m_viewWanted.view during this emit. If making A's view inserts B, the record
  // becomes B's and returns to A's once B's signal ends, so each gets its own view.
  emit SignalDocumentInserted(document, m_viewHost ? m_viewHost(*group) : nullptr);
  IDocumentView* view = std::exchange(m_viewWanted, outer).view;
  if (!view)
    return nullptr;
  auto item = std::make_unique<TFileItem>();
  item->key = QUuid::createUuid();
  item->group = group->key;
  item->document = document;
  item->view = view;
  const QUuid key = item->key;
  // The lambda keeps the key, not the item's address, so a view destroyed after its item has left
  // merely finds nothing to remove.
  connect(view->ViewObject(), &QObject::destroyed, this, [this, key] { RemoveItem(key); });
  // This connection lasts as long as the document, even after the tab is closed; the lookup then
  // fails and no signal is sent.
  connect(document, &TDocument::SignalChangedStatus, this, [this, key] {
    if (TFileItem* changed = FileItemFromKey(key))
      if (TFileGroup* owner = FileGroupOfKey(changed->group))
        emit SignalUpdatedFileGroupChangeStatus(owner);
  });
  m_items.push_back(std::move(item));
  // With three tabs, position 1 inserts between the first and second, while -1 or 3 appends.
  const int position = where.TabPosition();
  if (position >= 0 && position < group->items.size())
    group->items.insert(position, key);
  else
    group->items.append(key);
  view->UpdateCaption();
  emit SignalInsertedFileItem(key, where, false);
  // A group's first item becomes its active one; only operation 1 or the
  // active group's first item takes the focus.
  if (operation == 1 || (group->activeItem.isNull() && group->key == m_activeGroup))
    ActivateFileItem(key);
  else if (group->activeItem.isNull())
    group->activeItem = key;
  // Looked up afresh because listeners of the signals above may have removed the item; the answer
  // can then be null.
  return FileItemFromKey(key);
}

bool TProject::AddView(TDocument* document, IDocumentView* view)
{
  // Between announcements m_viewWanted.document is null, so a view offered at such a time is
  // refused.
  if (!view || !document || document != m_viewWanted.document || m_viewWanted.view)
    return false;
  m_viewWanted.view = view;
  return true;
}

bool TProject::ActivateFileItem(const QUuid& key)
{
  TFileItem* item = FileItemFromKey(key);
  if (!item || !item->view)
    return false;
  TFileGroup* group = FileGroupOfKey(item->group);
  // Set before the group is activated, so listeners of SignalActivatedFileGroup already find the
  // right active item.
  group->activeItem = key;
  SetActiveFileGroup(group->key);
  item->view->SetActive(true);
  emit SignalActiveFileItemChanged(key);
  return true;
}

bool TProject::ActivateViewOf(TDocument* document, bool restrictedToActiveGroup)
{
  if (!document)
    return false;
  // May create a group when the project has none. The loop below returns straight after
  // activating, so it does not go on over a list that listeners may have changed.
  const QUuid active = ActiveFileGroup()->key;
  for (const auto& item : m_items)
    if (item->document == document && item->group == active)
      return ActivateFileItem(item->key);
  if (restrictedToActiveGroup)
    return false;
  if (TFileItem* item = FindFirstFileItemReferringTo(document))
    return ActivateFileItem(item->key);
  return document->ActivateAnyView(); // a view outside the file groups
}

// When restricted, a document shown only in another group is not reused and a new one is made. The
// new document is returned even if InsertDoc found no view for it.
TDocument* TProject::InstantiateAnyDocOfType(const QByteArray& kind, bool restrictedToActiveGroup)
{
  TDocManager& manager = TDocManager::Instance();
  TDocFactory* factory = manager.FindFactory(kind);
  if (!factory)
    return nullptr;
  for (TDocument* document : manager.BuildDocumentList(factory))
    if (ActivateViewOf(document, restrictedToActiveGroup))
      return document;
  TDocument* document = factory->CreateEmpty(nullptr, nullptr, true, false);
  if (document)
    InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  return document;
}

void TProject::CloseFileItemInAllFileGroups(TDocument* document)
{
  // Gathered first, because each deletion erases an item from m_items through the destroyed
  // signal.
  QList<IDocumentView*> views;
  for (const auto& item : m_items)
    if (item->document == document && item->view)
      views.append(item->view.data());
  for (IDocumentView* view : views)
    delete view; // its item leaves through the view's destroyed signal
}

bool TProject::CloseFileItem(const QUuid& itemKey)
{
  const QUuid key = itemKey; // the caller's may live in the item that goes
  TFileItem* item = FileItemFromKey(key);
  if (!item)
    return false;
  const QPointer<TDocument> document = item->document;
  const TViewPointer view = item->view;
  bool elsewhere = false;
  // A document with two tabs is found elsewhere, so only this view goes and nobody is asked;
  // closing the second tab then reaches the question.
  for (const auto& other : m_items)
    elsewhere = elsewhere || (other->key != key && other->document == document);
  const bool closesDocument = document && !elsewhere && document->GetUserCount() == 0;
  if (closesDocument && !OkElseShown(document->CanCloseDocument(TDocument::kCloseAsk)))
    return false;
  if (closesDocument)
    delete document.data(); // its views and their items go with it
  else
    delete view.data();
  // Does nothing when the deletion above already removed the item, so its closing is announced
  // once.
  RemoveItem(key); // an item whose view had gone already
  return true;
}

void TProject::EnsureSomeActiveFileItem()
{
  TFileGroup* group = ActiveFileGroup();
  // RemoveItem clears activeItem without choosing a successor; a null or stale key is not in
  // items, so the first tab is chosen here.
  if (!group->items.isEmpty() && !group->items.contains(group->activeItem))
    ActivateFileItem(group->items.first());
}

void TProject::EndProject()
{
  // The views outlive their items here, so their destroyed signals are cut off first. Clearing the
  // lists sends no closing signals, and numbering starts at 1 again.
  for (const auto& item : m_items)
    if (item->view)
      disconnect(item->view.Object(), &QObject::destroyed, this, nullptr);
  m_items.clear();
  m_groups.clear();
  m_activeGroup = QUuid();
  m_menuFileGroup = QUuid();
  m_groupNumber = 0;
}

// The key is still read after the item is erased and activeItem cleared, so it must not refer to a
// field of either; callers pass a copy. A second call for the same item is harmless and silent.
void TProject::RemoveItem(const QUuid& key)
{
  const auto found =
      std::find_if(m_items.begin(), m_items.end(), [&key](const auto& item) { return item->key == key; });
  if (found == m_items.end())
    return;
  if (TFileGroup* group = FileGroupOfKey((*found)->group)) {
    group->items.removeAll(key);
    if (group->activeItem == key)
      group->activeItem = QUuid();
  }
  m_items.erase(found);
  emit SignalClosedFileGroupItem(key);
}

void TProject::OnDocumentRemoved(TDocument* document)
{
  // The document may be partly destroyed, so its pointer is only compared, not used. Items whose
  // QPointer has already turned null are swept out too.
  QList<QUuid> keys;
  for (const auto& item : m_items)
    if (item->document == document || !item->document)
      keys.append(item->key);
  for (const QUuid& key : keys)
    RemoveItem(key);
}

TFileItem* TProject::FileItemAsFunctionTarget()
{
  TFileGroup* group = ActiveFileGroup();
  return group && !group->activeItem.isNull() ? FileItemFromKey(group->activeItem) : nullptr;
}

QList<TFileItem*> TProject::FileItemsFromTabSelection(const QSet<QUuid>& selection)
{
  QList<TFileItem*> items;
  for (const std::unique_ptr<TFileGroup>& group : m_groups)
    for (const QUuid& key : group->items)
      if (selection.contains(key))
        if (TFileItem* item = FileItemFromKey(key))
          items << item;
  return items;
}

// Two "Wave" tabs give "Wave"; a "Wave" and an "AudioMontage" tab give an empty answer. Tabs
// without a document do not count either way.
QByteArray TProject::DocTagOfTabSelection(const QSet<QUuid>& selection)
{
  QByteArray shared;
  for (const TFileItem* item : FileItemsFromTabSelection(selection)) {
    if (!item->document)
      continue;
    const QByteArray tag = TDocManager::DocTypeName(item->document->GetDocType());
    if (!shared.isEmpty() && tag != shared)
      return QByteArray();
    shared = tag;
  }
  return shared;
}

QList<TFileGroupKeyAndItemList> TProject::CollectFileItemSubSet(const TFileGroupFilter& filter,
                                                                bool* anyListed)
{
  QList<TFileGroupKeyAndItemList> list;
  bool listed = false;
  for (const std::unique_ptr<TFileGroup>& group : m_groups) {
    if (!filter.fileGroup.isNull() && group->key != filter.fileGroup)
      continue;
    TFileGroupKeyAndItemList entry;
    entry.group = group->key;
    for (const QUuid& key : group->items) {
      const TFileItem* item = FileItemFromKey(key);
      const TDocument* document = item ? item->document.data() : nullptr;
      // Any filter that looks at the document drops items without one here, which lets the checks
      // below use the pointer. With no such filter these items are listed.
      if (!item ||
          ((filter.withDocumentOnly || filter.modifiedOnly || !filter.docTags.isEmpty()) && !document))
        continue;
      if (filter.modifiedOnly && !document->HasUnsavedChanges())
        continue;
      if (!filter.docTags.isEmpty() &&
          !filter.docTags.contains(TDocManager::DocTypeName(document->GetDocType())))
        continue;
      entry.items << key;
    }
    // Counts items, not groups: when empty groups are kept, the list can have entries while
    // anyListed is false.
    listed = listed || !entry.items.isEmpty();
    if (!entry.items.isEmpty() || !filter.withoutEmptyGroups)
      list << entry;
  }
  if (anyListed)
    *anyListed = listed;
  return list;
}

// Only adds marks: earlier ones stay, and keys that an entry does not list are ignored.
void UpdateCheckState(QList<TFileGroupKeyAndItemList>& list, const QSet<QUuid>& keys)
{
  for (TFileGroupKeyAndItemList& entry : list)
    for (const QUuid& key : entry.items)
      if (keys.contains(key))
        entry.checked.insert(key);
}
