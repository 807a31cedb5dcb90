/*
 * Keeps the file groups and the file items that tie a document and its view to a group. Items live
 * in m_items, while each group holds only their keys in tab order, so both must be changed
 * together. InsertDoc creates an item with its view; the item goes when the view is destroyed or
 * the document manager reports the document removed, and both paths end in RemoveItem. Activation
 * goes through ActivateFileItem, which keeps the group's active item, the active group and the
 * view in step.
 */
#include "platform/zid/TProject.h"

#include "platform/zid/TDocFactory.h"
#include "platform/zid/TDocManager.h"
#include "platform/zid/TDocument.h"
#include "platform/zid/TFilePlacement.h"
#include "platform/zid/TView.h"

#include <algorithm>

TProject& TProject::Instance()
{
  static TProject* project = new TProject; // lives as long as the process
  return *project;
}

TProject::TProject()
{
  connect(&TDocManager::Instance(), &TDocManager::SignalDocumentRemoved, this, &TProject::OnDocumentRemoved);
}

TFileGroup* TProject::CreateEmptyFileGroup(const QString& name)
{
  auto group = std::make_unique<TFileGroup>();
  group->key = QUuid::createUuid();
  group->name = name;
  m_groups.push_back(std::move(group));
  // Only the first group becomes active by itself; later ones wait for SetActiveFileGroup or the
  // activation of one of their items.
  if (m_activeGroup.isNull())
    m_activeGroup = m_groups.back()->key;
  return m_groups.back().get();
}

TFileGroup* TProject::ActiveFileGroup()
{
  // The result is not null: an unknown key falls back to the first group, and an empty project
  // gets a new one. Even a plain query can therefore change the project.
  if (TFileGroup* group = FileGroupFromKey(m_activeGroup))
    return group;
  if (!m_groups.empty()) {
    m_activeGroup = m_groups.front()->key;
    return m_groups.front().get();
  }
  return CreateEmptyFileGroup();
}

void TProject::SetActiveFileGroup(const QUuid& key)
{
  if (FileGroupFromKey(key))
    m_activeGroup = key;
}

TFileGroup* TProject::FileGroupFromKey(const QUuid& key)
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
  // The check on document keeps a null argument from matching items whose own document pointer is
  // null.
  for (const auto& item : m_items)
    if (document && item->document == document)
      return item.get();
  return nullptr;
}

bool TProject::IsDocumentReferencedAnywhere(const TDocument* document) const
{
  return std::any_of(m_items.begin(), m_items.end(),
                     [document](const auto& item) { return document && item->document == document; });
}

QList<TDocument*> TProject::GetDocumentsFromFileItems(const QList<QUuid>& keys) const
{
  QList<TDocument*> documents;
  for (const auto& item : m_items)
    if (keys.contains(item->key) && item->document && !documents.contains(item->document.data()))
      documents.append(item->document.data());
  return documents;
}

TFileItem* TProject::InsertDoc(TDocument* document, int visibility, const TFilePlacement& placement,
                               int operation)
{
  if (!document || visibility != TDocManager::kVisible)
    return nullptr;
  TFilePlacement where = placement;
  where.Validate(document->GetDocType());
  // The code below uses the group without a null check, so it relies on Validate leaving the key
  // of an existing group.
  TFileGroup* group = FileGroupFromKey(where.FileGroup());
  TView* view = nullptr;
  if (document->GetFactory())
    view = document->GetFactory()->CreateView(document, m_viewHost ? m_viewHost(*group) : nullptr);
  if (!view)
    return nullptr;
  auto item = std::make_unique<TFileItem>();
  item->key = QUuid::createUuid();
  item->group = group->key;
  item->document = document;
  item->view = view;
  // The key is copied because item is moved from below. The lambda captures it too rather than a
  // pointer, and RemoveItem ignores a key that is already gone.
  const QUuid key = item->key;
  connect(view, &QObject::destroyed, this, [this, key] { RemoveItem(key); });
  m_items.push_back(std::move(item));
  const int position = where.TabPosition();
  // In a group of 3 tabs, position 1 inserts before the second tab, while -1 or 3 appends.
  if (position >= 0 && position < group->items.size())
    group->items.insert(position, key);
  else
    group->items.append(key);
  view->UpdateCaption();
  emit SignalFileItemInserted(key);
  // Operation 1 brings the new item to the front; otherwise it is activated only when the group
  // has no active item.
  if (operation == 1 || group->activeItem.isNull())
    ActivateFileItem(key);
  // Looked up again, since a receiver of the signals above may have removed the item; the result
  // is then null.
  return FileItemFromKey(key);
}

