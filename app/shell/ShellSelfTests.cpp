/*
 * Registers one QtTest object that runs without UI and compares the identity texts, the command
 * line, the logging rules and the ignored folders with fixed values.
 */
#include "app/shell/SelfTests.h"

#include "app/shell/TCommandLine.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/TSettingSyncOptions.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <QObject>
#include <QtTest/QTest>

namespace {

// Quick checks of the shell that run inside the program itself.
class TShellSelfTest : public QObject
{
  Q_OBJECT
private slots:
  void identity()
  {
    const TSonmiraIdentity id = MakeSonmiraIdentity();
    QCOMPARE(id.VersionText(), QStringLiteral("9.0.35 (642)"));
    QCOMPARE(id.SettingsIdentifier(), QStringLiteral("SonmiraQuenby9"));
    QCOMPARE(id.instanceKey, QStringLiteral("SonmiraQuenby-9"));
  }
  void commandLine()
  {
    // "sxex" and "--oneShot" become flags, which leaves "a.wav" as the one file.
    const TCommandLine line = TCommandLine::Parse({"sxex", "--oneShot", "a.wav"});
    QVERIFY(line.startedBySequencer);
    QVERIFY(line.oneShot);
    QCOMPARE(line.files, QStringList{"a.wav"});
  }
  void loggingRules()
  {
    // Semicolon and line break both separate rules, and "bad", having no equals sign, is dropped.
    QCOMPARE(ParseLoggingRules("a=true;bad\nb.c=false"), QStringList({"a=true", "b.c=false"}));
  }
  void ignoredFolders()
  {
    TSettingSyncOptions options;
    // The empty parts at the start, middle and end disappear.
    options.SetIgnoredFoldersFromText(";Gain;;Intern;");
    QCOMPARE(options.GetIgnoredFoldersText(), QStringLiteral("Gain;Intern"));
  }
};

} // namespace

void RegisterShellSelfTests()
{
  RegisterSelfTest("Shell", false, [] { return std::make_unique<TShellSelfTest>(); });
}

#include "ShellSelfTests.moc"
