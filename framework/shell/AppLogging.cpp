#include "framework/shell/AppLogging.h"

#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TAppSettings.h"

#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <memory>

#define SONMIRA_CATEGORY(function, name, level)                                                              \
  const QLoggingCategory& function()                                                                         \
  {                                                                                                          \
    static const QLoggingCategory category(name, level);                                                     \
    return category;                                                                                         \
  }

SONMIRA_CATEGORY(LogAudioStreaming, "Log.AudioStreaming", QtWarningMsg)
SONMIRA_CATEGORY(LogQbx, "Log.Qbx", QtWarningMsg)
SONMIRA_CATEGORY(LogPluginScanning, "Log.PluginScanning", QtWarningMsg)
SONMIRA_CATEGORY(LogPluginUi, "Log.PluginUi", QtWarningMsg)
SONMIRA_CATEGORY(LogMidi, "Log.Midi", QtWarningMsg)
SONMIRA_CATEGORY(LogCd, "Log.Cd", QtWarningMsg)
SONMIRA_CATEGORY(LogAudioFileFormat, "Log.AudioFileFormat", QtWarningMsg)
SONMIRA_CATEGORY(LogExchange, "Log.Exchange", QtInfoMsg)
SONMIRA_CATEGORY(LogKeduSharing, "Log.KeduSharing", QtWarningMsg)
SONMIRA_CATEGORY(LogAudioQueue, "Log.AudioQueue", QtWarningMsg)
SONMIRA_CATEGORY(LogRecording, "Log.Recording", QtWarningMsg)
SONMIRA_CATEGORY(LogWatchFolders, "Log.WatchFolders", QtWarningMsg)

const char kBuiltInLoggingRule[] = "Bench.DocActivation=false";

namespace {

struct TSwitchCategory
{
  const char* key;
  bool TDiagnosticsSwitches::*value;
  const char* category;
};

const TSwitchCategory kAppSwitches[] = {
    {"diagAudioStreaming", &TDiagnosticsSwitches::audioStreaming, "Log.AudioStreaming"},
    {"diagQbx", &TDiagnosticsSwitches::qbx, "Log.Qbx"},
    {"diagPluginScanning", &TDiagnosticsSwitches::pluginScanning, "Log.PluginScanning"},
    {"diagMidi", &TDiagnosticsSwitches::midi, "Log.Midi"},
    {"diagCd", &TDiagnosticsSwitches::cd, "Log.Cd"},
    {"diagWatchFolder", &TDiagnosticsSwitches::watchFolder, "Log.WatchFolders"},
};

// The core library's switches stored beside the application's.
const std::pair<const char*, bool*> kPlatformSwitches[] = {
    {"diagWhenStarting", &g_diagWhenStarting},
    {"diagWhenQuitting", &g_diagWhenQuitting},
    {"diagExtreme", &g_diagExtreme},
    {"diagAssistant", &g_diagAssistant},
    {"diagFTP", &g_diagFTP},
    {"diagShortcuts", &g_diagShortcuts},
};

QString s_installedRules;

} // namespace

TDiagnosticsSwitches& DiagnosticsSwitches()
{
  static TDiagnosticsSwitches switches;
  return switches;
}

void TDiagnosticsSwitches::Read(const QSettings& store)
{
  *this = {};
  g_diagUserLoggingEnabled = store.value("diagUserLoggingEnabled", false).toBool();
  const bool enabled = g_diagUserLoggingEnabled;
  for (const auto& [key, value] : kPlatformSwitches)
    *value = enabled && store.value(key, false).toBool();
  for (const TSwitchCategory& entry : kAppSwitches)
    this->*entry.value = enabled && store.value(entry.key, false).toBool();
  logToFile = store.value("diagLogToFile", false).toBool();
  g_diagLoggingRules = enabled ? store.value("diagLoggingRules").toByteArray() : QByteArray();
  g_diagCode1 = enabled ? store.value("diagCode1").toString() : QString();
  g_diagCode2 = enabled ? store.value("diagCode2").toString() : QString();
}

void TDiagnosticsSwitches::Write(QSettings& store) const
{
  store.setValue("diagUserLoggingEnabled", g_diagUserLoggingEnabled);
  for (const auto& [key, value] : kPlatformSwitches)
    store.setValue(key, *value);
  for (const TSwitchCategory& entry : kAppSwitches)
    store.setValue(entry.key, this->*entry.value);
  store.setValue("diagLogToFile", logToFile);
  store.setValue("diagLoggingRules", g_diagLoggingRules);
  store.setValue("diagCode1", g_diagCode1);
  store.setValue("diagCode2", g_diagCode2);
}

