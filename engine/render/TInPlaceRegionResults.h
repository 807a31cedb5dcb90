#pragma once

#include "model/audio/AudioTypes.h"
#include "model/document/RenderedRangePlan.h"

#include <QVector>

class TRenderingOpcodes;

// The results of a rendering in place of several regions. Every region is
// rendered from the document as it was, one after the other into one
// written file; only when the last is done do they all go into the
// document, in one step. Each region's piece replaces the region, and the
// span its effect tail rang over after it; a tail stops where the next
// region starts, and only the last one's may run on past the document's end.
class TInPlaceRegionResults
{
public:
  // Whether the job renders several regions in place.
  static bool Applies(const TRenderingOpcodes& job);
  // The most frames the pass may write: up to the next region's start, or
  // -1 (no limit) for the last region and any other job.
  static qint64 PassCap(const TRenderingOpcodes& job, int pass);

  void Reset();
  // The pass of the region from ... to - 1 ended with `totalWritten` frames
  // in the file: what it added is the region's piece.
  void AddPass(frame_t from, frame_t to, qint64 totalWritten, bool last, frame_t documentLength);
  const QVector<TRangeReplacement>& Results() const { return m_results; }

private:
  QVector<TRangeReplacement> m_results;
  qint64 m_written = 0;
};
