#pragma once
// A range of a document that lies, frame for frame, as one run of one file
// stored in a plain format (interleaved little-endian integers of 8 to 32
// bits, or 32-bit floats): every channel one segment over the whole range,
// each reading a channel of the file, all at the same frames. Such a range
// is read as the file's bytes, in large pieces straight into the caller's
// memory, and the caller converts them where it likes (an analysis: in
// stages beside its measures) with the kernels the document read uses,
// which give the same samples. What the file cannot deliver is read as the
// document reads it.
#include "foundation/core/TMultiFileBuffer.h"
#include "model/audio/AudioTypes.h"

#include <memory>
#include <vector>

class IPhysicalAudioFile;
class TStoredFrameBytes;
class TVirtualWave;
class TWave;
class TWaveSampleReadAgent;

class TStoredRangeReader
{
public:
  // A reader of frames first ... last of the document's channels in the
  // mask (the channels read, in mask order), or null when the range is no
  // such run (edited, over silence, of several files or of a format that
  // needs more than a conversion). Takes the document's mutex.
  static std::unique_ptr<TStoredRangeReader> ForRange(TWave& document, quint64 channelMask, frame_t first,
                                                      frame_t last);
  ~TStoredRangeReader();
  TStoredRangeReader(const TStoredRangeReader&) = delete;
  TStoredRangeReader& operator=(const TStoredRangeReader&) = delete;

  // The format code of the stored samples, the file's channels and the
  // bytes of its frames.
  qint32 GetFormatCode() const { return m_formatCode; }
  int GetFileChannels() const { return m_fileChannels; }
  int GetBytesPerFrame() const { return m_bytesPerFrame; }
  // The channel of the file that the i-th channel read holds.
  int GetFileChannel(int i) const { return m_fileChannels > 0 ? m_fileChannel[size_t(i)] : 0; }
  int GetChannelCount() const { return int(m_fileChannel.size()); }

  // Frames position ... position + count - 1 as stored, into bytes (room for
  // count frames): the frames delivered from the start. The rest (where the
  // file ends before the document thought, cannot be read, or the document
  // changed meanwhile) the caller reads with ReadAsDocument. Takes the
  // document's mutex.
  int ReadStored(frame_t position, int count, char* bytes);
  // Frames of every channel read as the document reads them, into
  // channels[i] from offset; throws TException when the document cannot be
  // read.
  void ReadAsDocument(frame_t position, int count, float* const* channels, int offset);

  // Reading on several threads at once, where the file has a descriptor to
  // share: a reader checks each piece once, and the parts of it are read
  // by as many threads, outside the document's mutex.
  bool ReadsInParts() const { return m_bytes != nullptr; }
  // The frames from position on, of count, that the parts may read with
  // ReadChecked, from the start: fewer where the file ends before the
  // document thought, 0 after an edit. The rest the caller reads with
  // ReadAsDocument. Asks the system for the next piece meanwhile. Takes the
  // document's mutex.
  int CheckStored(frame_t position, int count);
  // Frames that CheckStored gave, as stored, into bytes: any thread, no
  // lock. False when the file cannot be read; then the part reads them with
  // ReadPartAsDocument.
  bool ReadChecked(frame_t position, int count, char* bytes) const;
  // Before the pass, on the reader's thread: `parts` read agents, one for
  // each part, which reads on one thread at a time.
  void PrepareParts(int parts);
  // ReadAsDocument with the part's own agent.
  void ReadPartAsDocument(int part, frame_t position, int count, float* const* channels, int offset);

private:
  TStoredRangeReader(TWave& document, quint64 channelMask);
  // Whether the channels still lie over position ... last as found.
  bool StillStored(frame_t position, frame_t last) const;

  TWave& m_document;
  quint64 m_channelMask;
  IPhysicalAudioFile* m_file = nullptr;
  frame_t m_sourceOffset = 0; // the file's frame at document position 0
  qint32 m_formatCode = 0;
  int m_fileChannels = 0;
  int m_bytesPerFrame = 0;
  std::vector<int> m_fileChannel;
  TMultiFileBuffer m_buffer;
  std::shared_ptr<const TStoredFrameBytes> m_bytes; // null where the parts cannot read
  // For ReadAsDocument, then one for each part; each made when first needed.
  std::vector<std::unique_ptr<TWaveSampleReadAgent>> m_agents;
  void ReadWithAgent(std::unique_ptr<TWaveSampleReadAgent>& agent, frame_t position, int count,
                     float* const* channels, int offset);
};
