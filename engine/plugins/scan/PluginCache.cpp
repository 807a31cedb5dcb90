/*
 * Carries what the scan knows about plug-in files from one run to the next, as a text
 * configuration with a separate list of paths to test again. Read loads the configuration, turns
 * it into entries through EntriesFromConfig, and then applies the retest list and the present
 * state of the disk. Write goes the other way through EntriesToConfig. The check flag carries the
 * outcome: Read sets it on an entry that must be examined again and lets that entry count as a
 * plug-in until then. Read does not open the retest list itself; the caller passes in the paths.
 */
#include "engine/plugins/scan/PluginCache.h"

#include "foundation/core/Logging.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "framework/shell/AppLogging.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Goes into the key of both file names, so another tag makes the program look for other files and
// leaves the present ones unread.
const char* const kFormatTag = "v4";

TFileName CacheFolderFile(const TFileName& settingsRoot, const QString& name)
{
  // The root may come with or without its final slash: "/a" and "/a/" both lead to "/a/Cache/".
  QString root = settingsRoot.qString();
  if (!root.endsWith(QLatin1Char('/')))
    root += QLatin1Char('/');
  return TFileName(root + QStringLiteral("Cache/") + name);
}

// Such a path names no file on disk, so it is exempt from the absolute path rule and from the disk
// check in Read.
bool IsInternalPseudoFile(const QString& path)
{
  return path.contains(QLatin1String("InternalPlugin"), Qt::CaseInsensitive);
}

// The arguments are evaluated only while scan logging is on, so they must not have side effects.
// The do-while makes the macro a single statement that also works in an if without braces.
#define SCAN_TRACE(...)                                                                                      \
  do {                                                                                                       \
    if (LogPluginScanning().isDebugEnabled())                                                                \
      Trace(kTraceInfo, __VA_ARGS__);                                                                        \
  } while (0)

} // namespace

