#pragma once
// The frame of a loop tool's Apply: the file's audio goes back to the
// tool's unprocessed copy (so that applying again replaces the previous
// result), the processing runs inside one undo step that joins the tool's
// directly preceding one, the loop-tool stamp follows the step, and the
// progress display always ends. A throw inside closes the step
// uncommitted, which restores the file.
#include "engine/loops/TLoopProcessContext.h"

#include <QString>

#include <functional>

class TLoopTunerPlugIn;

struct TLoopApplyStep
{
  QString undoName;
  quint32 captureParts = 0; // TWaveUndoMemento parts
  int mergeKey = 0;
  std::function<void(TLoopProcessContext&)> process;
};

// False when the processing aborted (cancel, failed read or write) or
// threw; the host must hold a document with a current loop.
bool RunLoopApply(TLoopTunerPlugIn& host, const TLoopApplyStep& step, int* busyCounter = nullptr);

// The tools' processing, for their dialogs and for the explicit commands.
struct TLoopTweakerSettings
{
  bool loopCrossfade = true;
  bool postLoopCrossfade = false;
  double loopLength = 20.0;
  double postLoopLength = 20.0;
  int loopShape = 50;
  int postLoopShape = 50;
};
struct TLoopUniformizerSettings
{
  bool sliceMixing = true;
  int slices = 5;
  bool chorusSmoothing = false;
  bool warmth = false;
  bool stereoExpansion = true;
  int timbre = 50;
  int chorusing = 50;
  bool preCrossfade = true;
  double length = 20.0;
  int shape = 50;
};
bool ApplyLoopTweaker(TLoopTunerPlugIn& host, const TLoopTweakerSettings& settings,
                      int* busyCounter = nullptr);
bool ApplyLoopUniformizer(TLoopTunerPlugIn& host, const TLoopUniformizerSettings& settings,
                          int* busyCounter = nullptr);
QString LoopUniformizerUndoName();
