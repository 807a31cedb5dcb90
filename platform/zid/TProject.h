#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include "platform/zid/TDocument.h"

// An open file in a file group.
struct TFileItem
{
  QUuid key;
  QPointer<TDocument> document;
};

// A group of files shown together (one tab set of the edit area).
struct TFileGroup
{
  QUuid key;
  QString name;
  QList<QUuid> items;
};

// Where a file is placed: a file group and a tab position (-1: at the end).
struct TFilePlacement
{
  QUuid fileGroup;
  int tabPosition = -1;
  bool IsValidForFileGroup() const { return !fileGroup.isNull(); }
};

// The project of the session: file items in file groups, one group active.
class TProject : public QObject
{
  Q_OBJECT
public:
  static TProject& Instance();

  QUuid CreateEmptyFileGroup(const QString& name = QString());
  TFileGroup* ActiveFileGroup();
  bool SetActiveFileGroup(const QUuid& key);
  TFileGroup* FileGroupFromKey(const QUuid& key);
  QList<QUuid> FileGroupKeys() const;

  // Inserts the document as a file item of the placement's group (the
  // active one, created when there is none); answers the item's key.
  QUuid InsertDoc(TDocument* document, const TFilePlacement& placement = {});
  TFileItem* FileItemFromKey(const QUuid& key);
  QUuid FileGroupKeyFromFileItemKey(const QUuid& key) const;
  TFileItem* FindFirstFileItemReferringTo(const TDocument* document);
  bool IsDocumentReferencedAnywhere(const TDocument* document) const;
  void CloseFileItemInAllFileGroups(const TDocument* document);
  QList<TDocument*> GetDocumentsFromFileItems(const QList<QUuid>& keys) const;

  // Shows a view of the document; false when it has none.
  bool ActivateViewOf(TDocument* document, bool restricted = false);
  // Activates some open document of the kind; false when none is open.
  bool InstantiateAnyDocOfType(const QString& typeName, bool restricted = false);

  void Clear();

signals:
  void SignalFileItemInserted(QUuid fileGroup, QUuid item);
  void SignalFileItemClosed(QUuid fileGroup, QUuid item);
  void SignalActiveFileGroupChanged(QUuid fileGroup);

private:
  TProject() = default;

  QList<TFileGroup> m_groups;
  QList<TFileItem> m_items;
  QUuid m_active;
};
