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
  std::unique_ptr<TWaveSampleReadAgent> m_agent; // for ReadAsDocument, made when first needed
};
