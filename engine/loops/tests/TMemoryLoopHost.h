/*
 * Answers tuner requests from public members that a test fills beforehand and inspects afterwards.
 * Output runs as open, write, close: opening remembers the range, writes gather in pending
 * buffers, and a close with a nonzero value copies them into the audio, so discarded or failed
 * output leaves the samples as they were. Loop requests work on the loop that the current index
 * picks and answer 0 when there is none.
 */
#pragma once
// A loop-tuner host over audio in memory, for the engines' tests: loops as
// (first, last) pairs, reads with silence past the end, outputs that
// replace their range when committed, the loop-point rules of the real
// host and a progress display that can cancel after a number of steps.
#include "engine/loops/TLoopTuner.h"

#include <algorithm>
#include <utility>
#include <vector>

class TMemoryLoopHost : public TLoopTuner
{
public:
  std::vector<std::vector<float>> audio;
  int rate = 44100;
  std::vector<std::pair<frame_t, frame_t>> loops;
  int current = 0;
  // Progress: a step after this many answers cancel (-1 never).
  int cancelAfterSteps = -1;
  // Counts the refused steps too, so a test can see whether an engine went on after a cancel.
  int steps = 0;
  std::vector<qint64> writtenBlocks;
  std::vector<std::pair<frame_t, frame_t>> reads; // (first, count)
  int commits = 0;
  bool failWrites = false;

  // The first channel stands for all of them, so the channels must be equally long.
  frame_t Length() const { return audio.empty() ? 0 : static_cast<frame_t>(audio[0].size()); }

  qint64 HostRequest(ELoopTunerRequest request, qintptr value) override
  {
    const bool hasLoop = current >= 0 && current < static_cast<int>(loops.size());
    switch (request) {
    case ELoopTunerRequest::ltrFileLength:
      return Length();
    case ELoopTunerRequest::ltrChannelCount:
      return static_cast<qint64>(audio.size());
    case ELoopTunerRequest::ltrSampleRate:
      return rate;
    case ELoopTunerRequest::ltrLoopStart:
      return hasLoop ? loops[current].first : 0;
    case ELoopTunerRequest::ltrLoopEnd:
      // The pairs hold the last frame, while the answer is the frame after it: (1000, 4999) gives
      // 1000 and 5000, with a length of 4000.
      return hasLoop ? loops[current].second + 1 : 0;
    case ELoopTunerRequest::ltrLoopLength:
      return hasLoop ? loops[current].second - loops[current].first + 1 : 0;
    case ELoopTunerRequest::ltrLowerBound:
      // The neighbours in the list set the bounds, so the loops must be in order of position.
      return !hasLoop ? 0 : current == 0 ? 0 : loops[current - 1].second + 1;
    case ELoopTunerRequest::ltrUpperBound:
      return !hasLoop                                       ? 0
             : current + 1 < static_cast<int>(loops.size()) ? loops[current + 1].first
                                                            : Length();
    case ELoopTunerRequest::ltrReadAudio: {
      auto* read = reinterpret_cast<TLoopReadRequest*>(value);
      reads.emplace_back(read->first, read->count);
      for (size_t c = 0; c < audio.size(); ++c) {
        for (qint64 i = 0; i < read->count; ++i) {
          const frame_t at = read->first + i;
          read->buffers[c][i] = at >= 0 && at < Length() ? audio[c][static_cast<size_t>(at)] : 0.0f;
        }
      }
      return read->count;
    }
    case ELoopTunerRequest::ltrOpenOutput: {
      auto* output = reinterpret_cast<TLoopOutputRequest*>(value);
      m_output = *output;
      // Starts each channel empty, so that nothing from an earlier output gets into this one.
      m_pending.assign(audio.size(), {});
      m_open = output->count > 0;
      return m_open ? 1 : 0;
    }
    case ELoopTunerRequest::ltrWriteAudio: {
      auto* write = reinterpret_cast<TLoopWriteRequest*>(value);
      if (!m_open || failWrites)
        return 0;
      writtenBlocks.push_back(write->count);
      for (size_t c = 0; c < audio.size(); ++c)
        m_pending[c].insert(m_pending[c].end(), write->buffers[c], write->buffers[c] + write->count);
      return 1;
    }
    case ELoopTunerRequest::ltrCloseOutput: {
      if (!m_open)
        return 0;
      // Closed before the value is looked at, so a discarded output also needs a new open before
      // the next write.
      m_open = false;
      if (value == 0 || failWrites)
        return 0;
      // Overwrites in place without growing the audio: the range's start plus the frames written
      // must stay within the length.
      for (size_t c = 0; c < audio.size(); ++c)
        std::copy(m_pending[c].begin(), m_pending[c].end(), audio[c].begin() + m_output.first);
      ++commits;
      return 1;
    }
    case ELoopTunerRequest::ltrSetLoopStart:
    case ELoopTunerRequest::ltrSetLoopEnd: {
      if (!hasLoop)
        return 0;
      auto& loop = loops[current];
      // The value for an end is exclusive, hence the 1 taken off below. With a minimum of 30
      // frames and the loop (10000, 18999), a start of 18990 would leave 10 frames and becomes
      // 18999 - 29 = 18970.
      const frame_t p = std::clamp<frame_t>(static_cast<frame_t>(value), 0, Length());
      if (request == ELoopTunerRequest::ltrSetLoopStart)
        loop.first = loop.second - p + 1 >= kMinimumLoopLength ? p : loop.second - (kMinimumLoopLength - 1);
      else
        loop.second = (p - loop.first >= kMinimumLoopLength ? p : loop.first + kMinimumLoopLength) - 1;
      return 1;
    }
    case ELoopTunerRequest::ltrProgressStep:
      ++steps;
      // With a limit of 2, the first two steps answer 1 and the third answers 0.
      return cancelAfterSteps >= 0 && steps > cancelAfterSteps ? 0 : 1;
    default:
      return 0;
    }
  }

private:
  TLoopOutputRequest m_output;
  std::vector<std::vector<float>> m_pending;
  bool m_open = false;
};
