/*
 * Finds a better place for one loop point and asks the host to set it there. A scan object takes
 * the loop, the bounds and the sample rate from the host once, then runs its passes in a fixed
 * order, each starting from the best position the one before left behind. One match cache serves
 * the comparisons of the three passes. The host hears of progress on the way and can cancel, and
 * the position that is best by then is still handed to it.
 */
#include "engine/loops/LoopPointSearch.h"

#include "engine/loops/LoopMatch.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// Lies far below any real score, so the first candidate scored replaces it; a pass that ends with
// this value has scored nothing.
constexpr int kMinimumBest = -100000000;
constexpr int kCoarseStep = 4;
constexpr int kFruitlessSteps = 250;
constexpr int kReportEvery = 16;

// One search for the best loop point in the search direction, from one
// millisecond beyond the present point up to the limit: a coarse pass, a
// fine pass around its best point and a narrow pass within half a
// millisecond of that.
class TLoopPointScan
{
public:
  // Asks the host for the loop, the bounds and the rate in that order, before
  // the match cache exists.
  TLoopPointScan(TLoopTuner& host, const TLoopPointSearch& search)
      : m_host(host), m_search(search), m_start(host.Ask(ELoopTunerRequest::ltrLoopStart)),
        m_end(host.Ask(ELoopTunerRequest::ltrLoopEnd)), m_lower(host.Ask(ELoopTunerRequest::ltrLowerBound)),
        m_upper(host.Ask(ELoopTunerRequest::ltrUpperBound)),
        m_ms(static_cast<int>(host.Ask(ELoopTunerRequest::ltrSampleRate)) / 1000),
        m_dir(search.forward ? 1 : -1), m_half(m_ms / 2), m_cache(host)
  {
    const frame_t present = search.isEnd ? m_end : m_start;
    // The limit keeps the loop at least kMinimumLoopLength long when the point moves towards the
    // other one; moving away, the host's bound is the limit.
    if (search.isEnd)
      m_limit = search.forward ? m_upper : m_start + kMinimumLoopLength;
    else
      m_limit = search.forward ? m_end - kMinimumLoopLength : m_lower;
    // At 44100 Hz m_ms is 44, so an end at 100000 is searched from 100044 forwards or from 99956
    // backwards. The later passes do not go nearer than this either.
    m_first = present + m_dir * m_ms;
    m_best = m_first;
  }

  frame_t First() const { return m_first; }
  frame_t Limit() const { return m_limit; }
  TLoopPointSearchResult& Result() { return m_result; }
  frame_t Best() const { return m_best; }
  int BestScore() const { return m_bestScore; }
  void FreeBuffers() { m_cache.FreeBuffers(); }

  void CoarsePass();
  void FinePass();
  void NarrowPass();

private:
  // The fixed point keeps its side of the comparison: loop start first, loop end second. The cache
  // has a buffer for each side, so swapping them would mix up the two windows.
  int Score(frame_t candidate, ELoopMatchMode mode)
  {
    return m_search.isEnd
               ? ComputeLoopMatch(m_host, m_start, candidate, mode, m_search.accuracy, nullptr, &m_cache)
               : ComputeLoopMatch(m_host, candidate, m_end, mode, m_search.accuracy, nullptr, &m_cache);
  }
  // Not beyond, in the search direction.
  bool Before(frame_t a, frame_t b) const { return m_dir > 0 ? a <= b : a >= b; }
  // The fine and narrow passes test cancel after half a second and let
  // events through every 50 ms.
  bool KeepAlive(const QElapsedTimer& pass, QElapsedTimer& events);

  // Members are initialized in this order, whatever the constructor's list says: it decides the
  // order of the questions to the host, and m_half is computed from m_ms.
  TLoopTuner& m_host;
  const TLoopPointSearch& m_search;
  const frame_t m_start;
  const frame_t m_end;
  const frame_t m_lower;
  const frame_t m_upper;
  const frame_t m_ms;
  const int m_dir;
  const frame_t m_half;
  frame_t m_limit = 0;
  frame_t m_first = 0;
  TLoopMatchCache m_cache;
  TLoopPointSearchResult m_result;
  frame_t m_best = 0;
  int m_bestScore = kMinimumBest;
  bool m_stop = false;
};

void TLoopPointScan::CoarsePass()
{
  int compared = 0;
  qintptr reports = 0;
  for (frame_t p = m_first; Before(p, m_limit); p += m_dir * kCoarseStep) {
    const int s = Score(p, ELoopMatchMode::kFull);
    // The failure value is the largest int, so it must be caught before the comparison below,
    // which it would win.
    if (s == kLoopMatchFailed)
      break;
    // On equal scores the later candidate wins, the one farther from the present point.
    if (s >= m_bestScore) {
      m_bestScore = s;
      m_best = p;
    }
    if (s >= m_search.desiredMatch)
      break;
    if (++compared % kReportEvery == 0) {
      if (m_host.HostRequest(ELoopTunerRequest::ltrProgressStep, reports++) == 0) {
        m_result.cancelled = true;
        break;
      }
      if (m_search.repaint)
        m_search.repaint();
    }
  }
}

