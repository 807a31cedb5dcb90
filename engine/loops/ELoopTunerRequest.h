#pragma once
// The numbered requests through which a loop-tuner engine reaches its host:
// the loop's geometry, audio in and out, loop-point moves, playback and
// progress. The codes are those the loop tools have always used, so that a
// recorded exchange reads the same.
#include "model/audio/AudioTypes.h"

#include <QString>
#include <QtGlobal>

enum class ELoopTunerRequest : qint32
{
  ltrFileLength = 5,
  ltrLoopStart = 6,
  ltrLoopEnd = 7,
  ltrLowerBound = 8,
  ltrUpperBound = 9,
  ltrLoopLength = 10,
  ltrChannelCount = 11,
  ltrSampleRate = 12,
  ltrUnprocessed = 14,
  ltrReadAudio = 15,
  ltrOpenOutput = 16,
  ltrWriteAudio = 17,
  ltrCloseOutput = 18,
  ltrSetLoopStart = 22,
  ltrSetLoopEnd = 23,
  ltrPointDrag = 24,
  ltrRefreshPlayback = 25,
  ltrProgressBegin = 10000,
  ltrProgressReset = 10001,
  ltrProgressStep = 10002,
  ltrProgressMode = 10003,
  ltrProgressEnd = 10004,
};

// The value of ltrReadAudio: one buffer per channel of the file, each at
// least count frames long.
struct TLoopReadRequest
{
  float** buffers = nullptr;
  qint64 first = 0;
  qint64 count = 0;
  qint32 fromUnprocessed = 0;
};

// The value of ltrOpenOutput: the frames [first, end) are replaced by count
// written frames.
struct TLoopOutputRequest
{
  qint64 first = 0;
  qint64 end = 0;
  qint64 count = 0;
};

// The value of ltrWriteAudio.
struct TLoopWriteRequest
{
  float** buffers = nullptr;
  qint64 count = 0;
};

// The value of ltrProgressBegin and ltrProgressReset.
struct TLoopProgressRecord
{
  QString text;
  qint64 total = 1;
  int (*stopMessage)() = nullptr;
  qint32 argument = 500;
  qint8 cancelPolicy = 1;
};

// The display modes of ltrProgressMode: counted steps, or a step without
// progress values.
enum class ELoopProgressMode : qint32
{
  kCounted = 0,
  kUncounted = 2,
};

// A value of ltrProgressStep that only asks whether the user cancelled.
constexpr qintptr kLoopProgressAskCancel = -1;

// The minimum loop length that loop-point moves keep.
constexpr frame_t kMinimumLoopLength = 30;
