#pragma once
#include "model/document/WaveMarkerHooks.h"

// Marker creation in the program: the focused audio-file view's wave control
// places new markers (range edges on zero crossings when asked), the ribbon's marker name fields name them,
// and the markers window lists them.
class TWaveMarkerAnswer : public IWaveMarkerHook
{
public:
  QObject* GetFocusedWaveControl() const override;
  frame_t AdjustNewMarkerPosition(QObject* control, const TWave& document, frame_t position,
                                  qint32 type) const override;
  QString NextMarkerName(qint32 type) const override;
  QString NextEndMarkerName(qint32 type) const override;
};

// The markers window, when there is one, selects every row of its
// audio-file table, as the audio-file views ask.
void SelectAllListedMarkers();
