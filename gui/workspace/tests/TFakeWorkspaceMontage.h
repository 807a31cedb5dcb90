#pragma once
// The one fake of what the main window asks of montages: the remote moves,
// the track shortcuts, the view history and the centring are noted as text
// ("zoom 2 1.5", "mute 1"), the files added and the new montages asked for
// as they came. Installed for its lifetime.
#include "foundation/core/TFileName.h"
#include "gui/workspace/WorkspaceMontage.h"

#include <QFileInfo>
#include <QStringList>

#include <vector>

class TFakeWorkspaceMontage : public IWorkspaceMontage
{
public:
  void ZoomTimeLine(TView*, int value, double realValue) override
  {
    calls << QString("zoom %1 %2").arg(value).arg(realValue);
  }
  void ScrollTracks(TView*, int value, double) override { calls << QString("tracks %1").arg(value); }
  void StepFocusedTrack(TView*, int delta) override { calls << QString("step %1").arg(delta); }
  int TrackCount(TDocument*) const override { return tracks; }
  void ToggleTrackMute(TDocument*, int track) override { calls << QString("mute %1").arg(track); }
  void ToggleTrackSolo(TDocument*, int track) override { calls << QString("solo %1").arg(track); }
  void SelectTrack(TView*, int track) override { calls << QString("select %1").arg(track); }
  void CenterOn(TView*, frame_t position) override { calls << QString("centre %1").arg(position); }
  bool CanStepViewHistory(TView*, bool forwards) const override
  {
    return forwards ? canStepForwards : canStepBack;
  }
  void StepViewHistory(TView*, bool forwards) override { calls << QString("history %1").arg(forwards); }
  void AddFiles(TDocument* montage, const QList<TFileName>& files) override
  {
    addedTo = montage;
    for (const TFileName& file : files)
      addedNames << QFileInfo(file.qString()).fileName();
  }

  // What the montages answer.
  int tracks = 0;
  bool canStepBack = false;
  bool canStepForwards = false;

  QStringList calls;
  TDocument* addedTo = nullptr;
  QStringList addedNames; // the files' names without their folders

private:
  TScopedHook<THook<IWorkspaceMontage>> m_installed{g_workspaceMontage, this};
};
