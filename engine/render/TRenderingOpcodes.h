#pragma once
// One background rendering: the document and range it reads, the ranges it
// renders one pass each, the output formats with the file names of every
// pass, and what became of it. Built on the main thread and shared (through
// a QSharedPointer) with the queue's input and output elements, which only
// read it, except for the cancel flag and the result (the progress is its
// queue controller's).
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "foundation/variables/TCdTrackVariables.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TMarkerSequence.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QEnableSharedFromThis>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class IRenderSource;
class TAudioObject;
class TSampleCollector;
class TWave;

// A range of a rendering, rendered in a pass of its own: an audio region of
// the source (its name, its first and its last frame).
using TRenderRange = TAudioRegion;

// What ends a rendering's chain.
enum class ERenderOutput
{
  kFiles,    // "File Writer": the output formats' files, or the document's range in place
  kCdWriter, // "CdrRingBuffer": the writer's ring of a CD or DVD job
  kNothing,  // "Nil Output": a pass that only analyses what goes through
  // "MonMetaNormOutput": the loudness meta-normalizer's passes, a "Nil
  // Output" under the name of its own
  kMetaNormalizer,
};

// The editing that the rendered document is closed for while its queue
// runs.
enum class EEditingType : qint32
{
  kNone = 0, // the document stays open for every edit
  kAll = 7,  // no edit of the audio, the markers or the document's settings
};

// Four values of the queue that runs a job.
struct TQueueRunSettings
{
  EEditingType editingType = EEditingType::kAll;
  int queuePriority = 2; // 2: the source is read in low-priority mode
  bool stopPlaybackAtStart = false;
  bool announceCompletion = false;
};

// The values of a fresh record: all editing closed, priority 2, playback
// goes on, no announcement.
void InitQueueRunSettings(TQueueRunSettings& settings);
// Renderings that run behind another task (a CD writing, a montage's clips
// one by one) leave the document open and announce nothing.
void MakeQuietRunSettings(TQueueRunSettings& settings);
// The record of renderings that are given none; set at start-up.
TQueueRunSettings& DefaultQueueRunSettings();

class TAudioQueueController;

class TRenderingOpcodes : public QObject, public QEnableSharedFromThis<TRenderingOpcodes>
{
  Q_OBJECT
public:
  TRenderingOpcodes() = default;
  ~TRenderingOpcodes() override;

  // Jobs are shared between the start, the elements and the end of a
  // rendering; QObject sharing lets them keep guarded references too.
  static QSharedPointer<TRenderingOpcodes> Create();

  // One pass per region, else one over start..end (or as many as an
  // analysing rendering asks for).
  int GetPassCount() const { return ranges.empty() ? std::max(1, analysisPasses) : int(ranges.size()); }
  // The range of the pass, end exclusive.
  std::pair<frame_t, frame_t> PassRange(int pass) const;
  // The reader of the pass's range, with its length and the region's name.
  // On the queue's thread. Throws TException when the document is gone or
  // its rolled-out loops would give too many samples.
  std::unique_ptr<TSampleCollector> CreateRenderSource(int pass, frame_t& length, QString* regionName,
                                                       bool lowPriority) const;
  // A reader of the document's frames [from, to) with the job's channels.
  std::unique_ptr<TSampleCollector> CreateRangeReader(frame_t from, frame_t to) const;
  // `frames` frames of the job's channels of the document from `from`,
  // channel after channel (zeros past its end). Throws as the reader does.
  std::vector<std::vector<float>> ReadFrames(frame_t from, frame_t frames) const;
  // The document's channels that the job renders; 0 without a document.
  int SourceChannelCount() const;
  // The document that is read, of either kind; null once it has gone.
  TAudioObject* SourceDocument() const;
  // The file of output format `format` in pass `pass`; empty for a
  // temporary result.
  TFileName OutputFileName(int pass, int format) const;
  // The CD data of the texts of the pass's files: its range's own when the
  // ranges have theirs, else the job's.
  const TCdTrackVariables& PassCdVariables(int pass) const;

  // What the main thread is told when the queue has ended: the written files
  // (in pass order), or the first failure.
  void SetFinished(TStatus status, const TFileNameList& written);
  bool IsFinished() const { return finished.load(); }
  TStatus Result() const;
  TFileNameList WrittenNames() const;

