/*
 * Defines the hook and its neutral placement, a clamp: in a document of 1000 frames, 1200 becomes
 * 1000.
 */
#include "model/document/WaveMarkerHooks.h"

#include "model/document/TWave.h"

#include <algorithm>

THook<IWaveMarkerHook> g_waveMarkerHook("model/document: marker creation");

frame_t IWaveMarkerHook::AdjustNewMarkerPosition(QObject*, const TWave& document, frame_t position,
                                                 qint32) const
{
  return std::clamp<frame_t>(position, 0, document.GetLength());
}
