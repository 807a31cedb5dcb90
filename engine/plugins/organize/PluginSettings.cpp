/*
 * Holds the user's plug-in settings in function-local statics and moves them to and from tagged
 * streams. Per-plug-in settings sit in one table by key, filled by reading a stream, by explicit
 * sets, or with computed defaults when a key is first asked for. The auto settings at namespace
 * scope tie the read and write functions to the stored settings, and a settings file can also be
 * loaded by path. Reader and writer must agree on tags, indexes and section nesting.
 */
#include "engine/plugins/organize/PluginSettings.h"

#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr const char* kMenuOptionsSection = "pluginMenuOptions";
constexpr const char* kTableSection = "Opt";
constexpr const char* kKeyTag = "key";
constexpr const char* kEntrySection = "opt";
constexpr const char* kClearNewTag = "clearNewPlugins";

// The maker's own vendor text, and the plug-ins that start final or as a
// favourite because they belong at the end of a chain.
const QString kMakerVendor = QStringLiteral("Vantorell");
const QString kMakerDitherName = QStringLiteral("Quandith");
const QString kMakerMasteringSuiteName = QStringLiteral("Masterline");
const QString kSecondVendor = QStringLiteral("Keldar Audio");
const char* const kSecondFinalNames[] = {"KL-Limit", "KL-Dither", "KL-Maximize", "KL-Finalize"};
const QString kThirdVendor = QStringLiteral("Orvane");
const QString kThirdLimiterName = QStringLiteral("Peakwall");
const QString kVivuDedozi = QStringLiteral("Vivu Dedozi");

bool g_menuOptionsRead = false;

// Without an engine, or when the registry does not know the key, the plain defaults are returned.
// GetPluginUserSettings stores whatever comes back, so the vendor rules below count only if the
// plug-in is registered by the time of its first lookup.
TPluginUserSettings DefaultsForKey(const QByteArray& key)
{
  TPluginUserSettings settings;
  TAudioEngine* engine = GetAudioEngine();
  TPluginInfo entry;
  if (!engine || !engine->GetRegistry().Lookup(key, entry))
    return settings;
  const QString& name = entry.Ref.GetName();
  const int type = entry.Ref.GetType();
  if (entry.Vendor == kMakerVendor) {
    if (name.contains(kMakerDitherName, Qt::CaseInsensitive))
      settings.final = true;
    else if (name.contains(kMakerMasteringSuiteName, Qt::CaseInsensitive))
      settings.favourite = true;
    else if (type == 6) {
      // Moves the plug-in from the general menus to the playback-processing slot:
      // IsPluginAllowedInContext asks the playback setting there and the enabled one in the master
      // section.
      settings.playback = true;
      settings.enabled = false;
    }
  } else if (entry.Vendor == kSecondVendor) {
    // A case-sensitive prefix test, unlike the contains tests of the other vendors: "KL-Limiter 2"
    // matches "KL-Limit", "kl-limit" does not.
    for (const char* prefix : kSecondFinalNames)
      if (name.startsWith(QLatin1String(prefix)))
        settings.final = true;
  } else if (entry.Vendor == kThirdVendor) {
    if (name.contains(kThirdLimiterName, Qt::CaseInsensitive))
      settings.final = true;
  }
  // Independent of the vendor branches, so it can add the favourite mark to what they have set.
  if (type == kPluginTypeBuiltIn && key == MakePluginKey(kVivuDedozi, kPluginTypeBuiltIn, QByteArray()))
    settings.favourite = true;
  return settings;
}

void ReadClearNew(TTaggedInputStream& stream)
{
  ClearNewPluginsFlag() = stream.GetValue(false, kClearNewTag);
}

void WriteClearNew(TTaggedOutputStream& stream)
{
  stream.SetValue(ClearNewPluginsFlag(), kClearNewTag);
}

const TAutoSetting kPluginSettings1("PluginSettings1", ReadClearNew, WriteClearNew);
const TAutoSetting kPluginSettings("PluginSettings", ReadPluginSettings, WritePluginSettings,
                                   "PluginSettings", "Preferences/PluginSettings.dat",
                                   QT_TRANSLATE_NOOP("PluginSettings", "Plug-in Settings"), 17);
// Kept for the settings that older versions stored under this name.
const TAutoSetting kPluginSettingsEx("PluginSettingsEx", TAutoSetting::TReadProc(),
                                     TAutoSetting::TWriteProc());

