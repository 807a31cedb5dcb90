#include "engine/render/TInPlaceRegionResults.h"

#include "engine/render/TRenderingOpcodes.h"

#include <algorithm>

bool TInPlaceRegionResults::Applies(const TRenderingOpcodes& job)
{
  return job.inPlace && job.ranges.size() > 1;
}

qint64 TInPlaceRegionResults::PassCap(const TRenderingOpcodes& job, int pass)
{
  if (!Applies(job) || pass < 0 || pass + 1 >= int(job.ranges.size()))
    return -1;
  return job.ranges[size_t(pass) + 1].start - job.ranges[size_t(pass)].start;
}

void TInPlaceRegionResults::Reset()
{
  m_results.clear();
  m_written = 0;
}

void TInPlaceRegionResults::AddPass(frame_t from, frame_t to, qint64 totalWritten, bool last,
                                    frame_t documentLength)
{
  const qint64 written = totalWritten - m_written;
  // A piece always replaces its whole region; a longer one the span after
  // it too, which only the last may take past the document's end.
  frame_t end = std::max<frame_t>(to, from + written);
  if (last)
    end = std::max<frame_t>(to, std::min<frame_t>(end, std::max(documentLength, to)));
  m_results.append({m_written, m_written + written - 1, from, end - 1});
  m_written = totalWritten;
}
