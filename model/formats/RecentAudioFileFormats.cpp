/*
 * Keeps a list of format presets in memory, newest first, and carries it from one run to the next
 * in a settings file. Every access goes through one shared list: the lookup picks an entry by
 * format, type and context, and adding puts a fresh copy in front. Registration ties loading to
 * the start and saving to the end of the program. Only adding marks the list as changed, and
 * saving depends on that mark, so conforming an existing entry does not by itself cause a write.
 */
#include "model/formats/RecentAudioFileFormats.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {
const char* const kStreamName = "AudioFileFormatConfig";
const char* const kListSection = "cfg";
const char* const kCountTag = "cnt";
const char* const kItemSection = "itm";
const char* const kFile = "Presets/AudioFileFormat/Recents.dat";

struct TRecentList
{
  // The list owns its presets through pointers, so moving entries within the vector leaves
  // handed-out addresses valid. They end when the entry is replaced or the list is reloaded or
  // emptied.
  std::vector<std::unique_ptr<TAudioFileFormatConfig>> entries;
  bool changed = false;
};

TRecentList& List()
{
  static TRecentList list;
  return list;
}

// Searches from the newest entry on and returns at once on a full match; otherwise the best
// candidate seen is the answer, or null. An empty context accepts the first entry that meets the
// other conditions.
TAudioFileFormatConfig* Lookup(const QByteArray& context, int type, int format)
{
  TAudioFileFormatConfig* candidate = nullptr;
  for (const auto& entry : List().entries) {
    if (format != 0) {
      if (entry->Format() != format)
        continue;
      // The first entry of the format is remembered even if its type differs, as a fallback when
      // no entry has both.
      if (!candidate)
        candidate = entry.get();
      if (type != 0 && entry->FileType() != type)
        continue;
      if (context.isEmpty())
        return entry.get();
      // A match in format and type replaces the fallback, but the search continues, because a
      // later entry may belong to the wanted context.
      candidate = entry.get();
      if (entry->ContextName() == context)
        return entry.get();
    } else {
      if (context.isEmpty())
        return entry.get();
      if (!candidate)
        candidate = entry.get();
      if (entry->ContextName() == context)
        return entry.get();
    }
  }
  return candidate;
}

void StartRecentFormats()
{
  LoadRecentFormats(RecentFormatsFileName());
}

void EndRecentFormats()
{
  // Both branches leave the list empty; without permission to write, this run's choices are
  // dropped.
  if (TAutoSetting::CanWriteSettings())
    SaveRecentFormats(RecentFormatsFileName());
  else
    ResetRecentFormats();
}

} // namespace

void RegisterRecentFormats()
{
  // The local static registers once, however often the function is called.
  static const TAutoSetting recentFormats("AudioFileFormat", StartRecentFormats, EndRecentFormats, nullptr);
}

TAudioFileFormatConfig* FindRecentFormat(const QByteArray& context, int type, int format,
                                         const TSamplePattern* source, bool create)
{
  TAudioFileFormatConfig* answer = Lookup(context, type, format);
  if (!answer) {
    if (!create)
      return nullptr;
    if (!source)
      return AddRecentFormat(context, TAudioFileFormatConfig());
    answer = AddRecentFormat(context, TAudioFileFormatConfig(*source, false));
  }
  if (source) {
    // A format without a type serves as the type too. Without a format the entry keeps its own
    // type and format and is only fitted to the source.
    if (format != 0)
      answer->ConformToFileType(type != 0 ? type : format, format, source, true);
    else
      answer->ConformToFileType(answer->FileType(), answer->Format(), source, true);
  }
  return answer;
}

TAudioFileFormatConfig* AddRecentFormat(const QByteArray& context, const TAudioFileFormatConfig& preset)
{
  TRecentList& list = List();
  // The old entry goes before the new one is inserted, so a repeated choice moves to the front
  // instead of appearing twice.
  if (TAudioFileFormatConfig* same = Lookup(context, preset.FileType(), preset.Format())) {
    for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
      if (it->get() == same) {
        list.entries.erase(it);
        break;
      }
    }
  }
  auto entry = std::make_unique<TAudioFileFormatConfig>(preset);
  // The list's entries are nobody's editor view.
  entry->LinkEncoding(nullptr);
  entry->LinkAttributes(nullptr);
  entry->SetContextName(context);
  list.entries.insert(list.entries.begin(), std::move(entry));
  list.changed = true;
  return list.entries.front().get();
}

QString RecentFormatsFileName()
{
  return TAutoSetting::GetSettingsRoot() + QLatin1Char('/') + QLatin1String(kFile);
}

void LoadRecentFormats(const QString& fileName)
{
  if (!QFileInfo::exists(fileName))
    return;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(fileName));
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kStreamName))
    return;
  // Entries are collected aside and replace the list only at the end, so the early returns above
  // leave it untouched.
  std::vector<std::unique_ptr<TAudioFileFormatConfig>> entries;
  {
    TTaggedSectionScope scope(stream, kListSection);
    if (scope.Exists()) {
      const int count = stream.GetValue(0, kCountTag);
      // The loop stops at the stored count or the first missing section, whichever comes first. An
      // entry that cannot be restored is skipped and the others keep their order.
      for (int i = 0; i < count && stream.ExistKey(kItemSection, i); ++i) {
        auto entry = std::make_unique<TAudioFileFormatConfig>();
        if (entry->RestoreState(stream, kItemSection, i, 0))
          entries.push_back(std::move(entry));
      }
    }
  }
  for (auto& entry : entries)
    entry->RefreshFormatInfo();
  List().entries = std::move(entries);
}

void SaveRecentFormats(const QString& fileName)
{
  TRecentList& list = List();
  if (list.changed) {
    TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QLatin1String(kStreamName));
    // An empty list is stored without the section, which loading reads back as an empty list.
    if (!list.entries.empty()) {
      TTaggedSectionScope scope(stream, kListSection);
      stream.SetValue(int(list.entries.size()), kCountTag);
      for (size_t i = 0; i < list.entries.size(); ++i)
        list.entries[i]->WriteState(stream, kItemSection, int(i));
    }
    stream.SaveAs(TFileName(fileName)); // a failure loses only the recent choices
  }
  ResetRecentFormats();
}

int RecentFormatCount()
{
  return int(List().entries.size());
}

const TAudioFileFormatConfig* RecentFormatAt(int index)
{
  const auto& entries = List().entries;
  return index >= 0 && index < int(entries.size()) ? entries[size_t(index)].get() : nullptr;
}

bool RecentFormatsChanged()
{
  return List().changed;
}

void ResetRecentFormats()
{
  List().entries.clear();
  List().changed = false;
}
