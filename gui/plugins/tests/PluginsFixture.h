/*
 * Each test gets a fresh TAudioEngine installed as the current one, and Add() registers plug-ins
 * in it without any file having to be loaded by the test. The process-wide settings are cleared
 * both before and after the body, so nothing passes from one test to the next.
 */
#pragma once
// A registry of the test's own behind the plug-in windows, and plug-in
// settings back at their defaults around each test.
#include "engine/plugins/organize/PluginScanFiles.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/TAudioEngine.h"
#include "model/audio/TPluginRef.h"

#include <gtest/gtest.h>

#include <memory>

class PluginsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_engine = std::make_unique<TAudioEngine>();
    m_previous = SetAudioEngine(m_engine.get());
    Reset();
  }
  void TearDown() override
  {
    // The previous engine goes back first, so the global pointer never refers to a destroyed one.
    SetAudioEngine(m_previous);
    m_engine.reset();
    Reset();
  }
  static void Reset()
  {
    PluginUserSettingsTable().clear();
    PluginMenuOptions() = TPluginMenuOptions();
    PluginSearchSettings() = TPluginSearchSettings();
    ClearNewPluginsFlag() = false;
    SetPluginScanResults(TPluginScanResults());
  }

  TPluginRef Add(const QString& name, int type = kPluginTypeQbx3,
                 const QString& vendor = QStringLiteral("Acme"),
                 const QString& category = QStringLiteral("Effects"), bool isNew = false)
  {
    // Only this type gets a uid, derived from the name: "A" gives "A-id". Equal names therefore
    // give equal uids.
    const QByteArray uid = type == kPluginTypeQbx3 ? name.toUtf8() + "-id" : QByteArray();
    const TPluginRef ref = TPluginRef::Create(name, type, uid);
    m_engine->AddExternalPlugIn(ref, "/opt/qbx/" + name + ".qbx3", vendor, category, QString(), false, isNew);
    return ref;
  }

  std::unique_ptr<TAudioEngine> m_engine;
  TAudioEngine* m_previous = nullptr;
};
