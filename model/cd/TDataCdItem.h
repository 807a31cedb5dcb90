#pragma once

// One entry of the data disc project: the disc itself (the root), a folder
// made in the project, or a reference to a file on disk that is read only
// when the disc is written. Folders own their children and keep them sorted
// (folders first, then by title without regard to case), and cache the
// total size of the files below them. Main thread, but for the writing
// task, which reads the tree while the progress window keeps it unchanged.

#include "foundation/core/TFileName.h"
#include "foundation/core/TObject.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

enum class EDataCdItemType : qint32
{
  kRoot = 0,
  kFile = 1,
  kFolder = 2
};

class TDataCdItem : public TObject
{
public:
  // The root.
  TDataCdItem();
  // A file: its title is the file's name with its extension.
  TDataCdItem(TDataCdItem* parent, const TFileName& fileName, qint64 size, const QDateTime& date);
  // A folder.
  TDataCdItem(TDataCdItem* parent, const QString& title);
  ~TDataCdItem() override;

  TDataCdItem(const TDataCdItem&) = delete;
  TDataCdItem& operator=(const TDataCdItem&) = delete;

  // Folders before anything else, then by type, then by title and by file
  // name, both without regard to case.
  int Compare(const TObject& other) const override;
  // The section holds "fn", "tit", "typ" and one section "chi" per child.
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  // A missing tag keeps the current value; the children read are appended
  // unchecked. A context, when given, is the TDataCdTreeLimits of the read.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;

  EDataCdItemType Type() const { return m_type; }
  bool IsFile() const { return m_type == EDataCdItemType::kFile; }
  // A folder or the root: an item that holds others.
  bool HoldsItems() const { return !IsFile(); }
  const QString& Title() const { return m_title; }
  void SetTitle(const QString& title) { m_title = title; }
  const TFileName& FileName() const { return m_fileName; }
  qint64 Size() const { return m_size; }
  const QDateTime& Date() const { return m_date; }
  TDataCdItem* Parent() const { return m_parent; }

  const std::vector<std::unique_ptr<TDataCdItem>>& Children() const { return m_children; }
  int ChildCount() const { return int(m_children.size()); }
  TDataCdItem* Child(int row) const { return m_children[size_t(row)].get(); }
  // The item's row among its parent's children; -1 for the root or an item
  // no longer held.
  int Row() const;
  // The row at which the item would be inserted to keep the order.
  int SortedRow(const TDataCdItem& item) const;
  // Inserts at the sorted row (answered) and takes the item.
  int InsertSorted(std::unique_ptr<TDataCdItem> item);
  void Append(std::unique_ptr<TDataCdItem> item);
  std::unique_ptr<TDataCdItem> Take(int row);
  void DeleteChildren();
  // After a move that appended: restores the order.
  void SortChildren();
  // The first child with the title, compared without regard to case.
  TDataCdItem* FindTitle(const QString& title) const;
  // The first child folder with the title, compared without regard to case.
  TDataCdItem* FindFolder(const QString& title) const;
  // Whether this item lies at or below `folder`.
  bool LiesIn(const TDataCdItem& folder) const;

  // Takes the sizes and dates of the files below from the disk.
  void ReadListing();
  // Recomputes and caches the folder totals below; answers this item's.
  qint64 UpdateSize();
  // Folders below, this one included (0 for a file).
  int CountFolders() const;
  int CountFiles() const;
  // The bytes of the files below; with rounding each file takes whole
  // blocks of 2048 bytes.
  qint64 GetSizeOnDisc(bool roundToBlocks) const;

private:
  QString m_title;
  TFileName m_fileName;
  EDataCdItemType m_type = EDataCdItemType::kRoot;
  qint64 m_size = 0;
  QDateTime m_date;
  std::vector<std::unique_ptr<TDataCdItem>> m_children;
  TDataCdItem* m_parent = nullptr;
};
