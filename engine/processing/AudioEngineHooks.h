#pragma once

// The calls of the audio engine into the subsystems built on it: the plug-in
// management's error texts, the built-in processors' factories and the
// hosting of QBX plug-ins, which are later folders of the engine and
// provide their objects from their install functions (TProvidedService);
// the master section's status sink and the plug-in editors, which hooks
// answer. Until a subsystem is there, its neutral answer below is what runs.

#include "engine/processing/QueueRecords.h"
#include "engine/processing/TPluginFactories.h"
#include "foundation/base/THook.h"
#include "foundation/base/TProvidedService.h"

#include <QString>

class TPlugin;
class TPluginRef;
class TPluginUi;
class TQbxShell;
class TRefOpcodes;

// Turns a chain error code into the text shown to the user (plug-in
// management). Called on any thread; the neutral answer logs the code on
// "Log.AudioQueue".
class IAudioChainErrorReporter
{
public:
  virtual ~IAudioChainErrorReporter() = default;
  // threadId 0 names the calling thread.
  virtual void ErrorTextOfAudioChainCode(int threadId, const QString& pluginName, int code,
                                         const QString& detail);
};
extern TProvidedService<IAudioChainErrorReporter> g_audioChainErrors;

// Receives every status change of every queue (master section). Called on
// the thread that changed the status. The neutral answer disposes of a
// background queue that reports "Finished", as the master section's sink
// does, so that no finished queue thread is left behind without it.
class IAudioQueueStatusSink
{
public:
  virtual ~IAudioQueueStatusSink() = default;
  virtual void ReportQueueStatus(int queueId, int status, const QString& text);
};
extern THook<IAudioQueueStatusSink> g_audioQueueStatusHook;

// The built-in processors the engine registers itself at start (built-in
// processors). The neutral answer has none.
class IBuiltInProcessorFactories
{
public:
  virtual ~IBuiltInProcessorFactories() = default;
  // The factories of "Master Section Volume"; false when there are none.
  virtual bool GetMasterVolumeFactories(TPluginFactories& factories) { return false; }
};
extern TProvidedService<IBuiltInProcessorFactories> g_builtInProcessors;

// Hosting of QBX plug-ins found by the scan (plug-in hosting). The neutral
// answer hosts nothing: every call fails as a plug-in that cannot load.
class IHostedPlugins
{
public:
  virtual ~IHostedPlugins() = default;
  // The handle of a new wrapper element, null when the plug-in fails to load.
  virtual TPlugin* CreateWrapper(const TPluginRef& ref, const QString& path, TQbxShell* shell,
                                 CBQueueDispatcher callback, void* userData, TRefOpcodes* parameters,
                                 EChannelProcessing channelProcessing, int blockSize,
                                 EPluginUiContext context)
  {
    return nullptr;
  }
  virtual TRefOpcodes* CreateOpcodes(const TPluginRef& ref, const QString& path, TQbxShell* shell, int value)
  {
    return nullptr;
  }
  // The plug-in's own editor, or the generic one; null when none can be made.
  virtual TPluginUi* CreateEditor(const TPluginRef& ref, const QString& path, TRefOpcodes* parameters,
                                  EPluginUiContext context)
  {
    return nullptr;
  }
};
extern TProvidedService<IHostedPlugins> g_hostedPlugins;

// The own editors of hosted plug-ins, shown in plug-in windows (plug-in
// windows). Asked before the hosting's generic editor; the neutral answer
// makes none.
class IPluginOwnEditors
{
public:
  virtual ~IPluginOwnEditors() = default;
  // Main thread. The editor the plug-in brings, not opened yet; null when it
  // has none or its user settings ask for the generic editor.
  virtual TPluginUi* CreateOwnEditor(const TPluginRef& ref, const QString& path, TRefOpcodes* parameters,
                                     EPluginUiContext context)
  {
    return nullptr;
  }
};
extern THook<IPluginOwnEditors> g_pluginOwnEditorsHook;

// The editor made of standard controls, a row per published parameter,
// that the built-in processors show (plug-in windows). Main thread. The
// neutral answer makes none, so the processors have no editor.
class IGenericEditors
{
public:
  virtual ~IGenericEditors() = default;
  // Null when no editor can be made for the set.
  virtual TPluginUi* CreateGenericEditor(TRefOpcodes* parameters, const TPluginRef& ref) { return nullptr; }
};
extern THook<IGenericEditors> g_genericEditorsHook;

// The editor factory of a built-in processor's registry entry: the generic
// editor, as far as the plug-in windows answer it.
TPluginFactories::FnCreateUi GenericEditorFactory();