QString Text(const char* text)
{
  return QCoreApplication::translate("PluginSettings", text);
}

} // namespace

// Decides equality field by field, with file names compared as their text. A member added to the
// struct has to be added here too, or a change to it goes unnoticed.
bool TPluginSearchSettings::operator==(const TPluginSearchSettings& other) const
{
  for (int i = 0; i < 3; ++i)
    if (extraQbxFolder64[i].qString() != other.extraQbxFolder64[i].qString() ||
        extraQbxFolder[i].qString() != other.extraQbxFolder[i].qString())
      return false;
  return useSharedQbxFolder == other.useSharedQbxFolder && fastQbxGraphics == other.fastQbxGraphics &&
         keepPluginsLoadedUntilExit == other.keepPluginsLoadedUntilExit && knobMode == other.knobMode &&
         ignoredFolders64 == other.ignoredFolders64 && ignoredFolders == other.ignoredFolders;
}

// Returns the live table, built on first use, so code that runs during static initialisation can
// call it as well. What a caller changes through the reference takes effect at once and is written
// by the next save.
TPluginUserSettingsTable& PluginUserSettingsTable()
{
  static TPluginUserSettingsTable table;
  return table;
}

TPluginMenuOptions& PluginMenuOptions()
{
  static TPluginMenuOptions options;
  return options;
}

TPluginSearchSettings& PluginSearchSettings()
{
  static TPluginSearchSettings settings;
  return settings;
}

bool& ClearNewPluginsFlag()
{
  static bool clearNew = false;
  return clearNew;
}

bool WasPluginMenuOptionsRead()
{
  return g_menuOptionsRead;
}

// Looks the key up and, on a miss, stores the defaults first, so later calls find an entry and
// skip the registry. The caller gets a copy; changes take effect only through
// SetPluginUserSettings.
TPluginUserSettings GetPluginUserSettings(const QByteArray& key)
{
  TPluginUserSettingsTable& table = PluginUserSettingsTable();
  auto it = table.find(key);
  if (it == table.end())
    it = table.insert(key, DefaultsForKey(key));
  return it.value();
}

void SetPluginUserSettings(const QByteArray& key, const TPluginUserSettings& settings)
{
  PluginUserSettingsTable().insert(key, settings);
}

void WritePluginMenuOptions(const TPluginMenuOptions& options, TTaggedOutputStream& stream,
                            const char* section)
{
  const TTaggedStream::TSectionToken start = stream.GetCurrentSection();
  stream.MoveDown(section);
  stream.MoveDown(kTableSection);
  const TPluginUserSettingsTable& table = PluginUserSettingsTable();
  // Counts written entries, not visited ones. With three keys of which one is empty, the entries
  // get indexes 0 and 1; a gap would make the reader stop early, since it ends at the first index
  // without a key.
  int index = 0;
  for (auto it = table.cbegin(); it != table.cend(); ++it) {
    if (it.key().isEmpty())
      continue; // an empty key would end the table when read
    stream.SetValue(TString<char>(std::string(it.key().constData(), size_t(it.key().size()))), kKeyTag,
                    index);
    WritePluginUserSettings(it.value(), stream, kEntrySection, index);
    ++index;
  }
  stream.ExitXmlSection();
  // Written after leaving the table section, so these values lie beside the table and not in it;
  // the reader follows the same order.
  WritePluginMenuOptionValues(options, stream);
  stream.RestoreSection(start);
}

bool ReadPluginMenuOptions(TPluginMenuOptions& options, TTaggedInputStream& stream, const char* section)
{
  // Set before the section is looked for, so even a stream without it counts as read and
  // HasFavoritePlugins starts to trust the table.
  g_menuOptionsRead = true;
  const TTaggedStream::TSectionToken start = stream.GetCurrentSection();
  if (!stream.MoveDown(section))
    return false;
  if (stream.MoveDown(kTableSection)) {
    TPluginUserSettingsTable& table = PluginUserSettingsTable();
    // Merges into the table: a key in the stream replaces its entry, while plug-ins the stream
    // does not mention keep theirs. If an entry cannot be read, the loop ends and the entries
    // before it stay.
    for (int i = 0;; ++i) {
      const TString<char> text = stream.GetValue(TString<char>(), kKeyTag, i); // 8-bit text
      const QByteArray key(text.data(), int(text.size()));
      if (key.isEmpty())
        break;
      // Each entry starts from what the table holds for its own key (or the
      // plain defaults): a tag missing from one plug-in's entry must not take
      // the value of the plug-in read before it.
      TPluginUserSettings settings = table.value(key);
      if (!ReadPluginUserSettings(settings, stream, kEntrySection, i))
        break;
      table.insert(key, settings);
    }
    stream.ExitXmlSection();
  }
  ReadPluginMenuOptionValues(options, stream);
  stream.RestoreSection(start);
  return true;
}