bool TLoopPointScan::KeepAlive(const QElapsedTimer& pass, QElapsedTimer& events)
{
  // The elapsed time is tested first, so a pass shorter than half a second never asks the host
  // about cancelling.
  if (pass.elapsed() >= 500 &&
      m_host.HostRequest(ELoopTunerRequest::ltrProgressStep, kLoopProgressAskCancel) == 0)
    return false;
  if (events.elapsed() >= 50) {
    if (m_search.processEvents)
      m_search.processEvents();
    events.restart();
  }
  if (m_search.repaint)
    m_search.repaint();
  return true;
}

void TLoopPointScan::FinePass()
{
  // Steps back one coarse step, because the true peak may lie between two coarse candidates: a
  // best of 1000 is rescanned from 996 forwards, or from 1004 backwards.
  frame_t from = m_best - kCoarseStep * m_dir;
  if (!Before(m_first, from))
    from = m_first;
  int passBest = kMinimumBest;
  int fruitless = 0;
  int compared = 0;
  QElapsedTimer pass, events;
  pass.start();
  events.start();
  for (frame_t p = from; !m_stop && Before(p, m_limit); p += m_dir) {
    const int s = Score(p, ELoopMatchMode::kFull);
    if (s == kLoopMatchFailed) {
      m_stop = true;
      break;
    }
    // A tie counts as progress and resets the counter, so a plateau of equal scores does not use
    // up the fruitless steps.
    if (s >= passBest) {
      passBest = s;
      m_best = p;
      fruitless = 0;
    } else if (++fruitless >= kFruitlessSteps) {
      break;
    }
    if (++compared % kReportEvery == 0 && !KeepAlive(pass, events)) {
      m_result.cancelled = true;
      m_stop = true;
    }
  }
  // Without a single scored candidate the coarse result stands.
  if (passBest != kMinimumBest)
    m_bestScore = passBest;
}

void TLoopPointScan::NarrowPass()
{
  if (m_stop)
    return;
  frame_t from = m_best - m_half * m_dir;
  if (!Before(m_first, from))
    from = m_first;
  frame_t to = m_best + m_half * m_dir;
  if (!Before(to, m_limit))
    to = m_limit;
  // Starts afresh because narrow scores are not comparable with full ones: the winner here
  // replaces the earlier best even with a lower number.
  int passBest = kMinimumBest;
  int compared = 0;
  frame_t narrowBest = m_best;
  QElapsedTimer pass, events;
  pass.start();
  events.start();
  for (frame_t p = from; Before(p, to); p += m_dir) {
    const int s = Score(p, ELoopMatchMode::kNarrow);
    if (s == kLoopMatchFailed)
      break;
    if (s >= passBest) {
      passBest = s;
      narrowBest = p;
    }
    if (++compared % kReportEvery == 0 && !KeepAlive(pass, events)) {
      m_result.cancelled = true;
      break;
    }
  }
  if (passBest != kMinimumBest) {
    m_best = narrowBest;
    m_bestScore = passBest;
  }
}

} // namespace

TLoopPointSearchResult SmartFind(TLoopTuner& host, const TLoopPointSearch& search)
{
  TLoopPointScan scan(host, search);
  host.HostRequest(ELoopTunerRequest::ltrPointDrag, 1);
  TLoopProgressRecord progress;
  progress.text = QStringLiteral("Scanning");
  progress.total = std::llabs(scan.Limit() - scan.First());
  host.Ask(ELoopTunerRequest::ltrProgressBegin, &progress);

  scan.CoarsePass();
  // The fine and narrow passes ask about cancelling but report no position, so the counted display
  // ends here.
  host.HostRequest(ELoopTunerRequest::ltrProgressMode, static_cast<qintptr>(ELoopProgressMode::kUncounted));
  scan.FinePass();
  scan.NarrowPass();

  TLoopPointSearchResult result = scan.Result();
  result.best = scan.Best();
  result.score = scan.BestScore();
  // The point is set after a cancelled search too; moved tells whether the host took it.
  result.moved =
      host.HostRequest(search.isEnd ? ELoopTunerRequest::ltrSetLoopEnd : ELoopTunerRequest::ltrSetLoopStart,
                       static_cast<qintptr>(scan.Best())) != 0;
  if (search.repaint)
    search.repaint();
  host.Ask(ELoopTunerRequest::ltrProgressEnd);
  host.HostRequest(ELoopTunerRequest::ltrPointDrag, 0);
  host.Ask(ELoopTunerRequest::ltrRefreshPlayback);
  scan.FreeBuffers();
  return result;
}
