#pragma once

#include "wave/view/WaveViewPreferences.h"

// The main window's services to the views of audio files: its command
// slots by name, the backstage view, the Preferences page and the crowding
// of the file tab groups. Master section and sequencer link are not there
// yet: their questions keep the neutral answers.
class TWaveViewWindowAnswers : public IWaveViewWindowHook
{
public:
  void RunCommand(const char* slot) override;
  void NotifyViewChanged(QWidget* view) override;
  bool IsBackstageCovering() const override;
  void ShowWavePreferences(int page) override;
  bool IsInCrowdedTabGroup(QWidget* parent) const override;
  TTimeFormatNotifier* GetTimeFormatNotifier() const override;
};
