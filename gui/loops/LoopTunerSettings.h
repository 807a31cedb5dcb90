#pragma once
// The settings group "LoopTuner": the loop tweaker's display options and
// the last number of copies, process-wide.
struct TLoopTunerSettings
{
  int xZoom = 1;
  bool yAutoZoom = true;
  bool overlap = true;
  bool merge = false;
  int numCopies = 1;
};

TLoopTunerSettings& LoopTunerSettings();
