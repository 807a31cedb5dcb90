/*
 * By default a new marker is kept within the document: with length 100, position 150 becomes 100.
 */
#include "wave/WaveMarkerHooks.h"

#include "wave/TWave.h"

#include <algorithm>

THook<IWaveMarkerHook> g_waveMarkerHook("wave: marker creation");

frame_t IWaveMarkerHook::AdjustNewMarkerPosition(QObject*, const TWave& document, frame_t position, qint32) const
{
  return std::clamp<frame_t>(position, 0, document.GetLength());
}
