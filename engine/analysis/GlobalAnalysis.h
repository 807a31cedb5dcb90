#pragma once
// The global analysis: one pass over a range of a document (or the whole of
// it), read through the source its playable kind makes, that measures per channel the peak, the running RMS,
// the DC offset and an average pitch, for the whole range the apparent bit resolution, runs of clipped
// samples, possible glitches, the loudness and the true peaks, and gathers hot points of the most remarkable
// values.
#include "foundation/core/TResult.h"
#include "model/document/TSampleBlock.h"

class TAudioObject;
class TGlobalAnalysisConfig;

// Reads the settings from the preset and writes the results into it. The
// caller has stored rangeStart, rangeEnd (both -1: the whole document) and the
// cursor. readMode 1 reads an audio file's channels as mid and side. The
// first two channels get the per-channel measures; the loudness takes them
// all. Fails (the results then partly written) when cancelled, when the
// document cannot be read or is of no registered kind.
// The measures run side by side on the analysis pool, or all on the calling
// thread: both give the same results, bit for bit.
enum class EAnalysisThreads
{
  kPool,
  kCaller
};
[[nodiscard]] TStatus RunGlobalAnalysis(TAudioObject& document, int readMode, TGlobalAnalysisConfig& config,
                                        TExternalProgress progress = nullptr, void* progressUser = nullptr,
                                        EAnalysisThreads threads = EAnalysisThreads::kPool);

// Where the source reads the range from one file as a plain run (an
// unedited audio file of integer or float samples), the stored frames go to
// the measures, which convert each channel side by side. Not allowed, every
// range is read as the document reads it: for comparisons of the two.
void AllowStoredReading(bool allowed);
