#pragma once

// A montage of two tracks and three clips for the montage windows' tests,
// with the engine's plug-in hosting over a registry that knows the plug-ins
// a test adds and runs none of them.

#include "gui/montage/tests/RegisteredMontagePlugins.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QStringList>

struct TMontageWindowsFixture
{
  TRegisteredPlugins plugins;
  TMontage montage{nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Album")};
  TClip* clips[3] = {};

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
    slot.SetPlugin(montage, plugins.Add(name), chain.GetPluginContext());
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
