#pragma once

#include "gui/waveview/IWaveViewWindow.h"

// What the main window answers the views of audio files: its registry, its
// backstage view, the crowding of its file tab groups, the file the
// sequencer handed over and its time formats. Set once by the workspace's
// install function; it asks the main window there is (none before it is
// made). The views' requests are signals the main window connects itself.
class TWaveViewWindowAnswers : public IWaveViewWindow
{
public:
  // The main window's own registry: the views' pop-up menus (rulers, audio
  // selection, markers) are built from its commands.
  TActionRegistry* GetActionRegistry() const override;
  bool IsBackstageCovering() const override;
  bool IsInCrowdedTabGroup(QWidget* parent) const override;
  bool IsSequencerFile(const TWave& document) const override;
  TTimeFormatNotifier* GetTimeFormatNotifier() const override;
};
