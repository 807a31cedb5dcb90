#pragma once
// Writes blocks of float channel buffers into an audio file of a format
// preset and, when it finishes, completes the file and hands it on as its
// finishing record says: in place of the processed range of its document,
// as a new document, or left as a named file.
//
// Range processing, rendering (one task per output format) and recording
// write through it: one output file, stored samples or an encoder's, written
// on the caller's thread, a file of known length in large chunks. The
// read/write thread that would write behind the caller is not built: the
// file's own write-behind keeps the disk's time off the caller.
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "foundation/variables/TCdTrackVariables.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/TSamplerInfo.h"

#include <QString>

#include <memory>
#include <vector>

class TAudioFile;
class IAudioFileFormat;
class IWrittenLoudnessMeter;
class TAudioFileFormatConfig;
class TContextualVariableSet;
class TFormatEncoder;
class TMarkerSequence;
class TFile;
class TPeakFileBuilder;
class TWave;
struct TOutputFinishInfo;
struct TOutputMetadata;

// What the text variables of a written file's tags read beyond the file
// itself: the CD data of the disc and track the file is (a rendering's or an
// import's), and the file the audio comes from.
struct TOutputTextVariables
{
  TCdTrackVariables cd;
  QString sourceFileName;
};

class TFileOutputTask
{
public:
  // The range-processing form. writerPattern describes the blocks handed to
  // Write (32-bit float, its channels and rate); the file is written in the
  // format's type, sample format and channel mode at the writer's rate.
  // Without a file name the file is a temporary file that the document that
  // takes it deletes once unused; with one it is written beside that name
  // and put in its place when it is finished. expectedFrames 0 says the
  // length is not known (a recording): a Wave file then keeps room to become
  // RF64 past 4 GiB. The tags written at opening resolve their variables
  // then, so what they read comes with the task. Throws TException when the
  // file cannot be prepared.
  TFileOutputTask(bool useThread, const TSamplePattern& writerPattern, const TAudioFileFormatConfig& format,
                  const QString& title, TWave* document, frame_t rangeStart, frame_t rangeEnd,
                  frame_t expectedFrames, const TFileName& fileName,
                  std::shared_ptr<TSamplerInfo> samplerInfo, int option,
                  const TOutputTextVariables& textVariables = {});
  ~TFileOutputTask();
  TFileOutputTask(const TFileOutputTask&) = delete;
  TFileOutputTask& operator=(const TFileOutputTask&) = delete;

  // Writes the frames of the channel buffers (the writer pattern's channel
  // count); false after a write error, which the task keeps (WriteError)
  // and Finish answers. A file of known length takes the blocks in chunks,
  // so that its error may show a few blocks later, at Finish at the latest.
  // accepted, when given, is set to whether the block was taken.
  bool Write(const float* const* channels, qint64 frames, void* reserved = nullptr, bool* accepted = nullptr);
  // Writes interleaved frames of the writer pattern's channel count in the
  // sample format of the code: as they are when the file stores that format
  // in those channels, else through Write.
  bool WriteDirect(const void* frames, qint64 count, qint32 formatCode);
  // Completes the file (commit) or removes it, then finishes as the record
  // says; the written name goes to the list. A named file takes the record's
  // markers inside (a Wave file, as the marker preferences say) and in its
  // companion file, which goes when there are none. Answers the error of a failed
  // write, of a file that could not be completed or of a failed delivery,
  // told as the failure of the named output; metadata that could not be
  // completed is a warning of the success. A second call fails silently.
  TStatus Finish(bool commit, TOutputFinishInfo* info, bool cancelled, TFileNameList* names = nullptr);

