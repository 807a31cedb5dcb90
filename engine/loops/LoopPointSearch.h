#pragma once
// The automatic loop-point search of the loop tweaker: moves the loop end
// or the loop start, backwards or forwards, to the best-matching position
// between its present place and a limit, in a coarse pass (every 4th frame
// until the desired match), a fine pass (every frame until 250 fruitless
// steps) and a narrow pass (the millisecond around the best, scored on the
// narrow window). Cancelling keeps the best found so far.
#include "engine/loops/TLoopTuner.h"

#include <functional>

struct TLoopPointSearch
{
  bool isEnd = true;
  bool forward = true;
  int accuracy = 6;
  int desiredMatch = 800;
  // Called after every 16th comparison and once at the end.
  std::function<void()> repaint;
  // Lets pending events other than user input through, at most every 50 ms
  // in the fine and narrow passes.
  std::function<void()> processEvents;
};

struct TLoopPointSearchResult
{
  frame_t best = -1; // the position the point was set to (an exclusive end for the end)
  int score = 0;     // its score in the last pass that ran
  bool cancelled = false;
  bool moved = false; // the host accepted the move
};

TLoopPointSearchResult SmartFind(TLoopTuner& host, const TLoopPointSearch& search);
