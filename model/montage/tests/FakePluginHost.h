#pragma once

// What the montage's chains see of plug-in hosting in these tests: a host
// that knows some plug-ins, runs those it may, and plug-ins that keep their
// state in memory.

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TPluginState.h"
#include "model/montage/MontagePluginHooks.h"
#include "model/montage/TPluginSlot.h"

#include <QSet>

#include <functional>

struct TFakeSlotPlugin : IMontageSlotPlugin
{
  TPluginState state;
  int latency = 0;
  int* liveCount = nullptr;

  TFakeSlotPlugin(int latencyFrames, int* live) : latency(latencyFrames), liveCount(live) { ++*liveCount; }
  ~TFakeSlotPlugin() override { --*liveCount; }
  void TakeState(TPluginState& taken) override { taken = state; }
  void RestoreState(const TPluginState& restored) override
  {
    if (restored.valid && !restored.data.isEmpty())
      state = restored;
  }
  void SwitchOff() override {}
  int GetLatency() const override { return latency; }
  void CloseEditor(bool) override {}
};

struct TFakePluginHost : IMontagePluginHost
{
  QSet<QByteArray> known;
  QSet<QByteArray> runnable;
  int latency = 0;
  int live = 0;

  bool IsKnown(const TPluginRef& plugin) override { return known.contains(plugin.GetKey()); }
  TPluginRef GetRemoveSlotIdentity() override { return TPluginRef::Create("Remove", 1).WithKey("{remove}"); }
  std::unique_ptr<IMontageSlotPlugin> Create(TMontage&, const TPluginRef& plugin, int,
                                             EMontagePluginContext) override
  {
    if (!runnable.contains(plugin.GetKey()))
      return nullptr;
    return std::make_unique<TFakeSlotPlugin>(latency, &live);
  }
};

inline TPluginRef TestPlugin(const char* name)
{
  return TPluginRef::Create(QString::fromLatin1(name), 7, "1234");
}

inline TPluginState TestState(const char* data)
{
  TPluginState state;
  state.name = QStringLiteral("Preset");
  state.data = QByteArray(data);
  state.chunk = true;
  state.valid = true;
  return state;
}

// What the writer made of the object, as the stream stores it.
inline QByteArray Written(const std::function<void(TTaggedOutputStream&)>& write)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  write(out);
  return out.GetAsByteArray();
}

// A slot holding the test plug-in of the name, as a chain read from a file has it.
inline TPluginSlot TestSlot(const char* plugin)
{
  const TPluginRef identity = TestPlugin(plugin);
  TPluginSlot slot;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  out.MoveDown("E");
  out.SetValue(QString::fromUtf8(identity.GetKey()), "uid");
  out.SetValue(identity.GetName(), "tit");
  out.SetValue(int(identity.GetType()), "typ");
  out.SetValue(QString::fromUtf8(identity.GetUniqueId()), "id3");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  (void)slot.RestoreState(in, nullptr, "E", 0);
  return slot;
}
