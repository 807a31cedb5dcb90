#include "engine/loops/LoopPointSearch.h"

#include "engine/loops/LoopMatch.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMinimumBest = -100000000;
constexpr int kCoarseStep = 4;
constexpr int kFruitlessSteps = 250;
constexpr int kReportEvery = 16;

} // namespace

TLoopPointSearchResult SmartFind(TLoopTuner& host, const TLoopPointSearch& search)
{
  const frame_t start = host.Ask(ELoopTunerRequest::ltrLoopStart);
  const frame_t end = host.Ask(ELoopTunerRequest::ltrLoopEnd);
  const frame_t lower = host.Ask(ELoopTunerRequest::ltrLowerBound);
  const frame_t upper = host.Ask(ELoopTunerRequest::ltrUpperBound);
  const int rate = static_cast<int>(host.Ask(ELoopTunerRequest::ltrSampleRate));
  const int dir = search.forward ? 1 : -1;
  const frame_t ms = rate / 1000;
  const frame_t half = ms / 2;

  const frame_t present = search.isEnd ? end : start;
  frame_t limit = 0;
  if (search.isEnd)
    limit = search.forward ? upper : start + kMinimumLoopLength;
  else
    limit = search.forward ? end - kMinimumLoopLength : lower;
  const frame_t first = present + dir * ms;

  TLoopMatchCache cache(host);
  auto score = [&](frame_t candidate, ELoopMatchMode mode) {
    return search.isEnd ? ComputeLoopMatch(host, start, candidate, mode, search.accuracy, nullptr, &cache)
                        : ComputeLoopMatch(host, candidate, end, mode, search.accuracy, nullptr, &cache);
  };
  // Not beyond, in the search direction.
  auto before = [dir](frame_t a, frame_t b) { return dir > 0 ? a <= b : a >= b; };

  host.HostRequest(ELoopTunerRequest::ltrPointDrag, 1);
  TLoopProgressRecord progress;
  progress.text = QStringLiteral("Scanning");
  progress.total = std::llabs(limit - first);
  host.Ask(ELoopTunerRequest::ltrProgressBegin, &progress);

  TLoopPointSearchResult result;
  frame_t best = first;
  int bestScore = kMinimumBest;
  bool stop = false;

  // Pass 1, coarse.
  {
    int compared = 0;
    qintptr reports = 0;
    for (frame_t p = first; before(p, limit); p += dir * kCoarseStep) {
      const int s = score(p, ELoopMatchMode::kFull);
      if (s == kLoopMatchFailed)
        break;
      if (s >= bestScore) {
        bestScore = s;
        best = p;
      }
      if (s >= search.desiredMatch)
        break;
      if (++compared % kReportEvery == 0) {
        if (host.HostRequest(ELoopTunerRequest::ltrProgressStep, reports++) == 0) {
          result.cancelled = true;
          break;
        }
        if (search.repaint)
          search.repaint();
      }
    }
  }

  // The fine and narrow passes test cancel after half a second and let
  // events through every 50 ms.
  auto keepAlive = [&](const QElapsedTimer& pass, QElapsedTimer& events) {
    if (pass.elapsed() >= 500 &&
        host.HostRequest(ELoopTunerRequest::ltrProgressStep, kLoopProgressAskCancel) == 0)
      return false;
    if (events.elapsed() >= 50) {
      if (search.processEvents)
        search.processEvents();
      events.restart();
    }
    if (search.repaint)
      search.repaint();
    return true;
  };

  // Pass 2, fine.
  host.HostRequest(ELoopTunerRequest::ltrProgressMode, static_cast<qintptr>(ELoopProgressMode::kUncounted));
  {
    frame_t from = best - kCoarseStep * dir;
    if (!before(first, from))
      from = first;
    int passBest = kMinimumBest;
    int fruitless = 0;
    int compared = 0;
    QElapsedTimer pass, events;
    pass.start();
    events.start();
    for (frame_t p = from; !stop && before(p, limit); p += dir) {
      const int s = score(p, ELoopMatchMode::kFull);
      if (s == kLoopMatchFailed) {
        stop = true;
        break;
      }
      if (s >= passBest) {
        passBest = s;
        best = p;
        fruitless = 0;
      } else if (++fruitless >= kFruitlessSteps) {
        break;
      }
      if (++compared % kReportEvery == 0 && !keepAlive(pass, events)) {
        result.cancelled = true;
        stop = true;
      }
    }
    if (passBest != kMinimumBest)
      bestScore = passBest;
  }

  // Pass 3, narrow.
  if (!stop) {
    frame_t from = best - half * dir;
    if (!before(first, from))
      from = first;
    frame_t to = best + half * dir;
    if (!before(to, limit))
      to = limit;
    int passBest = kMinimumBest;
    int compared = 0;
    frame_t narrowBest = best;
    QElapsedTimer pass, events;
    pass.start();
    events.start();
    for (frame_t p = from; before(p, to); p += dir) {
      const int s = score(p, ELoopMatchMode::kNarrow);
      if (s == kLoopMatchFailed)
        break;
      if (s >= passBest) {
        passBest = s;
        narrowBest = p;
      }
      if (++compared % kReportEvery == 0 && !keepAlive(pass, events)) {
        result.cancelled = true;
        break;
      }
    }
    if (passBest != kMinimumBest) {
      best = narrowBest;
      bestScore = passBest;
    }
  }

  result.best = best;
  result.score = bestScore;
  result.moved =
      host.HostRequest(search.isEnd ? ELoopTunerRequest::ltrSetLoopEnd : ELoopTunerRequest::ltrSetLoopStart,
                       static_cast<qintptr>(best)) != 0;
  if (search.repaint)
    search.repaint();
  host.Ask(ELoopTunerRequest::ltrProgressEnd);
  host.HostRequest(ELoopTunerRequest::ltrPointDrag, 0);
  host.Ask(ELoopTunerRequest::ltrRefreshPlayback);
  cache.FreeBuffers();
  return result;
}
