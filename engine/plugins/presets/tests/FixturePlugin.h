/*
 * Loads a fixture module by name, creates one effect through its entry point and gives tests short
 * calls for parameters, programs and counters. The effect, its lock and the library share one
 * lifetime: the destructor sends the close opcode while the library member still exists. The calls
 * use the effect pointer directly, so they need a module that loaded.
 */
#pragma once

#include "foundation/base/plugins/AEffect.h"

#include <QLibrary>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

// One instance of a build of the preset fixture plug-in, opened from its
// module and closed with the test.
class TFixturePlugin
{
public:
  explicit TFixturePlugin(const char* name)
      : m_library(QStringLiteral(SONMIRA_PRESET_FIXTURE_DIR "/%1.qbx").arg(QLatin1String(name)))
  {
    using TMain = AEffect* (*)(QbxHostCallback);
    auto main = reinterpret_cast<TMain>(m_library.resolve("QBXPluginMain"));
    // EXPECT rather than ASSERT, because a constructor cannot hold gtest's fatal assertions; after
    // a failure m_effect stays null.
    EXPECT_NE(main, nullptr) << m_library.errorString().toStdString();
    if (main)
      m_effect = main(&Host);
  }
  ~TFixturePlugin()
  {
    if (m_effect)
      m_effect->dispatch(m_effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
  }
  TFixturePlugin(const TFixturePlugin&) = delete;
  TFixturePlugin& operator=(const TFixturePlugin&) = delete;

  AEffect* Effect() const { return m_effect; }
  std::recursive_mutex& Lock() { return m_lock; }

  float Parameter(int index) const { return m_effect->getParameter(m_effect, index); }
  void SetParameter(int index, float value) { m_effect->setParameter(m_effect, index, value); }
  int Program() const { return int(m_effect->dispatch(m_effect, QbxOpcode::kGetProgram, 0, 0, nullptr, 0)); }
  void SelectProgram(int index)
  {
    m_effect->dispatch(m_effect, QbxOpcode::kSetProgram, 0, index, nullptr, 0);
  }
  QString ProgramName() const
  {
    char name[256] = {};
    m_effect->dispatch(m_effect, QbxOpcode::kGetProgramName, 0, 0, name, 0);
    return QString::fromLocal8Bit(name);
  }
  int ProgramSelections() { return Counter("FixtureProgramSelections"); }
  int ChunkSets() { return Counter("FixtureChunkSets"); }

private:
  // Answers 0 to every request the plug-in makes of its host.
  static QbxIntPtr Host(AEffect*, std::int32_t, std::int32_t, QbxIntPtr, void*, float) { return 0; }
  int Counter(const char* name)
  {
    // The counters are plain functions exported by the module; -1 means the export is missing,
    // which no real count can be mistaken for.
    auto counter = reinterpret_cast<int (*)(AEffect*)>(m_library.resolve(name));
    return counter ? counter(m_effect) : -1;
  }

  QLibrary m_library;
  AEffect* m_effect = nullptr;
  std::recursive_mutex m_lock;
};
