#pragma once
// A montage clip pitch-shifted or time-stretched in the background: the
// clip's part of its audio file goes through the time-stretch kit into a new
// file, and when the work ends the clip plays the new file through one
// undoable step. While it runs the montage and the clip's file are closed
// for editing and the task list shows "Transforming clip", where the user
// pauses or stops it. A failed or stopped job leaves the clip as it was and
// no file behind.
#include "engine/render/TAudioQueueController.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TThread.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>
#include <QSharedPointer>

#include <atomic>
#include <memory>

class TClip;
class TMontage;
class TWave;

struct TClipStretchParams
{
  double lengthFactor = 1.0;    // the new length is the clip's times this
  double pitchRatio = 1.0;      // 2^((semitones + cents / 100) / 12)
  int rhythmAccuracy = 0;       // "rac"
  int quality = 1;              // "qua"
  bool accurateQuality = false; // "aqu"
  bool formants = false;        // "for"
  int semitones = 0;            // "sem"
  int cents = 0;                // "cen"
  int engine = 1;               // "eng": 0 the built-in engine, which this program has not
  int kitMode = 200;            // "dir"
  bool pitch = true;            // pitch shifting, else time stretching
};

// The kit's quality for the preset's "qua": 300, or 301 above 3.
int StretchKitQuality(int quality);

// What a job is, shared by its thread and the end on the main thread.
struct TClipStretchJob
{
  QPointer<TMontage> montage;
  QPointer<TWave> source;
  int clipId = 0;
  TClipStretchParams params;
  TFileName file;
  TFrameRange sourceRange;
  quint64 channelMask = 3;
  int channels = 2;
  frame_t newLength = 0;
  std::atomic<frame_t> written{0};
  std::atomic<bool> failed{false};
  std::atomic<bool> cancelled{false};
  QString failure;
  QSharedPointer<TAudioQueueController> controller;
};

class TMontageStretchingThread : public TThread
{
  Q_OBJECT
public:
  explicit TMontageStretchingThread(std::shared_ptr<TClipStretchJob> job);
  ~TMontageStretchingThread() override;

protected:
  // On the stretching thread.
  uint MainLoop() override;

private:
  // False (the job says why) when the kit or the file failed.
  bool Transform();

  std::shared_ptr<TClipStretchJob> m_job;
};

// Starts the job for the clip and answers its controller (which the task
// list shows and stops); an error says why nothing started. The new file
// goes beside the clip's file, named after the clip.
TResult<QSharedPointer<TAudioQueueController>>
StartClipStretching(TMontage& montage, const TClipStretchParams& params, TClip& clip);
// The pitch-correction preset of the file on the montage's focused clip;
// nothing starts for a shift of 0.
TStatus ShiftFocusedClipPitch(TMontage& montage, const QString& presetFile);
