#pragma once
#include "wave/WaveMarkerHooks.h"

// Marker creation in the program: the focused audio-file view's wave control
// places new markers, the ribbon's marker name fields name them, and the
// markers window lists them.
class TWaveMarkerAnswer : public IWaveMarkerHook
{
public:
  QObject* GetFocusedWaveControl() const override;
  QString NextMarkerName(qint32 type) const override;
  QString NextEndMarkerName(qint32 type) const override;
  void SelectAllListedMarkers() override;
};
