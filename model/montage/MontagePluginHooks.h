#pragma once

// What the montage's effect chains need of plug-in hosting, which lives in
// the engine one layer up: the registry's identities, and a running plug-in
// for a slot. The engine installs the answer (InstallMontagePluginAnswers);
// the neutral answer knows every plug-in and can run none, so a montage
// without the engine keeps its slots and their states as they were read.

#include "foundation/base/THook.h"
#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TMontage;
class TPluginState;

// The editor context of a slot's plug-in, by the kind of its chain.
enum class EMontagePluginContext : int
{
  kClip = 2,
  kTrack = 3,
  kOutput = 4
};

// The running plug-in of one slot: the montage's shell around the engine's
// instance. Main thread, unless a member says otherwise.
class IMontageSlotPlugin
{
public:
  virtual ~IMontageSlotPlugin() = default;
  // The plug-in's current state for the slot; a name already in it stays.
  virtual void TakeState(TPluginState& state) = 0;
  // Nothing happens unless the state is valid and holds data.
  virtual void RestoreState(const TPluginState& state) = 0;
  // A plug-in that keeps a change record of its own says whether it changed
  // since its state was last taken; others answer false from HasChangeRecord.
  virtual bool HasChangeRecord() const { return false; }
  virtual bool IsChangedSinceTaken() const { return false; }
  // Switches the plug-in off (before it is deleted or the stream stops).
  virtual void SwitchOff() = 0;
  virtual int GetLatency() const = 0;
  // Destroys the plug-in's editor window when one is open.
  virtual void CloseEditor(bool saveParameters) = 0;
};

class IMontagePluginHost
{
public:
  virtual ~IMontagePluginHost() = default;
  // The registry's identity for what a montage file stored; the neutral
  // answer builds it from the stored values.
  virtual TPluginRef Resolve(const QByteArray& key, const QString& name, const QByteArray& uniqueId,
                             int type);
  // Whether the registry knows the plug-in; the neutral answer knows all.
  virtual bool IsKnown(const TPluginRef& plugin);
  // The name shown and stored for the plug-in (vendor-prefixed where the
  // registry asks for it).
  virtual QString GetDisplayName(const TPluginRef& plugin);
  // The identity that, chosen as a missing plug-in's replacement, removes
  // the slot.
  virtual TPluginRef GetRemoveSlotIdentity();
  // A running plug-in for the slot, or null when it cannot be created (the
  // neutral answer creates none).
  virtual std::unique_ptr<IMontageSlotPlugin> Create(TMontage& montage, const TPluginRef& plugin,
                                                     int channelProcessing, EMontagePluginContext context);
};

extern THook<IMontagePluginHost> g_montagePluginHook;
