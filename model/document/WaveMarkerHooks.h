#pragma once
// What marker creation asks of the layers above the audio-file document:
// the view in which a marker is made, and the ribbon's names for new
// markers. The neutral answers: no focused view (so a document creates no
// marker of its own accord), positions as they are, empty names.
#include "foundation/base/THook.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class QObject;
class TWave;

class IWaveMarkerHook
{
public:
  virtual ~IWaveMarkerHook() = default;
  // The main wave control of the focused audio-file view, null for none.
  virtual QObject* GetFocusedWaveControl() const { return nullptr; }
  // A new marker's position as the control places it (clamped to the file,
  // edges snapped as the view's options ask).
  virtual frame_t AdjustNewMarkerPosition(QObject* control, const TWave& document, frame_t position,
                                          qint32 type) const;
  // The names the ribbon's marker fields give the next marker of the type
  // and the end marker of a pair of it.
  virtual QString NextMarkerName(qint32 type) const { return QString(); }
  virtual QString NextEndMarkerName(qint32 type) const { return QString(); }
};
// Main thread.
extern THook<IWaveMarkerHook> g_waveMarkerHook;