void ReadDiagnosticsSwitchesFromStartupStore()
{
  DiagnosticsSwitches().Read(*TAppSettings::OpenStartupStore());
}

QStringList ParseLoggingRules(const QString& text)
{
  static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9_*.-]+\\s*=\\s*(true|false)$"));
  QStringList rules;
  for (const QString& part :
       text.split(QRegularExpression(QStringLiteral("[\\n\\r;]")), Qt::SkipEmptyParts)) {
    const QString trimmed = part.trimmed();
    if (rule.match(trimmed).hasMatch())
      rules << QString(trimmed).remove(' ').remove('\t');
  }
  return rules;
}

QString ApplyLoggingRules()
{
  const TDiagnosticsSwitches& switches = DiagnosticsSwitches();
  QStringList rules{QString::fromLatin1(kBuiltInLoggingRule)};
  const QString userText = QString::fromUtf8(g_diagLoggingRules);
  const bool useUserRules = g_diagUserLoggingEnabled && !userText.trimmed().isEmpty();
  if (useUserRules) {
    qCInfo(LogStartup).noquote() << "Specific Logging Rules:" << userText;
    rules << ParseLoggingRules(userText);
  }
  // A switch that is on opens its category down to debug.
  for (const TSwitchCategory& entry : kAppSwitches) {
    if (switches.*entry.value) {
      rules << QString::fromLatin1(entry.category) + ".info=true";
      rules << QString::fromLatin1(entry.category) + ".debug=true";
    }
  }
  const QString text = rules.join('\n');
  QLoggingCategory::setFilterRules(text);
  if (text != s_installedRules) {
    s_installedRules = text;
    qCInfo(LogStartup).noquote() << "Logging rules:" << QString(text).replace('\n', "; ");
  }
  return text;
}

QStringList DiagnosticsBanner()
{
  const TAppIdentity& id = TAppIdentity::Current();
  const TDiagnosticsSwitches& s = DiagnosticsSwitches();
  QStringList lines;
  lines << id.displayName + ' ' + id.VersionText();
  auto add = [&lines](const char* name, bool value) {
    lines << QString::fromLatin1(name) + '=' + (value ? '1' : '0');
  };
  add("diagUserLoggingEnabled", g_diagUserLoggingEnabled);
  for (const auto& [key, value] : kPlatformSwitches)
    add(key, *value);
  for (const TSwitchCategory& entry : kAppSwitches)
    add(entry.key, s.*entry.value);
  add("diagLogToFile", s.logToFile);
  lines << "diagCode1=" + g_diagCode1 << "diagCode2=" + g_diagCode2;
  lines << "rules=" + QString::fromUtf8(g_diagLoggingRules);
  return lines;
}

void SaveDiagnosticsSwitches()
{
  std::unique_ptr<QSettings> store = TAppSettings::OpenStartupStore();
  DiagnosticsSwitches().Write(*store);
  store->sync();
  for (const QString& line : DiagnosticsBanner())
    qCInfo(LogStartup).noquote() << line;
}

namespace {

QStringList* s_collectedCategories = nullptr;
QLoggingCategory::CategoryFilter s_filterBeforeCollecting = nullptr;

void CollectCategory(QLoggingCategory* category)
{
  if (s_filterBeforeCollecting)
    s_filterBeforeCollecting(category);
  if (s_collectedCategories)
    s_collectedCategories->append(QString::fromLatin1(category->categoryName()));
}

} // namespace

QStringList GetAllLoggingCategoryNames()
{
  // Categories come to exist on first use: the application's and the core
  // library's are made now, so that the menu offers them before they log.
  for (const auto category :
       {LogAudioStreaming, LogQbx, LogPluginScanning, LogPluginUi, LogMidi, LogCd, LogAudioFileFormat,
        LogExchange, LogKeduSharing, LogAudioQueue, LogRecording, LogWatchFolders, LogStartup, LogQuitting,
        LogFlow, BenchDocActivation, LogPaths, LogTrace})
    category();
  // Installing a filter runs it once over every category that exists, which
  // is the only way Qt tells their names; the filter before is kept.
  QStringList names;
  s_collectedCategories = &names;
  s_filterBeforeCollecting = QLoggingCategory::installFilter(CollectCategory);
  QLoggingCategory::installFilter(s_filterBeforeCollecting);
  s_collectedCategories = nullptr;
  s_filterBeforeCollecting = nullptr;
  names.removeDuplicates();
  names.removeAll(QStringLiteral("default"));
  names.removeAll(QStringLiteral("qt"));
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}
