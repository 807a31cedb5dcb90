#pragma once
// How a file output task finishes once its audio is written: whether the
// written file replaces the processed range of its document, becomes a new
// document or stays a named file, and what goes with it.
#include "foundation/core/TResult.h"
#include "framework/appkit/TFilePlacement.h"
#include "model/audio/TInsertTarget.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/RenderedRangePlan.h"

#include <QTime>

#include <functional>
#include <memory>

class TWave;

struct TOutputFinishInfo
{
  // Marker modes of the delivery.
  enum EFinishMode
  {
    kFollowLengthChange = 0, // markers inside the range follow a change of its length
    kKeepMarkers = 2,
    kMarkersByRate = 5,
    kMarkersStay = 9 // the document's markers stay where they are
  };

  explicit TOutputFinishInfo(const QTime& started = QTime::currentTime()) : startTime(started) {}

  QTime startTime;
  TFilePlacement placement;
  int finishMode = kKeepMarkers;
  int callerValue = 0;
  bool undo = false;
  bool newDocument = false;
  bool reselect = false;
  bool upload = false;
  bool postFinish = false;
  bool openResult = false;
  bool addToRecentFiles = false;
  bool lastPass = true;
  // 0: the result document does not use the master section.
  int masterSectionMode = 1;
  bool reopenCueSheet = false;
  // Markers handed to a new document.
  std::unique_ptr<TWaveMarkerSequence> markers;
  TInsertTarget insertTarget;
  // In place: the pieces of the written audio and the spans of the
  // document each replaces (several ranges rendered one after the other);
  // none: the audio replaces the task's range.
  QVector<TRangeReplacement> replacements;
  // Out: the document that holds the audio afterwards, if any.
  TWave* producedDocument = nullptr;
  // A task that finishes on another thread than the main thread delivers
  // there later: a failure of that delivery is told here (on the main
  // thread).
  std::function<void(const TError&)> deliveryFailed;
};
