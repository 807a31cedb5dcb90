#pragma once

// The engine's own answer to what a montage's chains ask of plug-in
// hosting, over an engine of the test's own whose registry knows the
// plug-ins a test adds by name. None of them runs: they have no element to
// make. An answer already in place (an outer fixture's) stays.

#include "engine/plugins/montage/MontagePluginAnswers.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginFactories.h"
#include "model/audio/TPluginRef.h"
#include "model/montage/MontagePluginHooks.h"

class TRegisteredPlugins
{
public:
  TRegisteredPlugins()
      : m_previousEngine(SetAudioEngine(&engine)), m_installs(!g_montagePluginHook.IsInstalled())
  {
    if (m_installs)
      InstallMontagePluginAnswers();
  }
  ~TRegisteredPlugins()
  {
    if (m_installs)
      RemoveMontagePluginAnswers();
    SetAudioEngine(m_previousEngine);
  }
  TRegisteredPlugins(const TRegisteredPlugins&) = delete;
  TRegisteredPlugins& operator=(const TRegisteredPlugins&) = delete;

  // A plug-in of the name, entered in the registry.
  TPluginRef Add(const char* name)
  {
    const TPluginRef plugin = TPluginRef::Create(QString::fromLatin1(name), kPluginTypeQbx2);
    engine.AddInternalPlugIn(plugin, QString(), QString(), TPluginFactories());
    return plugin;
  }

  TAudioEngine engine;

private:
  TAudioEngine* m_previousEngine;
  bool m_installs;
};