void WritePluginSettings(TTaggedOutputStream& stream)
{
  WritePluginMenuOptions(PluginMenuOptions(), stream, kMenuOptionsSection);
  const TPluginSearchSettings& settings = PluginSearchSettings();
  stream.SetValue(settings.useSharedQbxFolder, "useSharedQbxFolder");
  stream.SetValue(settings.fastQbxGraphics, "fastQbxGraphics");
  // The tag differs from the member's name; ReadPluginSettings has to use the same spelling to
  // find the value.
  stream.SetValue(settings.keepPluginsLoadedUntilExit, "KeepPluginsLoadedUntilExit2");
  stream.SetValue(settings.knobMode, "knobMode");
  stream.SetValue(settings.ignoredFolders64, "ignoredFolders64");
  for (int i = 0; i < 3; ++i)
    stream.SetValue(settings.extraQbxFolder64[i], "extraQbxFolder64", i);
  stream.SetValue(settings.ignoredFolders, "ignoredFolders");
  for (int i = 0; i < 3; ++i)
    stream.SetValue(settings.extraQbxFolder[i], "extraQbxFolder", i);
}

void ReadPluginSettings(TTaggedInputStream& stream)
{
  ReadPluginMenuOptions(PluginMenuOptions(), stream, kMenuOptionsSection);
  TPluginSearchSettings& settings = PluginSearchSettings();
  // The current value serves as the default, so a tag missing from the stream leaves this setting
  // unchanged.
  settings.useSharedQbxFolder = stream.GetValue(settings.useSharedQbxFolder, "useSharedQbxFolder");
  settings.fastQbxGraphics = stream.GetValue(settings.fastQbxGraphics, "fastQbxGraphics");
  // In a service the result is true whatever the stream holds.
  settings.keepPluginsLoadedUntilExit =
      stream.GetValue(settings.keepPluginsLoadedUntilExit, "KeepPluginsLoadedUntilExit2") || g_isService;
  settings.knobMode = stream.GetValue(settings.knobMode, "knobMode");
  settings.ignoredFolders64 = stream.GetValue(settings.ignoredFolders64, "ignoredFolders64");
  // Unlike the other values, a folder missing from the stream becomes empty and does not keep its
  // current value.
  for (int i = 0; i < 3; ++i)
    settings.extraQbxFolder64[i] = stream.GetValue(TFileName(), "extraQbxFolder64", i);
  settings.ignoredFolders = stream.GetValue(settings.ignoredFolders, "ignoredFolders");
  for (int i = 0; i < 3; ++i)
    settings.extraQbxFolder[i] = stream.GetValue(TFileName(), "extraQbxFolder", i);
}

TStatus LoadPluginSettingsFile(const QString& file)
{
  // A missing file counts as success and changes nothing, so a first start without saved settings
  // raises no error.
  if (!QFileInfo::exists(file))
    return {};
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
  // Validity and header are tested before the first value is read, so a refused file cannot leave
  // the settings half replaced.
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String("PluginSettings")) {
    TError error;
    error.text = Text("The plug-in settings file \"%1\" cannot be read: it is damaged or not a plug-in "
                      "settings file. The plug-in settings keep their current values.")
                     .arg(file);
    return error;
  }
  ReadPluginSettings(stream);
  return {};
}

QString GetPluginSettingsFileName()
{
  return kPluginSettings.GetFileName();
}

TStatus SavePluginSettings()
{
  if (kPluginSettings.Save())
    return {};
  TError error;
  error.text = Text("The plug-in settings could not be written to \"%1\".").arg(GetPluginSettingsFileName());
  return error;
}

bool HasFavoritePlugins()
{
  // Until the options have been read the table cannot tell, so the answer is yes; callers must not
  // take it as proof that a favourite exists.
  if (!g_menuOptionsRead)
    return true;
  const TPluginUserSettingsTable& table = PluginUserSettingsTable();
  // A favourite that the user has taken out of all menus does not count.
  for (const TPluginUserSettings& settings : table)
    if (settings.favourite && settings.IsInAnyMenu())
      return true;
  return false;
}
