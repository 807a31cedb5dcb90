/*
 * Keeps the disc's entries as a tree in which a parent owns its children and each child points
 * back to its parent. Compare defines the one order that SortedRow searches by and SortChildren
 * restores; Append and RestoreState add at the end without regard to it, so a sort has to follow
 * them. Sizes start at the files, where ReadListing takes them from the disk, and UpdateSize then
 * carries the totals up into the folders.
 */
#include "model/cd/TDataCdItem.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/cd/DataCdTreeLimits.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kDiscBlock = 2048;
constexpr int kInitialChildren = 20;

} // namespace

TDataCdItem::TDataCdItem()
{
  m_children.reserve(kInitialChildren);
}

TDataCdItem::TDataCdItem(TDataCdItem* parent, const TFileName& fileName, qint64 size, const QDateTime& date)
    : m_title(fileName.GetTitleExQ()), m_fileName(fileName), m_type(EDataCdItemType::kFile), m_size(size),
      m_date(date), m_parent(parent)
{
}

TDataCdItem::TDataCdItem(TDataCdItem* parent, const QString& title)
    : m_title(title), m_type(EDataCdItemType::kFolder), m_parent(parent)
{
  m_children.reserve(kInitialChildren);
}

TDataCdItem::~TDataCdItem() = default;

int TDataCdItem::Compare(const TObject& other) const
{
  const auto& item = static_cast<const TDataCdItem&>(other);
  const bool folder = m_type == EDataCdItemType::kFolder;
  const bool otherFolder = item.m_type == EDataCdItemType::kFolder;
  // Needed before the comparison by type, because kFile is numerically below kFolder and would put
  // files first.
  if (folder != otherFolder)
    return folder ? -1 : 1;
  if (m_type != item.m_type)
    return m_type < item.m_type ? -1 : 1;
  if (const int titles = m_title.compare(item.m_title, Qt::CaseInsensitive))
    return titles;
  // Separates files of one title that come from different directories.
  return m_fileName.qString().compare(item.m_fileName.qString(), Qt::CaseInsensitive);
}

void TDataCdItem::WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  // Size and date are not written; ReadListing takes them from the disk after a read.
  stream.SetValue(m_fileName, "fn");
  stream.SetValue(m_title, "tit");
  stream.SetValue(qint32(m_type), "typ");
  // Children are numbered from 0 without gaps, since reading stops at the first number it does not
  // find.
  for (size_t row = 0; row < m_children.size(); ++row)
    m_children[row]->WriteState(stream, context, "chi", int(row));
}

bool TDataCdItem::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  auto* limits = static_cast<TDataCdTreeLimits*>(context);
  // False tells the parent's loop that its children have ended, whether the section is absent or
  // the limits refused the item.
  if (!section.Exists() || (limits && !limits->Admit()))
    return false;
  m_fileName = stream.GetValue(m_fileName, "fn");
  m_title = stream.GetValue(m_title, "tit");
  m_type = EDataCdItemType(stream.GetValue(qint32(m_type), "typ"));
  // Raised only while the children are read; no return may come between this and the matching
  // decrement.
  if (limits)
    ++limits->depth;
  for (int row = 0;; ++row) {
    // Starts as an untitled folder, which it remains if the stream has no "typ" for it. The one
    // made for the row past the last is thrown away.
    auto child = std::make_unique<TDataCdItem>(this, QString());
    if (!child->RestoreState(stream, context, "chi", row))
      break;
    m_children.push_back(std::move(child));
  }
  if (limits)
    --limits->depth;
  return true;
}

int TDataCdItem::Row() const
{
  // A linear search by address, so the cost grows with the number of siblings.
  if (!m_parent)
    return -1;
  const auto& siblings = m_parent->m_children;
  const auto found =
      std::find_if(siblings.begin(), siblings.end(),
                   [this](const std::unique_ptr<TDataCdItem>& item) { return item.get() == this; });
  return found == siblings.end() ? -1 : int(found - siblings.begin());
}

