#pragma once

// A montage of two tracks and three clips for the montage windows' tests,
// with a plug-in host that knows a few plug-ins by key and runs none.

#include "foundation/base/THook.h"
#include "model/montage/MontagePluginHooks.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QHash>
#include <QStringList>
#include <optional>

struct TKnownPluginsHost : IMontagePluginHost
{
  QHash<QByteArray, TPluginRef> known;

  TPluginRef Add(const char* name)
  {
    const TPluginRef plugin = TPluginRef::Create(QString::fromLatin1(name), 7);
    known.insert(plugin.GetKey(), plugin);
    return plugin;
  }
  TPluginRef Resolve(const QByteArray& key, const QString&, const QByteArray&, int) override
  {
    return known.value(key);
  }
  bool IsKnown(const TPluginRef& plugin) override { return known.contains(plugin.GetKey()); }
  QString GetDisplayName(const TPluginRef& plugin) override { return plugin.GetName(); }
  std::unique_ptr<IMontageSlotPlugin> Create(TMontage&, const TPluginRef&, int,
                                             EMontagePluginContext) override
  {
    return nullptr;
  }
};

struct TMontageWindowsFixture
{
  TKnownPluginsHost host;
  std::optional<TScopedHook<THook<IMontagePluginHost>>> hooked{std::in_place, g_montagePluginHook, &host};
  TMontage montage{nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Album")};
  TClip* clips[3] = {};

  // The fixture's host answers again, after a test answered with another.
  void AnswerWithKnownPlugins()
  {
    hooked.reset();
    hooked.emplace(g_montagePluginHook, &host);
  }

  TMontageWindowsFixture()
  {
    (void)montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    const char* names[] = {"Intro", "Verse", "Outro"};
    const frame_t starts[] = {0, 50000, 120000};
    for (int i = 0; i < 3; ++i) {
      clips[i] = new TClip(&montage);
      clips[i]->SetSourceRange(TFrameRange(0, 39999));
      clips[i]->SetName(QString::fromLatin1(names[i]));
      montage.PlaceClip(clips[i], nullptr, starts[i], i == 2 ? 1 : 0, false, false);
    }
    montage.SetFocusedTrack(0);
  }

  // A slot holding the plug-in, appended to the chain without an undo step.
  void AddPlugin(TDspUnit& chain, const char* name)
  {
    TPluginSlot slot;
    slot.SetPlugin(montage, host.Add(name), chain.GetPluginContext());
    chain.SetSlot(slot, -1, false);
  }

  static QStringList Names(const TDspUnit& chain)
  {
    QStringList names;
    for (const auto& slot : chain.Slots())
      names << (slot->IsOccupied() ? slot->GetIdentity().GetName() : QStringLiteral("-"));
    return names;
  }
};
