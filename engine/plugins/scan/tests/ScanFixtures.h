#pragma once

#include "engine/plugins/scan/PluginScan.h"
#include "engine/plugins/scan/PluginScanHooks.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The built fixture plug-in of a name ("FixEditor.qbx").
inline QString FixturePlugin(const QString& fileName)
{
  return QStringLiteral(SONMIRA_SCAN_FIXTURE_DIR "/") + fileName;
}

inline QString CheckerProgram()
{
  return QStringLiteral(SONMIRA_PLUGIN_CHECKER);
}

// Copies a fixture into a folder under a name of its own; false when it
// cannot.
inline bool PlaceFixture(const QString& fixture, const QString& folder, const QString& asName = QString())
{
  QDir().mkpath(folder);
  const QString target = folder + QLatin1Char('/') + (asName.isEmpty() ? fixture : asName);
  QFile::remove(target);
  return QFile::copy(FixturePlugin(fixture), target);
}

// Answers the scan's questions as a test says and records what was asked.
class TRecordingScanAnswers : public IPluginScanAnswers
{
public:
  bool ignoreCrashed = true;
  bool waitForPlugin = false;
  bool ignorePermanently = false;
  QStringList crashQuestions;
  QStringList waitQuestions;
  QStringList permanentQuestions;
  int progressRuns = 0;

  bool AskIgnoreCrashedPlugin(const QString& path) override
  {
    crashQuestions << path;
    return ignoreCrashed;
  }
  bool AskWaitForPlugin(const QString& title) override
  {
    waitQuestions << title;
    return waitForPlugin;
  }
  bool AskIgnorePermanently(const QString& title) override
  {
    permanentQuestions << title;
    return ignorePermanently;
  }
  void RunWithProgress(IPluginScanProgressSource& source, int delayMs) override
  {
    ++progressRuns;
    IPluginScanAnswers::RunWithProgress(source, delayMs);
  }
};

// A scan over a private tree: a settings root, factory data, the program's
// own plug-in folder and an engine of its own, with the scan's questions
// answered by the test.
class TScanTree : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_root = TTestEnvironment::NewFolder(QStringLiteral("scan"));
    m_own = m_root + QStringLiteral("/own");
    QDir().mkpath(m_own);
    m_engine = std::make_unique<TAudioEngine>();
    m_hook = std::make_unique<TScopedHook<THook<IPluginScanAnswers>>>(g_pluginScanHook, &m_answers);
  }
  void TearDown() override
  {
    m_hook.reset();
    m_engine.reset();
  }

  TPluginScanRequest Request() const
  {
    TPluginScanRequest request;
    request.settingsRoot = TFileName(m_root + QStringLiteral("/settings/"));
    request.factoryFolder = TFileName(m_root + QStringLiteral("/factory/"));
    request.ownFolder = TFileName(m_own);
    request.useSharedQbxFolder = false;
    request.checkerProgram = TFileName(CheckerProgram());
    request.engine = m_engine.get();
    request.watchdogMs = 30000;
    return request;
  }
  QString SettingsFile(const QString& relative) const
  {
    return m_root + QStringLiteral("/settings/") + relative;
  }
  bool Registered(const QByteArray& key) const { return m_engine->GetRegistry().Contains(key); }

  QString m_root;
  QString m_own;
  std::unique_ptr<TAudioEngine> m_engine;
  TRecordingScanAnswers m_answers;
  std::unique_ptr<TScopedHook<THook<IPluginScanAnswers>>> m_hook;
};
