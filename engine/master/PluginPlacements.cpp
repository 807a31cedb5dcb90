/*
 * Remembers the editor window placement of plug-ins between runs in a cache file of its own. The
 * first PluginPlacements() call creates the list and fills it from the file; Store changes it and
 * raises g_changed. Saving the settings runs SavePluginPlacements, which writes a changed list and
 * then drops it, so the next use reads the file again.
 */
#include "engine/master/PluginPlacements.h"

#include "engine/processing/TAudioEngine.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TAppSettings.h"

#include <QFileInfo>

namespace {

const char* const kFile = "Cache/PluginPlacements.dat";
const char* const kIdentifier = "PluginPlacements";

std::unique_ptr<TPluginPlacementList> g_list;
// Raised by Store and not lowered again here, so after one change each later save that finds a
// list writes the file.
bool g_changed = false;

// Answers an empty reference when there is no engine, the key is empty or the registry does not
// know it. The list should therefore be read after the plug-ins are registered.
TPluginRef RegisteredRef(const QByteArray& key)
{
  TPluginInfo entry;
  if (TAudioEngine* engine = GetAudioEngine();
      engine && !key.isEmpty() && engine->GetRegistry().Lookup(key, entry))
    return entry.Ref;
  return TPluginRef();
}

} // namespace

bool TPluginSettingCache::operator==(const TPluginSettingCache& other) const
{
  // The geometry is left out: two entries that differ only in window position are equal.
  return plugin.GetKey() == other.plugin.GetKey() && shaded == other.shaded;
}

bool TPluginSettingCache::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  // The scope keeps the section open until the method returns, so the tags below are read inside
  // it.
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  // A plug-in no longer registered gets the empty identity, which matches none.
  plugin = RegisteredRef(stream.GetValue(QByteArray(), "uid"));
  geometry = stream.GetValue(QByteArray(), "geo");
  shaded = stream.GetValue(shaded, "sha");
  return true;
}

void TPluginSettingCache::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(plugin.GetKey(), "uid");
  stream.SetValue(geometry, "geo");
  stream.SetValue(shaded, "sha");
}

const TPluginSettingCache* TPluginPlacementList::Find(const TPluginRef& plugin) const
{
  // Entries whose plug-in is no longer registered also have an empty identity; without this test
  // an empty reference would match them.
  if (plugin.IsEmpty())
    return nullptr;
  for (const TPluginSettingCache& entry : m_entries)
    if (entry.plugin.GetKey() == plugin.GetKey())
      return &entry;
  return nullptr;
}

void TPluginPlacementList::Store(const TPluginRef& plugin, const QByteArray& geometry, bool shaded)
{
  for (TPluginSettingCache& entry : m_entries) {
    if (entry.plugin.GetKey() != plugin.GetKey())
      continue;
    // Storing an unchanged placement does not raise g_changed, which spares the file a needless
    // write.
    if (entry.geometry != geometry || entry.shaded != shaded) {
      entry.geometry = geometry;
      entry.shaded = shaded;
      g_changed = true;
    }
    return;
  }
  m_entries.push_back({plugin, geometry, shaded});
  g_changed = true;
}

// The entries lie in "sta" as sections "itm" 0, 1, ... after their count.
void TPluginPlacementList::RestoreState(TTaggedInputStream& stream)
{
  TTaggedSectionScope section(stream, "sta");
  if (!section.Exists())
    return;
  // A missing count reads as 0. If the count is larger than the sections present, reading ends at
  // the first missing one and keeps the entries before it.
  const int count = stream.GetValue(0, "cnt");
  for (int i = 0; i < count; ++i) {
    TPluginSettingCache entry;
    if (!entry.RestoreState(stream, "itm", i))
      break;
    m_entries.push_back(entry);
  }
}

void TPluginPlacementList::WriteState(TTaggedOutputStream& stream) const
{
  TTaggedSectionScope section(stream, "sta");
  stream.SetValue(int(m_entries.size()), "cnt");
  for (size_t i = 0; i < m_entries.size(); ++i)
    m_entries[i].WriteState(stream, "itm", int(i));
}

TPluginPlacementList& PluginPlacements()
{
  if (g_list)
    return *g_list;
  // The list exists before the file is read, so a missing or unreadable file still leaves a usable
  // list.
  g_list = std::make_unique<TPluginPlacementList>();
  const QString file = TAppSettings::GetSettingFile(QLatin1String(kFile), TAppSettings::kActive);
  if (QFileInfo::exists(file)) {
    // A broken cache keeps what was read; placements are only a comfort.
    (void)ResultOf(QString(), [&] {
      TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
      // A file with another header text is ignored and the list stays empty.
      if (stream.IsValid() && stream.GetHeaderText() == QLatin1String(kIdentifier))
        g_list->RestoreState(stream);
    });
  }
  return *g_list;
}

bool PluginPlacementsChanged()
{
  return g_changed;
}

void SavePluginPlacements()
{
  if (!g_list)
    return;
  if (g_changed) {
    // A cache that cannot be written is given up; the list goes all the same.
    (void)ResultOf(QString(), [] {
      const QString file = TAppSettings::GetSettingFile(QLatin1String(kFile), TAppSettings::kActive);
      TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QLatin1String(kIdentifier), TFileName(file));
      g_list->WriteState(stream);
      // As below: a cache that is not written is only not remembered.
      (void)stream.SaveAs(TFileName(file), false, true);
    });
  }
  // References from PluginPlacements() and pointers from Find are invalid after this, so callers
  // must not keep them across a save.
  g_list.reset();
}

void RegisterPluginPlacementsSetting()
{
  // There is no reader because the list loads itself on first use. The writer puts nothing into
  // the settings stream; it only serves as the moment to save the cache file.
  static const TAutoSetting setting("PluginSettings", nullptr,
                                    [](TTaggedOutputStream&) { SavePluginPlacements(); });
}
