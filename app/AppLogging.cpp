/*
 * Carries the diagnostics switches between the settings store and Qt's logging filter. The
 * start-up read fills one process-wide switches object, ApplyLoggingRules turns that object into
 * filter text, and SaveDiagnosticsSwitches writes it back and logs the banner. Two tables of
 * member pointers drive reading, writing and the banner, and the one with categories also adds
 * rules. The switches must be read before the rules are applied; saving alone leaves the installed
 * filter as it is.
 */
#include "app/AppLogging.h"

#include "app/AppHooks.h"

#include "platform/zid/TAppIdentity.h"
#include "platform/zid/TAppSettings.h"

#include <QRegularExpression>
#include <QSettings>

#include <memory>

// The level is the lowest severity enabled until a rule says otherwise. Qt also applies the
// installed rules to categories constructed later, so creation on first use misses none.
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
SONMIRA_CATEGORY(LogShellStartup, "Log.Startup", QtInfoMsg)
SONMIRA_CATEGORY(LogShellQuitting, "Log.Quitting", QtInfoMsg)

const char kBuiltInLoggingRule[] = "Bench.DocActivation=false";

namespace {

struct TSwitchCategory
{
  const char* key;
  bool TDiagnosticsSwitches::*value;
  const char* category;
};

// The category text must equal the name given to SONMIRA_CATEGORY, because filter rules match by
// name.
const TSwitchCategory kAppSwitches[] = {
    {"diagAudioStreaming", &TDiagnosticsSwitches::audioStreaming, "Log.AudioStreaming"},
    {"diagQbx", &TDiagnosticsSwitches::qbx, "Log.Qbx"},
    {"diagPluginScanning", &TDiagnosticsSwitches::pluginScanning, "Log.PluginScanning"},
    {"diagMidi", &TDiagnosticsSwitches::midi, "Log.Midi"},
    {"diagCd", &TDiagnosticsSwitches::cd, "Log.Cd"},
};

// These switches have no category here: they are stored and shown in the banner but add no filter
// rule.
const std::pair<const char*, bool TDiagnosticsSwitches::*> kPlatformSwitches[] = {
    {"diagWhenStarting", &TDiagnosticsSwitches::whenStarting},
    {"diagWhenQuitting", &TDiagnosticsSwitches::whenQuitting},
    {"diagExtreme", &TDiagnosticsSwitches::extreme},
    {"diagAssistant", &TDiagnosticsSwitches::assistant},
    {"diagFTP", &TDiagnosticsSwitches::ftp},
    {"diagShortcuts", &TDiagnosticsSwitches::shortcuts},
};

// The text last logged by ApplyLoggingRules, kept so that repeated calls with unchanged rules do
// not log it again.
QString s_installedRules;

} // namespace

TDiagnosticsSwitches& DiagnosticsSwitches()
{
  static TDiagnosticsSwitches switches;
  return switches;
}

// Starts from the defaults, so with user logging off every other switch ends up false or empty,
// whatever the store holds.
void TDiagnosticsSwitches::Read(const QSettings& store)
{
  *this = {};
  userLoggingEnabled = store.value("diagUserLoggingEnabled", false).toBool();
  if (!userLoggingEnabled)
    return;
  for (const auto& [key, value] : kPlatformSwitches)
    this->*value = store.value(key, false).toBool();
  for (const TSwitchCategory& entry : kAppSwitches)
    this->*entry.value = store.value(entry.key, false).toBool();
  loggingRules = store.value("diagLoggingRules").toByteArray();
  code1 = store.value("diagCode1").toString();
  code2 = store.value("diagCode2").toString();
}

// Stores all values whatever userLoggingEnabled says, under the same keys that Read uses.
void TDiagnosticsSwitches::Write(QSettings& store) const
{
  store.setValue("diagUserLoggingEnabled", userLoggingEnabled);
  for (const auto& [key, value] : kPlatformSwitches)
    store.setValue(key, this->*value);
  for (const TSwitchCategory& entry : kAppSwitches)
    store.setValue(entry.key, this->*entry.value);
  store.setValue("diagLoggingRules", loggingRules);
  store.setValue("diagCode1", code1);
  store.setValue("diagCode2", code2);
}