namespace PluginCache {

TFileName GetPluginCacheFile(const TFileName& settingsRoot)
{
  return CacheFolderFile(settingsRoot, QStringLiteral("plugin-cache-") +
                                           TFileName::GetAppUniqueHexKey(true, kFormatTag) +
                                           QStringLiteral(".txt"));
}

TFileName GetPluginRetestFile(const TFileName& settingsRoot)
{
  return CacheFolderFile(settingsRoot, QStringLiteral("plugin-retest-") +
                                           TFileName::GetAppUniqueHexKey(true, kFormatTag) +
                                           QStringLiteral(".txt"));
}

// Only ever sets `damaged` and never clears it, so a load failure noted by the caller survives
// this call.
std::vector<TDllInFolder> EntriesFromConfig(const TConfig& config, bool& damaged)
{
  std::vector<TDllInFolder> entries;
  TConfig::TKeyFinder finder(config.Root());
  while (const TConfigKey* key = finder.Next()) {
    TDllInFolder entry;
    entry.file = TFileName(key->Name());
    entry.vendor = key->GetString(QStringLiteral("Vendor"));
    entry.category = key->GetString(QStringLiteral("Categ"));
    entry.className = key->GetString8(QStringLiteral("Class"));
    const qint64 time = key->GetInt(QStringLiteral("dateTime"), 0);
    // A time outside 32 bits becomes 0 here only to avoid a narrowing cast; the test below then
    // drops the entry.
    entry.dateTime = time >= 0 && time <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(time) : 0;
    entry.isPlugin = key->GetBool(QStringLiteral("PlugIn"), true);
    entry.isNew = key->GetBool(QStringLiteral("New"), false);
    entry.uniqueId = key->GetString8(QStringLiteral("ID"));
    // Defaults to true, so a section that lacks the tag leads to a new check instead of passing as
    // examined.
    entry.check = key->GetBool(QStringLiteral("Check"), true);
    entry.realTime = key->GetBool(QStringLiteral("QbxRT"), false);
    entry.offline = key->GetBool(QStringLiteral("QbxOL"), false);
    const qint64 shell = key->GetInt(QStringLiteral("Shell"), 0);
    const qint64 version = key->GetInt(QStringLiteral("QbxVer"), 2);
    // Unlike a bad time or shell kind, a version that does not fit an int becomes 0 and the entry
    // is kept. A missing version counts as 2.
    entry.sdkVersion = version >= INT32_MIN && version <= INT32_MAX ? static_cast<int>(version) : 0;
    const QString path = entry.file.qString();
    const bool goodPath = !path.isEmpty() && (QFileInfo(path).isAbsolute() || IsInternalPseudoFile(path));
    const bool goodClass = entry.className.isEmpty() || entry.className == "AE" || entry.className == "OL";
    if (!goodPath || !goodClass || shell < 0 || shell > 2 || time < 0 || time > 0xFFFFFFFFLL) {
      damaged = true;
      continue;
    }
    entry.shell = static_cast<int>(shell);
    if (const TConfigKey* inside = key->Find(QStringLiteral("PlugIns"))) {
      // No count is stored; the first empty name ends the list. With names at 0 and 1 and none at
      // 2, two sub-plug-ins are read.
      for (int i = 0;; ++i) {
        TPlugInInsideDll sub;
        sub.name = inside->GetString(QStringLiteral("Name8"), QString(), i);
        if (sub.name.isEmpty())
          break;
        sub.category = inside->GetString(QStringLiteral("Categ"), QString(), i);
        sub.uid = inside->GetString8(QStringLiteral("UID"), QByteArray(), i);
        entry.subPlugins.push_back(sub);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void EntriesToConfig(const std::vector<TDllInFolder>& entries, TConfig& config)
{
  // Starts from nothing, so sections of plug-ins that are no longer listed do not survive.
  config.Clear();
  for (const TDllInFolder& entry : entries) {
    TConfigKey& key = config.Root().Get(entry.file.qString());
    key.SetString8(QStringLiteral("Class"), entry.check ? QByteArray() : entry.className);
    key.SetString(QStringLiteral("Vendor"), entry.vendor);
    key.SetString(QStringLiteral("Categ"), entry.category);
    key.SetInt(QStringLiteral("dateTime"), entry.dateTime);
    key.SetBool(QStringLiteral("PlugIn"), entry.isPlugin);
    key.SetBool(QStringLiteral("New"), entry.isNew);
    key.SetString8(QStringLiteral("ID"), entry.uniqueId);
    key.SetBool(QStringLiteral("Check"), entry.check);
    key.SetBool(QStringLiteral("QbxRT"), entry.realTime);
    key.SetBool(QStringLiteral("QbxOL"), entry.offline);
    key.SetInt(QStringLiteral("Shell"), entry.shell);
    key.SetInt(QStringLiteral("QbxVer"), entry.sdkVersion);
    if (!entry.subPlugins.empty()) {
      TConfigKey& inside = key.Get(QStringLiteral("PlugIns"));
      for (size_t i = 0; i < entry.subPlugins.size(); ++i) {
        // One index ties the name, category and id of a sub-plug-in together across the three
        // tags.
        const int index = static_cast<int>(i);
        inside.SetString(QStringLiteral("Name8"), entry.subPlugins[i].name, index);
        inside.SetString(QStringLiteral("Categ"), entry.subPlugins[i].category, index);
        inside.SetString8(QStringLiteral("UID"), entry.subPlugins[i].uid, index);
      }
    }
  }
}

namespace {

// The stored form of a file's time: 0 for a file that is not there or a
// time the 32 bits cannot hold.
std::uint32_t StoredTime(const TFile::TNameStatus& status)
{
  const int64_t seconds = status.modifSeconds;
  return status.exists && seconds > 0 && seconds <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(seconds) : 0;
}

} // namespace

std::uint32_t ModificationTime(const TFileName& file)
{
  // Uses the same conversion as Read, so a time stored from here compares equal there while the
  // file is unchanged.
  return StoredTime(TFile::GetStatus(file));
}

TReadResult Read(const TFileName& cacheFile, const QStringList& retest, bool clearNewMarks)
{
  TReadResult result;
  SCAN_TRACE("Reading plugin cache: %s", qUtf8Printable(cacheFile.qString()));
  TConfig config(QStringLiteral("PlugIns"));
  // A missing file is not damage: it gives no entries, with `existed` and `dirty` both false.
  const bool present = QFileInfo::exists(cacheFile.qString());
  bool damaged = false;
  if (present && !config.Load(cacheFile)) {
    // A cache that does not read is rebuilt from the disk, never trusted.
    Trace(kTraceWarning, "Damaged plugin cache, rebuilt: %s (%s)", qUtf8Printable(cacheFile.qString()),
          qUtf8Printable(config.GetReadError()));
    damaged = true;
  }
  std::vector<TDllInFolder> entries = EntriesFromConfig(config, damaged);
  // Taken before the disk is looked at, so it stays true even when every listed file has vanished.
  result.existed = !entries.empty();
  result.dirty = damaged;
  for (TDllInFolder& entry : entries) {
    const QString path = entry.file.qString();
    // Must come before the flag is raised again below; a known non-plug-in that is due for a
    // retest is thus still listed here.
    if (!entry.isPlugin)
      result.nonPlugins << path;
    if (clearNewMarks)
      entry.isNew = false;
    for (const QString& again : retest) {
      if (again.compare(path, Qt::CaseInsensitive) == 0)
        entry.check = true;
    }
    if (entry.check)
      entry.isPlugin = true;
    // Handled before the disk check, which would drop these entries as vanished.
    if (IsInternalPseudoFile(path)) {
      entry.isPlugin = true;
      result.entries.push_back(std::move(entry));
      continue;
    }
    // One look at the disk for both questions: a warm start asks them of
    // every plug-in file.
    const TFile::TNameStatus status = TFile::GetStatus(entry.file);
    if (!status.regularFile) {
      SCAN_TRACE("Plugin not present anymore %s", qUtf8Printable(path));
      result.dirty = true;
      continue;
    }
    const std::uint32_t time = StoredTime(status);
    // Any difference counts, an older date included, since a replaced file may carry an earlier
    // time than the one before it.
    if (time != entry.dateTime) {
      entry.dateTime = time;
      entry.check = true;
      entry.isPlugin = true;
      result.dirty = true;
      SCAN_TRACE("Plugin with a new date, will be checked again: %s", qUtf8Printable(path));
    }
    result.entries.push_back(std::move(entry));
  }
  return result;
}

bool Write(const TFileName& cacheFile, const std::vector<TDllInFolder>& entries, QStringList* nonPlugins)
{
  // Filled before saving, so the caller has the list even when the write fails.
  if (nonPlugins) {
    nonPlugins->clear();
    for (const TDllInFolder& entry : entries) {
      if (!entry.isPlugin)
        *nonPlugins << entry.file.qString();
    }
  }
  TConfig config(QStringLiteral("PlugIns"));
  EntriesToConfig(entries, config);
  return ResultOf(QString(),
                  [&] {
                    QDir().mkpath(QFileInfo(cacheFile.qString()).absolutePath());
                    config.Save(cacheFile);
                  })
      .IsOk();
}

// A missing list and an unreadable one both come back empty, which simply means that nothing is to
// be retested.
QStringList ReadRetestList(const TFileName& retestFile)
{
  QStringList lines;
  if (!QFileInfo::exists(retestFile.qString()) || !TFile::ReadLines(retestFile, lines))
    return QStringList();
  // A blank line names no file.
  lines.removeAll(QString());
  return lines;
}

bool WriteRetestList(const TFileName& retestFile, const QStringList& paths)
{
  // A list that cannot be withdrawn would be evaluated again at every start.
  if (QFileInfo::exists(retestFile.qString()) && !QFile::remove(retestFile.qString()))
    return false;
  // The old file is already gone at this point, and having no file is how an empty list is stored.
  if (paths.isEmpty())
    return true;
  // As the old list was removed first, a failure here leaves no earlier list to be applied again.
  return ResultOf(QString(),
                  [&] {
                    QDir().mkpath(QFileInfo(retestFile.qString()).absolutePath());
                    TFile::WriteLines(retestFile, paths);
                  })
      .IsOk();
}

} // namespace PluginCache
