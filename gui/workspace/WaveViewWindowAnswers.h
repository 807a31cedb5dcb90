#pragma once

#include "gui/waveview/WaveViewPreferences.h"

// The main window's services to the views of audio files: its command
// slots by name, the backstage view, the Preferences page and the crowding
// of the file tab groups, which file the sequencer handed over, the markers
// window and the marker insertion menu. The master section and the
// sequencer link's own calls are not there yet: they keep the neutral
// answers.
class TWaveViewWindowAnswers : public IWaveViewWindowHook
{
public:
  // The main window's own registry: the views' pop-up menus (rulers, audio
  // selection, markers) are built from its commands.
  TActionRegistry* GetActionRegistry() const override;
  void RunCommand(const char* slot) override;
  void NotifyViewChanged(QWidget* view) override;
  bool IsBackstageCovering() const override;
  void ShowWavePreferences(int page) override;
  bool IsInCrowdedTabGroup(QWidget* parent) const override;
  bool IsSequencerFile(const TWave& document) const override;
  TTimeFormatNotifier* GetTimeFormatNotifier() const override;
  void RevealMarkersWindow(qint32 markerId) override;
  void ShowInsertMarkerMenu(QPoint global) override;
};