void ReadDiagnosticsSwitchesFromStartupStore()
{
  // The temporary store lives until the end of the full expression, so the reference passed to
  // Read stays valid throughout.
  DiagnosticsSwitches().Read(*TAppSettings::OpenStartupStore());
}

QStringList ParseLoggingRules(const QString& text)
{
  // Anchored at both ends, so a piece must be one whole rule. "Log.Cd = true; foo; Log.Midi=false"
  // gives "Log.Cd=true" and "Log.Midi=false", while "foo" is dropped.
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

// In Qt a later rule overrides an earlier one. The order built-in, user, switches therefore lets a
// switch that is on win over a user rule that closes the same category.
QString ApplyLoggingRules()
{
  const TDiagnosticsSwitches& switches = DiagnosticsSwitches();
  QStringList rules{QString::fromLatin1(kBuiltInLoggingRule)};
  const QString userText = QString::fromUtf8(switches.loggingRules);
  // Text of nothing but white space counts as no user rules.
  const bool useUserRules = switches.userLoggingEnabled && !userText.trimmed().isEmpty();
  if (useUserRules) {
    // Logged before the new filter is installed, so the previous rules decide whether this line
    // appears.
    qCInfo(LogShellStartup).noquote() << "Specific Logging Rules:" << userText;
    rules << ParseLoggingRules(userText);
  }
  // A switch that is on opens its category down to debug.
  for (const TSwitchCategory& entry : kAppSwitches) {
    // A switch that is off adds nothing, so it never closes a category that a user rule has
    // opened.
    if (switches.*entry.value) {
      rules << QString::fromLatin1(entry.category) + ".info=true";
      rules << QString::fromLatin1(entry.category) + ".debug=true";
    }
  }
  const QString text = rules.join('\n');
  // Replaces the whole text set by the previous call, which is why the list is rebuilt from the
  // start each time.
  QLoggingCategory::setFilterRules(text);
  // Calling an empty std::function throws, hence the test. The hook is told on every call, even
  // when the rules are unchanged.
  if (SonmiraHooks().loggingRulesChanged)
    SonmiraHooks().loggingRulesChanged(useUserRules && userText.startsWith('>'));
  if (text != s_installedRules) {
    s_installedRules = text;
    qCInfo(LogShellStartup).noquote() << "Logging rules:" << QString(text).replace('\n', "; ");
  }
  return text;
}

QStringList DiagnosticsBanner()
{
  const TAppIdentity& id = TAppIdentity::Current();
  const TDiagnosticsSwitches& s = DiagnosticsSwitches();
  QStringList lines;
  lines << id.displayName + ' ' + id.VersionText();
  // Gives lines such as "diagMidi=1", using the store's key as the label.
  auto add = [&lines](const char* name, bool value) {
    lines << QString::fromLatin1(name) + '=' + (value ? '1' : '0');
  };
  add("diagUserLoggingEnabled", s.userLoggingEnabled);
  for (const auto& [key, value] : kPlatformSwitches)
    add(key, s.*value);
  for (const TSwitchCategory& entry : kAppSwitches)
    add(entry.key, s.*entry.value);
  lines << "diagCode1=" + s.code1 << "diagCode2=" + s.code2;
  lines << "rules=" + QString::fromUtf8(s.loggingRules);
  return lines;
}

void SaveDiagnosticsSwitches()
{
  std::unique_ptr<QSettings> store = TAppSettings::OpenStartupStore();
  DiagnosticsSwitches().Write(*store);
  // Writes pending changes out now, before the banner reports the values held in memory.
  store->sync();
  for (const QString& line : DiagnosticsBanner())
    qCInfo(LogShellStartup).noquote() << line;
}