int TDataCdItem::SortedRow(const TDataCdItem& item) const
{
  // Binary search, valid only while the children are sorted. An equal item goes after those
  // present: with "b.wav" and "d.wav" held, "c.wav" gets row 1.
  const auto place = std::upper_bound(
      m_children.begin(), m_children.end(), &item,
      [](const TDataCdItem* a, const std::unique_ptr<TDataCdItem>& b) { return a->Compare(*b) < 0; });
  return int(place - m_children.begin());
}

int TDataCdItem::InsertSorted(std::unique_ptr<TDataCdItem> item)
{
  const int row = SortedRow(*item);
  item->m_parent = this;
  m_children.insert(m_children.begin() + row, std::move(item));
  return row;
}

void TDataCdItem::Append(std::unique_ptr<TDataCdItem> item)
{
  item->m_parent = this;
  m_children.push_back(std::move(item));
}

std::unique_ptr<TDataCdItem> TDataCdItem::Take(int row)
{
  // Moved out first, so that erase drops an empty slot and the item lives on. Its parent pointer
  // still names this folder until InsertSorted or Append sets it anew. The row is not checked.
  std::unique_ptr<TDataCdItem> item = std::move(m_children[size_t(row)]);
  m_children.erase(m_children.begin() + row);
  return item;
}

void TDataCdItem::DeleteChildren()
{
  m_children.clear();
}

void TDataCdItem::SortChildren()
{
  std::stable_sort(m_children.begin(), m_children.end(),
                   [](const std::unique_ptr<TDataCdItem>& a, const std::unique_ptr<TDataCdItem>& b) {
                     return a->Compare(*b) < 0;
                   });
}

TDataCdItem* TDataCdItem::FindTitle(const QString& title) const
{
  for (const auto& child : m_children)
    if (child->m_title.compare(title, Qt::CaseInsensitive) == 0)
      return child.get();
  return nullptr;
}

TDataCdItem* TDataCdItem::FindFolder(const QString& title) const
{
  for (const auto& child : m_children)
    if (child->m_type == EDataCdItemType::kFolder && child->m_title.compare(title, Qt::CaseInsensitive) == 0)
      return child.get();
  return nullptr;
}

bool TDataCdItem::LiesIn(const TDataCdItem& folder) const
{
  for (const TDataCdItem* item = this; item; item = item->m_parent)
    if (item == &folder)
      return true;
  return false;
}

void TDataCdItem::ReadListing()
{
  if (IsFile()) {
    const QFileInfo info(m_fileName.qString());
    // A file gone from the disk keeps its entry, with size 0 and no date. Folder totals stay as
    // they were until UpdateSize runs.
    m_size = info.isFile() ? info.size() : 0;
    m_date = info.isFile() ? info.lastModified() : QDateTime();
    return;
  }
  for (const auto& child : m_children)
    child->ReadListing();
}

qint64 TDataCdItem::UpdateSize()
{
  if (IsFile())
    return m_size;
  qint64 total = 0;
  // The recursion also refreshes the cached total of each folder below.
  for (const auto& child : m_children)
    total += child->UpdateSize();
  m_size = total;
  return total;
}

int TDataCdItem::CountFolders() const
{
  if (IsFile())
    return 0;
  // Counts itself, so a root with one empty folder answers 2.
  int count = 1;
  for (const auto& child : m_children)
    count += child->CountFolders();
  return count;
}

int TDataCdItem::CountFiles() const
{
  if (IsFile())
    return 1;
  int count = 0;
  for (const auto& child : m_children)
    count += child->CountFiles();
  return count;
}

qint64 TDataCdItem::GetSizeOnDisc(bool roundToBlocks) const
{
  // Adding 2047 before the division rounds up: 1 gives 2048, 2048 stays 2048, 2049 gives 4096, and
  // an empty file takes 0.
  if (IsFile())
    return roundToBlocks ? (m_size + kDiscBlock - 1) / kDiscBlock * kDiscBlock : m_size;
  qint64 total = 0;
  for (const auto& child : m_children)
    total += child->GetSizeOnDisc(roundToBlocks);
  return total;
}