  bool HasFileNames() const { return !m_finalName.IsEmpty(); }
  // A write failed (the file holds what was written before).
  bool HasFailed() const { return m_failed; }
  // Why the write failed; only when HasFailed().
  const TError& WriteError() const { return m_error; }
  // The file the audio goes to while it is written.
  const TFileName& WrittenName() const { return m_writtenName; }
  // A recording keeps what was written before a failed write: Finish with
  // commit then completes the file with those frames instead of removing it.
  void SetKeepWrittenOnFailure(bool keep) { m_keepWrittenOnFailure = keep; }
  // Frames written so far.
  qint64 GetFirstSubTaskLength() const { return m_framesWritten; }
  qint64 GetBytesWritten() const { return m_dataBytes; }
  // The channels of the document that the written audio stands for.
  void SetTargetChannels(quint64 channels) { m_targetChannels = channels; }
  // The last frame of the document's range that the written audio replaces:
  // an effect's tail written after the range replaces the audio it rang
  // over too. Before Finish.
  void SetRangeEnd(frame_t last) { m_rangeEnd = last; }
  // A named output of the file's own samples (not an encoder's) gets its
  // peak file as it is written, so that opening it shows the audio at once,
  // unless the user turned that off; it takes its place where the
  // preferences keep peak files, together with the file. Before the first
  // Write. Throws TException when the peak file cannot be created.
  void MakePeakFile();
  // A file that is done once it is whole under its name, as a copy of it
  // would be (a track ripped from a disc): its end does not wait until the
  // data are on the disk. Saves and renders wait, as before. Before the
  // first Write.
  void SetDoneWhenWhole();
  // The context of the variables of the file's tags, made at opening.
  const TContextualVariableSet& TextVariables() const { return *m_textVariables; }

private:
  // The error as one of the named output (not of its temporary name).
  TError UsersError(const TError& error) const;
  void Fail(const TError& error);
  void Discard();
  // Measures the loudness of the written audio when its metadata asks for
  // it: the "bext" loudness or the ReplayGain values of a Wave file, the
  // ReplayGain values of an MP3 file.
  void StartLoudness(const TAudioFileFormatConfig& format, int fileType);
  void MeasureLoudness(const float* const* channels, qint64 frames);
  // Room at the end of the pending bytes for the frames, in the file's
  // sample format; the pending bytes go to the file first when they would
  // not fit.
  char* PendingRoom(qint64 frames);
  // Turns the frames just put into the room into the file's stored form and
  // hands them on: to the file at once, or once a whole chunk is pending.
  void StoreBytes(qint64 frames);
  // Writes the pending bytes into the file. On a failure what was pending
  // is not counted as written.
  void FlushPending();
  // Completes the file; a Wave file carries the embedded markers inside.
  TStatus Complete(std::shared_ptr<const TMarkerSequence> embedded);
  // The companion marker file of the named output, with the markers given.
  TStatus WriteCompanionMarkers(const TMarkerSequence* markers) const;
  TStatus Deliver(TOutputFinishInfo& info);
  // Completes the peak file for the written file as it now is; a peak file
  // that cannot be completed goes (the audio does not need it).
  void FinishPeakFile();
  void DiscardPeakFile();

  TSamplePattern m_writerPattern;
  TSamplePattern m_filePattern;
  int m_channelMode = 0; // the preset's: which channel a mono file takes
  QString m_title;
  TWave* m_document;
  frame_t m_rangeStart;
  frame_t m_rangeEnd;
  quint64 m_targetChannels;
  TFileName m_finalName;   // empty for a temporary result
  TFileName m_writtenName; // where the audio goes while it is written
  std::unique_ptr<TAudioFile> m_file;
  const IAudioFileFormat* m_format = nullptr; // the written file's, which stores the samples its way
  // Registered formats write through their encoder.
  std::unique_ptr<TFormatEncoder> m_encoder;
  bool m_wrapped = false; // the encoder's data go into a Wave file, whose header is finished after them
  bool m_takesRiffChunks = false; // a Wave file of its own samples, which can carry markers inside
  // A named Wave output carries the metadata that the metadata layer built
  // for it, completed before the file takes its name.
  std::unique_ptr<TOutputMetadata> m_metadata;
  // The context holds the pattern by address; the encoder's resolver keeps
  // both for as long as it may run.
  std::shared_ptr<TContextualVariableSet> m_textVariables;
  std::unique_ptr<IWrittenLoudnessMeter> m_loudness;
  std::vector<const float*> m_loudnessChannels; // the meter's view of a block, advanced piece by piece
  bool m_encoderReplayGain = false;             // the encoder patches the values into its tags
  // The peak file being built beside the written file, when asked for.
  std::unique_ptr<TFile> m_peakFile;
  std::unique_ptr<TPeakFileBuilder> m_peaks;
  TFileName m_peakName;
  // Converted frames not yet in the file: a known length is written in large
  // chunks, which the system takes far faster than one write per block.
  std::vector<char> m_pending;
  qint64 m_pendingBytes = 0;
  qint64 m_pendingFrames = 0;
  qint64 m_chunkBytes = 0; // 0: every block goes to the file at once
  std::vector<const float*> m_sources;
  std::vector<float> m_mixed;
  std::vector<std::vector<float>> m_direct;
  std::vector<float*> m_directPointers;
  qint64 m_framesWritten = 0;
  qint64 m_dataBytes = 0;
  bool m_failed = false;
  TError m_error;
  bool m_keepWrittenOnFailure = false;
  bool m_finished = false;
  bool m_waitForDisk = true;
};
