/*
 * Keeps one process-wide list of used files for the document kinds, newest first, and announces
 * changes by signals. Adding a file puts it at the front and then trims its kind; the subset
 * queries filter the list without reordering it, so their results are newest first too. The
 * functions that take a document type turn it into a factory id through the document manager. The
 * general settings save and reload the list through WriteState and RestoreState, where the section
 * index carries the order.
 */
#include "framework/appkit/TFileHistorian.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"

#include <algorithm>

QStringList TLruFile::ExplodeStringOfFileNames(const QString& text)
{
  // Empty parts are dropped, so "a||b|" gives two names and an empty text gives an empty list.
  return text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

void TFileHistorian::EmitUpdated()
{
  emit SignalUpdated();
  emit SignalUpdatedFileHistory();
  emit SignalUpdatedFavouriteList();
}

std::vector<TLruFile> TFileHistorian::ExtractSubSet(EFileHistory history, int docType) const
{
  const TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(docType);
  std::vector<TLruFile> list;
  // A type without a factory yields an empty list.
  if (!factory)
    return list;
  for (const TLruFile& file : m_files)
    if (file.factoryId == factory->Id() && (history != kFileHistoryFavourites || file.favourite))
      list.push_back(file);
  return list;
}

void TFileHistorian::UpdateList(EFileHistory history, const std::vector<TLruFile>& list, int docType)
{
  const TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(docType);
  if (!factory)
    return;
  const QByteArray id = factory->Id();
  // Entries are matched by name alone: the order and other fields of the edited copy are ignored,
  // and names new to the history are not added.
  const auto listed = [&list](const TLruFile& file) {
    return std::any_of(list.begin(), list.end(),
                       [&file](const TLruFile& entry) { return entry.name == file.name; });
  };
  if (history == kFileHistoryFavourites) {
    for (TLruFile& file : m_files)
      if (file.factoryId == id)
        file.favourite = listed(file);
  } else {
    // An empty list forgets the whole kind, favourites included; other kinds stay.
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&](const TLruFile& file) { return file.factoryId == id && !listed(file); }),
                  m_files.end());
  }
  EmitUpdated();
}

namespace {
// The lists live in the general settings, so that they outlast the run.
const TAutoSetting kFileHistorySetting(
    "FileHistory", [](TTaggedInputStream& stream) { TFileHistorian::Instance().RestoreState(stream); },
    [](TTaggedOutputStream& stream) { TFileHistorian::Instance().WriteState(stream); });
} // namespace

TFileHistorian& TFileHistorian::Instance()
{
  // Never deleted, so no destructor runs at exit while other static objects may still use it.
  static TFileHistorian* historian = new TFileHistorian; // lives as long as the process
  return *historian;
}

void TFileHistorian::AddRecentFile(const TFileName& name, const QByteArray& factoryId,
                                   const QDateTime& fileDate, const QDateTime& used, int context)
{
  if (name.IsEmpty())
    return;
  // The favourite mark is the one thing kept from the old entry; dates and context are replaced. A
  // file saved with context 2 and then opened with 0 no longer counts as created but not opened.
  bool favourite = false;
  for (int i = 0; i < m_files.size(); ++i) {
    if (m_files.at(i).name == name && m_files.at(i).factoryId == factoryId) {
      favourite = m_files.at(i).favourite;
      m_files.removeAt(i);
      break;
    }
  }
  m_files.prepend(TLruFile{name, factoryId, fileDate, used, context, favourite});
  Trim(factoryId);
  EmitUpdated();
}

void TFileHistorian::RemoveFile(const TFileName& name)
{
  const int before = m_files.size();
  // Drops the name from the lists of all kinds, not just one.
  m_files.erase(
      std::remove_if(m_files.begin(), m_files.end(), [&name](const TLruFile& f) { return f.name == name; }),
      m_files.end());
  if (m_files.size() != before)
    EmitUpdated();
}

void TFileHistorian::RenameFile(const TFileName& oldName, const TFileName& newName)
{
  bool changed = false;
  // A renamed entry keeps its place, dates and favourite mark.
  for (TLruFile& file : m_files)
    if (file.name == oldName)
      file.name = newName, changed = true;
  if (changed)
    EmitUpdated();
}

void TFileHistorian::SetFavourite(const TFileName& name, bool favourite)
{
  for (TLruFile& file : m_files)
    if (file.name == name)
      file.favourite = favourite;
  EmitUpdated();
}

void TFileHistorian::Clear()
{
  m_files.clear();
  EmitUpdated();
}

QList<TLruFile> TFileHistorian::ExtractSubSet(const QByteArray& factoryId) const
{
  QList<TLruFile> list;
  for (const TLruFile& file : m_files)
    if (factoryId.isEmpty() || file.factoryId == factoryId)
      list.append(file);
  return list;
}

void TFileHistorian::SetMaxCount(int count)
{
  // Zero or a negative count becomes 1.
  m_maxCount = qMax(1, count);
  // The ids are collected first because Trim removes entries from m_files, which must not happen
  // while the loop iterates over it.
  QList<QByteArray> ids;
  for (const TLruFile& file : m_files)
    if (!ids.contains(file.factoryId))
      ids.append(file.factoryId);
  for (const QByteArray& id : ids)
    Trim(id);
}

void TFileHistorian::Trim(const QByteArray& factoryId)
{
  int count = 0;
  for (const TLruFile& file : m_files)
    count += file.factoryId == factoryId;
  // Walks from the oldest entry, so a removal does not shift the indexes still to be visited.
  // Favourites count towards the limit but are skipped: with a limit of 20 and 21 entries whose
  // oldest is a favourite, the next older entry that is no favourite goes.
  for (int i = m_files.size() - 1; i >= 0 && count > m_maxCount; --i) {
    if (m_files.at(i).factoryId == factoryId && !m_files.at(i).favourite) {
      m_files.removeAt(i);
      --count;
    }
  }
}

void TFileHistorian::WriteState(TTaggedOutputStream& stream) const
{
  stream.SetValue(int(m_files.size()), "n");
  for (int i = 0; i < m_files.size(); ++i) {
    const TLruFile& file = m_files.at(i);
    TTaggedSectionScope section(stream, "lru", i);
    stream.SetValue(file.name, "fn");
    stream.SetValue(file.factoryId, "fid");
    stream.SetValue(file.fileDate.toString(Qt::ISODateWithMs), "fd");
    stream.SetValue(file.used.toString(Qt::ISODateWithMs), "us");
    stream.SetValue(file.context, "ctx");
    stream.SetValue(file.favourite, "fav");
  }
}

void TFileHistorian::RestoreState(TTaggedInputStream& stream)
{
  m_files.clear();
  // The stored count is only trusted as far as the entries are there.
  const int count = stream.GetValue(0, "n");
  // Stops at the first missing section: a count of 5 with sections 0 to 2 restores three entries.
  for (int i = 0; i < count && stream.ExistKey("lru", i); ++i) {
    TTaggedSectionScope section(stream, "lru", i);
    TLruFile file;
    file.name = stream.GetValue(TFileName(), "fn");
    file.factoryId = stream.GetValue(QByteArray(), "fid");
    // A missing or unreadable date becomes a null QDateTime.
    file.fileDate = QDateTime::fromString(stream.GetValue(QString(), "fd"), Qt::ISODateWithMs);
    file.used = QDateTime::fromString(stream.GetValue(QString(), "us"), Qt::ISODateWithMs);
    file.context = stream.GetValue(0, "ctx");
    file.favourite = stream.GetValue(false, "fav");
    if (!file.name.IsEmpty())
      m_files.append(file);
  }
  EmitUpdated();
}