bool TProject::ActivateFileItem(const QUuid& key)
{
  TFileItem* item = FileItemFromKey(key);
  if (!item || !item->view)
    return false;
  TFileGroup* group = FileGroupFromKey(item->group);
  group->activeItem = key;
  m_activeGroup = group->key;
  item->view->SetActive(true);
  emit SignalActiveFileItemChanged(key);
  return true;
}

bool TProject::ActivateViewOf(TDocument* document, bool restrictedToActiveGroup)
{
  if (!document)
    return false;
  // An item in the active group is preferred, so a document shown in several groups does not pull
  // the user into another one.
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

TDocument* TProject::InstantiateAnyDocOfType(const QByteArray& kind, bool restrictedToActiveGroup)
{
  TDocManager& manager = TDocManager::Instance();
  TDocFactory* factory = manager.FindFactory(kind);
  if (!factory)
    return nullptr;
  // An existing document is reused if it can be activated. With the restriction, one shown only in
  // another group does not count, and a new document is created.
  for (TDocument* document : manager.BuildDocumentList(factory))
    if (ActivateViewOf(document, restrictedToActiveGroup))
      return document;
  TDocument* document = factory->CreateEmpty(nullptr, nullptr, nullptr, true, false);
  if (document)
    InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  return document;
}

void TProject::CloseFileItemInAllFileGroups(TDocument* document)
{
  // The views are collected first because each delete erases an entry from m_items, which would
  // break a loop over it.
  QList<TView*> views;
  for (const auto& item : m_items)
    if (item->document == document && item->view)
      views.append(item->view.data());
  for (TView* view : views)
    delete view; // its item leaves through the view's destroyed signal
}

void TProject::EnsureSomeActiveFileItem()
{
  TFileGroup* group = ActiveFileGroup();
  // RemoveItem leaves the active key null when the active item goes. With A and B in the group and
  // A removed, this activates B.
  if (!group->items.isEmpty() && !group->items.contains(group->activeItem))
    ActivateFileItem(group->items.first());
}

void TProject::EndProject()
{
  // The views are not deleted here, so the connection is cut to keep their later destruction from
  // calling back into the project. No removal signals are sent for the cleared items.
  for (const auto& item : m_items)
    if (item->view)
      disconnect(item->view, &QObject::destroyed, this, nullptr);
  m_items.clear();
  m_groups.clear();
  m_activeGroup = QUuid();
}

void TProject::RemoveItem(const QUuid& key)
{
  // The key is still used after the item is erased, so callers must not pass a reference to the
  // item's own key. The signal comes last, when neither the group nor m_items contains the item.
  const auto found =
      std::find_if(m_items.begin(), m_items.end(), [&key](const auto& item) { return item->key == key; });
  if (found == m_items.end())
    return;
  if (TFileGroup* group = FileGroupFromKey((*found)->group)) {
    group->items.removeAll(key);
    if (group->activeItem == key)
      group->activeItem = QUuid();
  }
  m_items.erase(found);
  emit SignalFileItemRemoved(key);
}

void TProject::OnDocumentRemoved(TDocument* document)
{
  // Keys are gathered before removal because RemoveItem changes m_items. Items whose document
  // pointer is already null are swept out as well.
  QList<QUuid> keys;
  for (const auto& item : m_items)
    if (item->document == document || !item->document)
      keys.append(item->key);
  for (const QUuid& key : keys)
    RemoveItem(key);
}
