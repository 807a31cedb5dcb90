#include "platform/zid/TProject.h"

#include "platform/zid/TDocManager.h"
#include "platform/zid/TDocument.h"

TProject& TProject::Instance()
{
  static TProject* project = new TProject; // lives until the process ends
  return *project;
}

QUuid TProject::CreateEmptyFileGroup(const QString& name)
{
  TFileGroup group;
  group.key = QUuid::createUuid();
  group.name = name.isEmpty() ? tr("File Group %1").arg(m_groups.size() + 1) : name;
  m_groups.append(group);
  if (m_active.isNull())
    SetActiveFileGroup(group.key);
  return group.key;
}

TFileGroup* TProject::ActiveFileGroup()
{
  return FileGroupFromKey(m_active);
}

bool TProject::SetActiveFileGroup(const QUuid& key)
{
  if (!FileGroupFromKey(key))
    return false;
  if (m_active != key) {
    m_active = key;
    emit SignalActiveFileGroupChanged(key);
  }
  return true;
}

TFileGroup* TProject::FileGroupFromKey(const QUuid& key)
{
  for (TFileGroup& group : m_groups) {
    if (group.key == key)
      return &group;
  }
  return nullptr;
}

QList<QUuid> TProject::FileGroupKeys() const
{
  QList<QUuid> keys;
  for (const TFileGroup& group : m_groups)
    keys << group.key;
  return keys;
}

QUuid TProject::InsertDoc(TDocument* document, const TFilePlacement& placement)
{
  if (!document)
    return {};
  TFileGroup* group =
      placement.IsValidForFileGroup() ? FileGroupFromKey(placement.fileGroup) : ActiveFileGroup();
  if (!group)
    group = FileGroupFromKey(CreateEmptyFileGroup());
  TFileItem item{QUuid::createUuid(), document};
  m_items.append(item);
  const int position = placement.tabPosition;
  if (position >= 0 && position <= group->items.size())
    group->items.insert(position, item.key);
  else
    group->items.append(item.key);
  emit SignalFileItemInserted(group->key, item.key);
  return item.key;
}

TFileItem* TProject::FileItemFromKey(const QUuid& key)
{
  for (TFileItem& item : m_items) {
    if (item.key == key)
      return &item;
  }
  return nullptr;
}

QUuid TProject::FileGroupKeyFromFileItemKey(const QUuid& key) const
{
  for (const TFileGroup& group : m_groups) {
    if (group.items.contains(key))
      return group.key;
  }
  return {};
}

TFileItem* TProject::FindFirstFileItemReferringTo(const TDocument* document)
{
  for (TFileItem& item : m_items) {
    if (document && item.document == document)
      return &item;
  }
  return nullptr;
}

bool TProject::IsDocumentReferencedAnywhere(const TDocument* document) const
{
  for (const TFileItem& item : m_items) {
    if (document && item.document == document)
      return true;
  }
  return false;
}

void TProject::CloseFileItemInAllFileGroups(const TDocument* document)
{
  for (int i = m_items.size() - 1; i >= 0; --i) {
    if (m_items[i].document != document)
      continue;
    const QUuid key = m_items[i].key;
    const QUuid group = FileGroupKeyFromFileItemKey(key);
    if (TFileGroup* g = FileGroupFromKey(group))
      g->items.removeAll(key);
    m_items.removeAt(i);
    emit SignalFileItemClosed(group, key);
  }
}

QList<TDocument*> TProject::GetDocumentsFromFileItems(const QList<QUuid>& keys) const
{
  QList<TDocument*> documents;
  for (const QUuid& key : keys) {
    for (const TFileItem& item : m_items) {
      if (item.key == key && item.document && !documents.contains(item.document))
        documents << item.document;
    }
  }
  return documents;
}

bool TProject::ActivateViewOf(TDocument* document, bool /*restricted*/)
{
  return document && document->ActivateAnyView();
}

bool TProject::InstantiateAnyDocOfType(const QString& typeName, bool restricted)
{
  for (TDocument* document : TDocManager::Instance().Documents()) {
    if (document->DocTypeName() == typeName && ActivateViewOf(document, restricted))
      return true;
  }
  return false;
}

void TProject::Clear()
{
  m_items.clear();
  m_groups.clear();
  m_active = QUuid();
}