  TQueueRunSettings runSettings = DefaultQueueRunSettings();
  int queueId = 0;
  // What the job reads, made by the document's kind.
  std::shared_ptr<const IRenderSource> source;
  // The audio file whose range the result of an in-place rendering replaces.
  QPointer<TWave> inPlaceDocument;
  // A source made only for this rendering (RenderingCopy.h): the job's hold
  // on it, which the end of the rendering lets go of on the main thread.
  std::shared_ptr<TAudioObject> renderingCopy;
  // Writes the CD image description (a cue sheet) beside each rendered file,
  // given the file, where the source's first sample lies in it and whether
  // the file is headerless; none when the rendering writes none. Runs on
  // the queue's thread, so it holds what it writes from before the start.
  std::function<TStatus(const TFileName& file, frame_t offset, bool headerless)> writeCdImageSheet;
  // The user's document the rendering started from, and whether its views
  // are closed for editing while the queue runs (main thread).
  QUuid sourceDocumentId;
  bool editClosed = false;
  // The user's document a rendered copy was made from (null otherwise): the
  // task list and the render controls count the rendering as one of it.
  QUuid originDocumentId;
  QString title;
  frame_t rangeStart = -1;
  frame_t rangeEnd = -1;
  std::vector<TRenderRange> ranges;
  // The base name of every pass (the main extension), empty for none.
  TFileNameList outputNames;
  // The CD data for the text variables of the output names and metadata;
  // rangeCdVariables, when not empty, holds one for each range.
  TCdTrackVariables cdVariables;
  std::vector<TCdTrackVariables> rangeCdVariables;
  // The file name of the document rendered, for the source's variables.
  QString sourceFileName;
  // The output formats, completed from the source; fileNames[pass][format]
  // names each output file.
  std::vector<TAudioFileFormatConfig> formats;
  std::vector<std::vector<TFileName>> fileNames;
  quint64 channelMask = ~0ull;
  bool skipMutes = false;
  bool createPeakFile = true;
  // With "Copy Markers": the document's markers as they were when the
  // rendering started, of which each output gets those of its range.
  std::shared_ptr<const TMarkerSequence> markers;
  // An unnamed result (a temporary file) opens as a new document, which
  // plays through the master section unless the options say otherwise.
  bool resultUsesMasterSection = false;
  bool noReverbTail = false;
  bool documentIsUsers = true;
  // Whether the rendering passes the master section, and what of it it
  // leaves out (the master section's rendering flags).
  bool throughMasterSection = true;
  int masterSectionFlags = 0;
  ERenderOutput output = ERenderOutput::kFiles;
  // What a "Nil Output" does with every block that reaches it (channels,
  // frames), on the queue's thread: the work of an analysing pass.
  std::function<void(const float* const* channels, int channelCount, int frames)> analyser;
  // An analysing rendering may go over its range several times, one pass
  // each; its "Nil Output" tells it, on the queue's thread, when a pass
  // starts (with the rate and the channels that reach it) and when a pass
  // has run to its end (never for a stopped or failed one).
  int analysisPasses = 1;
  std::function<void(int pass, int sampleRate, int channels)> analysisPassStart;
  std::function<void(int pass)> analysisPassEnd;

  // In place: the result replaces the rendered range of the document as
  // one undoable step of this name, crossfaded into the unprocessed audio
  // at the bounds the flags name (fades of fadeTimeMs in the fade shape).
  bool inPlace = false;
  QString undoName;
  bool crossfadeAtStart = false;
  bool crossfadeAtEnd = false;
  int fadeTimeMs = 10;
  int fadeShape = 0;
  // Above 0: the sample rate the chain must deliver to the writer.
  int requiredSampleRate = 0;

  // The controller of the running queue (its progress); set before the
  // launch.
  QSharedPointer<TAudioQueueController> controller;
  // The user's stop, shared with the controls.
  std::atomic<bool> cancelled{false};
  // The user's stop, from the controls or the controller's task list. Any
  // thread.
  bool IsStopRequested() const;

signals:
  // Queued to the main thread when the queue has ended.
  void Finished(bool success);

private:
  mutable QMutex m_resultLock;
  TStatus m_result;
  TFileNameList m_written;
  std::atomic<bool> finished{false};
};

using TRenderJob = QSharedPointer<TRenderingOpcodes>;
