#include "gui/filebrowser/TFileInfoCache.h"

#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TaggedStreamCodec.h"
#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/filebrowser/ProbeAudioFile.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TaggedList.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/FormatRegistry.h"
#include "model/medialinks/MontageSamplePatternHook.h"

#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

const char kStreamName[] = "FileInfoReg";
const char kCacheFileName[] = "FileInfoCache.dat";
const int kStreamCode = TTaggedStream::kBinaryMode;

// What a listing needs to know of a file before its audio facts, from one
// status call: the file's existence, kind and size are asked through the
// same call that gives its modification time, as the file system stores it
// (a time of the local clock would cost a time-zone lookup per file and is
// ambiguous for an hour a year).
struct TFileStatus
{
  bool regularWithBytes = false;
  qint64 modifiedMs = 0;
};

TFileStatus StatusOf(const QString& path)
{
  TFileStatus status;
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return status;
  status.regularWithBytes = S_ISREG(st.st_mode) && st.st_size > 0;
  status.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  return status;
}

// Extensions that name audio formats but whose files are not worth opening
// to list them: headerless data and text.
bool IsProbedAudioExtension(const QString& extension)
{
  static const QStringList kSkipped = {"raw", "bin", "txt", "$$$"};
  return !extension.isEmpty() && !kSkipped.contains(extension, Qt::CaseInsensitive) &&
         IsKnownExtension(extension);
}

// The entries of a cache file in its binary form, taken as its records
// come, without building its sections: the values of the "itm" sections of
// its "sta" section, and the count stored there.
class TCacheFileEntries : public TaggedStreamCodec::IBinaryRecordVisitor
{
public:
  void EnterSection(std::string_view name, qint32 index) override
  {
    ++m_depth;
    if (m_depth == 1)
      m_inList = name == TaggedList::kStateSection && index == 0;
    else if (m_depth == 2)
      m_item = m_inList && name == TaggedList::kItemSection ? ItemAt(index) : nullptr;
  }
  void LeaveSection() override
  {
    if (m_depth == 2)
      m_item = nullptr;
    else if (m_depth == 1)
      m_inList = false;
    --m_depth;
  }
  void Value(std::string_view tag, qint32 index, const TTaggedValue& value) override
  {
    if (index != 0)
      return;
    if (m_depth == 2 && m_item)
      m_item->ReadValue(tag, value);
    else if (m_depth == 1 && m_inList && tag == TaggedList::kCountTag && value.type == TTaggedValue::kInt32)
      m_count = qint64(value.integer);
  }

  // Entries 0, 1, ... up to the stored count or the first one missing.
  std::vector<TFileInfoRecord> Take()
  {
    std::vector<TFileInfoRecord> entries;
    for (qint64 i = 0; i < m_count; ++i) {
      if (i < qint64(m_items.size())) {
        entries.push_back(std::move(m_items[size_t(i)]));
        continue;
      }
      const auto stray = m_strays.constFind(qint32(i));
      if (stray == m_strays.constEnd())
        break;
      entries.push_back(*stray);
    }
    return entries;
  }

private:
  // Items come in index order; one written out of order is kept aside.
  TFileInfoRecord* ItemAt(qint32 index)
  {
    if (index < 0)
      return nullptr;
    if (size_t(index) < m_items.size())
      return &m_items[size_t(index)];
    if (size_t(index) == m_items.size()) {
      const auto stray = m_strays.find(index);
      m_items.push_back(stray == m_strays.end() ? TFileInfoRecord() : *stray);
      return &m_items.back();
    }
    return &m_strays[index];
  }

  int m_depth = 0;
  bool m_inList = false;
  TFileInfoRecord* m_item = nullptr;
  qint64 m_count = 0;
  std::vector<TFileInfoRecord> m_items;
  QHash<qint32, TFileInfoRecord> m_strays;
};

