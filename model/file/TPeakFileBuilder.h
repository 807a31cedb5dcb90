#pragma once
// Builds the peak data of one audio file from its samples, streamed in
// order from the first frame: level 0 goes to the output (a peak file or a
// memory stream) in blocks while it grows, unless a short peak file holds
// it, the coarser levels stay in memory until Finish writes them, the
// channel maxima and the trailer.
// Any channel count is served; the layout is described in PeakFileFormat.h.
//
// Every builder is listed from construction to destruction, so that the
// painters can show the peaks of a running build (ReadLivePeaks).
#include "foundation/core/TListableBuffer.h"
#include "foundation/core/TMultithreadedObject.h"
#include "foundation/core/TObject.h"
#include "foundation/core/TOutputMemoryStream.h"
#include "model/file/PeakFileFormat.h"

#include <QDateTime>

#include <memory>
#include <utility>
#include <vector>

class TAudioFile;
class TFile;

class TPeakFileBuilder : public TListElement, public TMultithreadedObject
{
public:
  static constexpr int64_t kLevel0BlockBytes = 131072;
  static constexpr int64_t kUpperBlockBytes = 8192;
  // The level 0 of a peak file up to which it is held in memory (see
  // SetOutputFile).
  static constexpr int64_t kHeldLevel0Bytes = 512 * 1024;

  // The audio file only identifies the build for ReadLivePeaks; it may be null.
  explicit TPeakFileBuilder(const TAudioFile* audioFile);
  ~TPeakFileBuilder() override;

  // Must be called before the first samples; sizes the running values and
  // the blocks. trailerValue goes into the trailer (offset 8).
  void SetChannelCount(int channels, int32_t trailerValue = -1);
  int GetChannelCount() const { return m_channels; }
  // The peak file written to (not owned); only when none is set yet. When
  // the level 0 of the frames expected stays under kHeldLevel0Bytes, the
  // peak data is held in memory and written at once by Finish, which hands
  // it on (TakeHeldFileData); past it, or with no frames expected, level 0
  // is written block by block as it grows.
  void SetOutputFile(TFile* file, int64_t expectedFrames = -1);
  // The output is the memory stream, with room reserved for the peaks of
  // that many frames.
  void SetMemoryMode(int64_t expectedFrames);

  // Samples of every channel, one float buffer per channel, starting at
  // buffers[c][firstFrame]. Runs on the reading thread. Throws when the
  // peak file cannot be written.
  void AddSamples(const float* const* buffers, int64_t firstFrame, int64_t frameCount);
  // Interleaved stored samples of the sample format code (0x8105: 16-bit).
  // Whole records of 16-bit samples are scanned in one pass each
  // (PeakSampleScan.h); every form gives the bytes that the same values as
  // floats give. Whole records of any format may instead be scanned ahead
  // by FindRecordExtremes, on any thread, and added with AddRecordExtremes.
  void AddInterleavedSamples(const void* frames, int64_t frameCount, int32_t code);
  // The extremes of each whole level-0 record (kPeakMinFrames frames) of
  // the interleaved samples, as AddInterleavedSamples finds them: per
  // record the maximum of each channel, then the minimum of each channel.
  // Any thread.
  static void FindRecordExtremes(const void* frames, int channels, int64_t records, int32_t code,
                                 std::vector<float>& extremes);
  // Adds the records whose extremes FindRecordExtremes found, as adding
  // their samples would; the frames processed must end a record.
  void AddRecordExtremes(const std::vector<float>& extremes);

  // Completes the peaks: true when peak data was produced. A file output of
  // fewer than kPeakFileMinFrames frames writes nothing and is too short.
  // Throws when the peak file cannot be written.
  bool Finish(const QDateTime& modificationTime, int64_t frameCount);

  bool IsFinished() const { return m_finished; }
  bool IsTooShort() const { return m_tooShort; }
  int64_t GetFramesProcessed() const { return m_framesProcessed; }
  const TPeakFileTrailer::TBytes& GetTrailerImage() const { return m_trailer; }
  // The peak data of a memory-mode build (records and maxima); the stream
  // is empty afterwards.
  std::vector<char> TakeMemoryData() { return m_memory.TakeBuffer(); }
  // The peak data of a finished peak file build that was held in memory,
  // as written (records and maxima); empty otherwise, and afterwards.
  std::vector<char> TakeHeldFileData() { return std::exchange(m_heldFileData, {}); }

  // The bytes an in-memory build reserves for a file of that many frames.
  static int64_t EstimateMemoryBytes(int channels, int64_t frames);

  // Copies the newest records of the running build of the file, at the
  // finest level that the build has passed at a rate suited for painting.
  // Answers the number of records copied, or -1 without a running build.
  static int ReadLivePeaks(const TAudioFile* audioFile, void* destination, int64_t destinationBytes,
                           int maxRecords, int* framesPerRecord, int* channels);

private:
  struct TLevel
  {
    std::vector<std::unique_ptr<TListableBuffer>> blocks;
    std::vector<float> runMax, runMin; // levels above 0, as values of halves
    std::vector<uint16_t> last;        // the last record written
    std::vector<uint16_t> closing;     // the record being closed
    std::vector<uint16_t> closed;      // the records a run of merges closed
    std::vector<float> closedValues;   // and their halves' values
    int64_t framesPerRecord = 0;
    int64_t blockBytes = 0;
    int64_t bytes = 0;
  };

  int RecordBytes() const { return m_channels * kPeakRecordBytesPerChannel; }
  int64_t AddInt16Records(const char* data, int64_t records);
  void MergeMagnitudes(const float* values, int64_t count);
  void CloseLevel0Piece();
  void WriteRecord(int level, const uint16_t* record);
  void WriteRecords(int level, const uint16_t* records, int64_t count);
  template <class Fill> void FillRecords(int level, int64_t count, const Fill& fill);
  // Where a run of merges into a level puts the records it closes.
  struct TClosedRun
  {
    uint16_t* records;
    float* values;
    int64_t firstEnd = -1; // the frame the first one ends at
  };
  TClosedRun StartRun(TLevel& level, int64_t lowerRecords, int64_t lowerFrames);
  void CloseRunIfEnded(TLevel& level, int64_t frames, TClosedRun& run);
  void PassClosedUp(int level, const TClosedRun& run);
  void CascadeRecords(int level, const float* values, int64_t count, int64_t start);
  void Cascade(int level, const uint16_t* record);
  void FlushUp(int level, const uint16_t* record);
  const uint16_t* CloseUpperRecord(int level);
  void StreamFullLevel0();
  void StreamLevel0();
  void Output(const void* bytes, int64_t count);
  void ResetLevel0();
  void ResetUpper(TLevel& level);

  TPeakFileTrailer::TBytes m_trailer{};
  QDateTime m_modificationTime;
  int64_t m_framesProcessed = 0;
  TLevel m_levels[kPeakMaxLevels];
  TOutputMemoryStream m_memory{1000};
  const TAudioFile* m_audioFile;
  TFile* m_outputFile = nullptr;
  int64_t m_startTime;
  int m_channels = 0;
  std::vector<float> m_runMin, m_runMax;
  std::vector<double> m_maxima;
  std::vector<uint16_t> m_record;  // scratch for one record
  std::vector<uint16_t> m_halves;  // scratch for the records of a piece
  std::vector<float> m_halfValues; // and their values
  int32_t m_trailerValue = -1;
  bool m_tooShort = false;
  bool m_memoryMode = false;
  bool m_holdLevel0 = false; // of a peak file, until Finish
  std::vector<char> m_heldFileData;
  bool m_finished = false;
};
