/*
 * Swaps a private engine into the process-wide slot before a test and puts the former one back
 * afterwards, so the free functions under test reach the registry that Add fills. Add returns the
 * ref whose key also indexes the settings table, and EntryOf reads the registered entry by that
 * same key.
 */
#pragma once

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/TAudioEngine.h"
#include "model/audio/TPluginRef.h"

#include <gtest/gtest.h>

#include <memory>

// An audio engine of the test's own (not started) in place of the program's,
// whose registry the test fills, and plug-in settings back at their
// defaults.
class TOrganizeFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_engine = std::make_unique<TAudioEngine>();
    m_previous = SetAudioEngine(m_engine.get());
    PluginUserSettingsTable().clear();
    PluginMenuOptions() = TPluginMenuOptions();
    PluginSearchSettings() = TPluginSearchSettings();
    ClearNewPluginsFlag() = false;
  }
  void TearDown() override
  {
    // The former engine goes back before the test's own is destroyed, so the global pointer does
    // not dangle.
    SetAudioEngine(m_previous);
    m_engine.reset();
    PluginUserSettingsTable().clear();
    PluginMenuOptions() = TPluginMenuOptions();
    ClearNewPluginsFlag() = false;
  }

  TPluginRef Add(const QString& name, int type, const QString& vendor = QStringLiteral("Acme"),
                 const QString& category = QString(), const QByteArray& uid = QByteArray(),
                 const QString& file = QString(), bool isNew = false)
  {
    // A QBX 3 plug-in added without a uid gets one from its name, "Eq" giving "Eq-id"; other types
    // keep the empty uid.
    const QByteArray id = type == kPluginTypeQbx3 && uid.isEmpty() ? name.toUtf8() + "-id" : uid;
    const TPluginRef ref = TPluginRef::Create(name, type, id);
    m_engine->AddExternalPlugIn(ref, file, vendor, category, QString(), false, isNew);
    return ref;
  }

  TPluginInfo EntryOf(const TPluginRef& ref) const
  {
    TPluginInfo entry;
    EXPECT_TRUE(m_engine->GetRegistry().Lookup(ref.GetKey(), entry));
    return entry;
  }

  std::unique_ptr<TAudioEngine> m_engine;
  TAudioEngine* m_previous = nullptr;
};