// The entries of a cache file of either stored form; the error names the
// file and the cause for a damaged or foreign one.
TStatus ReadCacheEntries(const QByteArray& bytes, const QString& source,
                         std::vector<TFileInfoRecord>& entries)
{
  TCacheFileEntries walked;
  const TaggedStreamCodec::TDecoded binary = TaggedStreamCodec::WalkBinary(bytes, walked);
  if (binary.ok) {
    if (!binary.checksumOk)
      return TaggedList::ReadError(source, QT_TRANSLATE_NOOP("QFile", "it is damaged."));
    if (binary.header != QLatin1String(kStreamName))
      return TaggedList::ReadError(source, QT_TRANSLATE_NOOP("QFile", "it is a file of another kind."));
    entries = walked.Take();
    return {};
  }
  return ReadTaggedBytes(entries, bytes, source, kStreamName, kStreamCode);
}

} // namespace

TFileInfoCache::TFileInfoCache(TClock clock) : m_clock(std::move(clock)) {}

TFileInfoCache& TFileInfoCache::Instance()
{
  static TFileInfoCache cache;
  return cache;
}

int64_t TFileInfoCache::Now() const
{
  return m_clock ? m_clock() : GetMacMilliseconds();
}

TFileName TFileInfoCache::GetFileInfoCacheName(const TFileName& folder)
{
  if (folder.IsEmpty())
    return {};
  const QString mementos = TAppSettings::GetMementoFolder(folder.qString());
  return mementos.isEmpty() ? TFileName() : TFileName(mementos + kCacheFileName);
}

TFileInfoCache::TListedFile::TListedFile(const QFileInfo& file)
    : path(file.absoluteFilePath()), folder(TFileName(path).GetPath()), name(file.fileName()),
      suffix(file.suffix())
{
}

TFileInfoRecord TFileInfoCache::GetFileAudioInfo(const QFileInfo& info)
{
  const TListedFile file(info);
  const TFileStatus status = StatusOf(file.path);
  if (!status.regularWithBytes)
    return {};
  const QString& folder = file.folder;
  const QString& key = file.name;
  const qint64 modified = status.modifiedMs;

  auto table = m_folders.find(folder);
  if (table == m_folders.end() || table->isEmpty()) {
    LoadFileInfoCache(folder);
    table = m_folders.find(folder);
  }
  if (table != m_folders.end()) {
    const auto found = table->constFind(key);
    if (found != table->constEnd() && found->IsKnown() && found->ModificationTime() == modified)
      return *found;
  }
  return Probe(file, modified);
}

TFileInfoRecord TFileInfoCache::Probe(const TListedFile& file, qint64 modified)
{
  TFileInfoRecord answer;
  const TFileName name(file.path);
  const QString& extension = file.suffix;
  if (extension.compare(QLatin1String("mon"), Qt::CaseInsensitive) == 0) {
    TSamplePattern pattern;
    if (g_montageSamplePatterns->ReadSamplePatternFromFile(name, pattern)) {
      answer.SetChannels(pattern.GetChannelCount());
      answer.SetSampleRate(pattern.GetSampleRate());
      answer.SetBitDepth(-32);
    } else {
      answer.SetUnknown(true);
    }
    return StoreFileAudioInfo(file, answer, modified);
  }
  if (!IsProbedAudioExtension(extension))
    return answer;

  const TAudioFileProbe probe = ProbeAudioFile(name);
  answer.SetSampleRate(probe.pattern.GetSampleRate());
  answer.SetChannels(probe.pattern.GetChannelCount());
  answer.SetFrames(probe.frames);
  answer.SetType(QString::fromLatin1(TFileTypeInfo::DefaultKey(probe.formatId)));
  const int bits = probe.pattern.Format().bits;
  answer.SetBitDepth(IsFloatCode(probe.pattern.GetFormatCode()) ? -bits : bits);
  // Formats report their bit rate in bits per second; the lists show kbit/s.
  answer.SetBitRate(qint32(probe.bitRate / 1000));
  answer.SetUnknown(probe.failed);
  if (answer.SampleRate() != 0 || probe.failed)
    return StoreFileAudioInfo(file, answer, modified);
  return answer;
}

