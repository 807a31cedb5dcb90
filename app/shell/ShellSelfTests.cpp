#include "app/shell/SelfTests.h"

#include "app/shell/TCommandLine.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/TSettingSyncOptions.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <QObject>

namespace {

// Quick checks of the shell that run inside the program itself.
class TShellSelfTest : public QObject
{
  Q_OBJECT
private slots:
  void identity()
  {
    const TSonmiraIdentity id = MakeSonmiraIdentity();
    SONMIRA_SELF_COMPARE(id.VersionText(), QStringLiteral("9.0.35 (642)"));
    SONMIRA_SELF_COMPARE(id.SettingsIdentifier(), QStringLiteral("SonmiraQuenby9"));
    SONMIRA_SELF_COMPARE(id.instanceKey, QStringLiteral("SonmiraQuenby-9"));
  }
  void commandLine()
  {
    const TCommandLine line = TCommandLine::Parse({"sxex", "--oneShot", "a.wav"});
    SONMIRA_SELF_VERIFY(line.startedBySequencer);
    SONMIRA_SELF_VERIFY(line.oneShot);
    SONMIRA_SELF_COMPARE(line.files, QStringList{"a.wav"});
  }
  void loggingRules()
  {
    SONMIRA_SELF_COMPARE(ParseLoggingRules("a=true;bad\nb.c=false"), QStringList({"a=true", "b.c=false"}));
  }
  void ignoredFolders()
  {
    TSettingSyncOptions options;
    options.SetIgnoredFoldersFromText(";Gain;;Intern;");
    SONMIRA_SELF_COMPARE(options.GetIgnoredFoldersText(), QStringLiteral("Gain;Intern"));
  }
};

} // namespace

void RegisterShellSelfTests()
{
  RegisterSelfTest("Shell", false, [] { return std::make_unique<TShellSelfTest>(); });
}

#include "ShellSelfTests.moc"