TFileInfoRecord TFileInfoCache::StoreFileAudioInfo(const TListedFile& file, const TFileInfoRecord& info,
                                                   qint64 modified)
{
  TFileInfoRecord stored = info;
  stored.SetTitle(file.name);
  stored.SetModificationTime(modified);
  m_folders[file.folder].insert(file.name, stored);
  MarkDirty(file.folder);
  return stored;
}

void TFileInfoCache::MarkDirty(const QString& folder)
{
  m_dirty.insert(folder);
  m_lastChange = Now();
  TGuiApplication::WakeRegularTasks();
}

TFileInfoCache::TFileTable TFileInfoCache::LoadFileInfoCache(const QString& folder)
{
  const TFileName cacheName = GetFileInfoCacheName(folder);
  if (cacheName.IsEmpty())
    return {};
  QFile in(cacheName.qString());
  if (!in.open(QIODevice::ReadOnly))
    return {};
  std::vector<TFileInfoRecord> entries;
  if (const TStatus read = ReadCacheEntries(in.readAll(), cacheName.qString(), entries); !read) {
    // The folder is listed by probing its files again; the next save
    // replaces the file. Told once, however often the folder is asked.
    if (!std::exchange(m_reported[cacheName.qString()], true))
      qWarning().noquote() << read.Error().text;
    return {};
  }
  TFileTable table;
  table.reserve(int(entries.size()));
  bool dropped = false;
  for (const TFileInfoRecord& info : entries) {
    // A name from the file that is not one element of this folder (a
    // damaged or planted entry) would test and describe a file elsewhere.
    // Entries of files no longer there are only asked for by a file of
    // that name; they are dropped before the table is next written.
    const TFileName title(info.Title());
    if (title.HasGoodElementFormat())
      table.insert(info.Title(), info);
    else
      dropped = true;
  }
  m_folders.insert(folder, table);
  m_unverified.insert(folder);
  TGuiApplication::WakeRegularTasks();
  if (dropped)
    MarkDirty(folder);
  return table;
}

bool TFileInfoCache::DropAbsentEntries(const QString& folder)
{
  auto table = m_folders.find(folder);
  if (table == m_folders.end() || table->isEmpty())
    return false;
  // The names in the folder, read once: testing every entry on its own
  // would cost one file-system lookup per cached file.
  QSet<QString> present;
  for (QDirIterator names(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
       names.hasNext();) {
    names.next();
    present.insert(names.fileName());
  }
  bool dropped = false;
  for (auto entry = table->begin(); entry != table->end();) {
    if (present.contains(entry.key())) {
      ++entry;
    } else {
      entry = table->erase(entry);
      dropped = true;
    }
  }
  return dropped;
}

bool TFileInfoCache::SaveFileInfoCaches(bool force)
{
  if (m_dirty.isEmpty() && m_unverified.isEmpty())
    return false;
  const int64_t now = Now();
  if (!force && now <= m_lastChange + kSaveDelayMs)
    return true;
  // Loaded tables are checked against their folders here, not while a list
  // is being filled.
  for (const QString& folder : std::as_const(m_unverified))
    if (DropAbsentEntries(folder))
      m_dirty.insert(folder);
  m_unverified.clear();
  if (m_dirty.isEmpty())
    return false;
  for (const QString& folder : std::as_const(m_dirty)) {
    // A folder whose cache cannot be written is listed by probing again.
    (void)ResultOf(QString(), [&] {
      const TFileName cacheName = GetFileInfoCacheName(folder);
      if (cacheName.IsEmpty())
        return;
      const QList<TFileInfoRecord> entries = m_folders.value(folder).values();
      if (const TStatus saved = SaveTaggedFile(entries, cacheName, kStreamName, kStreamCode); !saved)
        qWarning().noquote() << saved.Error().text;
    });
  }
  m_dirty.clear();
  m_lastChange = now;
  return false;
}

TFileInfoRecord GetFileAudioInfo(const QFileInfo& file)
{
  return TFileInfoCache::Instance().GetFileAudioInfo(file);
}

bool SaveFileInfoCaches(bool force)
{
  return TFileInfoCache::Instance().SaveFileInfoCaches(force);
}
