/*
 * Reads a range of a document as the raw bytes of the file it is stored in, which works only while
 * every wanted channel takes the range from one file at one common offset. ForRange tests this and
 * yields null otherwise. ReadStored and CheckStored test it again under the document mutex,
 * because edits may have changed the segments since, and ReadChecked then reads what CheckStored
 * approved. The reads "as document" go through agents instead and do not depend on how the range
 * is stored.
 */
#include "model/document/TStoredRangeReader.h"

#include "foundation/core/TException.h"
#include "model/audio/TChannelSet.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/file/IPhysicalAudioFile.h"
#include "model/file/TFileAccessOptions.h"
#include "model/file/TStoredFrameBytes.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <bit>

namespace {

// The file is read in pieces of up to this many bytes, straight into the
// caller's memory.
constexpr int64_t kReadBlockBytes = 256 * 1024;

// The segment of the channel that holds first ... last whole, or null.
const TAbstractAudioFileSegment* WholeSegment(const TVirtualWave& channel, frame_t first, frame_t last)
{
  // last is the last frame itself, not the one after it, so a range of one frame has first equal
  // to last.
  const TAbstractAudioFileSegment* segment = channel.FindEndingAtOrAfter(first);
  if (!segment || segment->IsSilence() || segment->GetStart() > first || segment->GetEnd() < last)
    return nullptr;
  return segment;
}

} // namespace

TStoredRangeReader::TStoredRangeReader(TWave& document, quint64 channelMask)
    : m_document(document), m_channelMask(channelMask),
      m_buffer(TMultiFileBuffer::kRead, std::popcount(channelMask), 4, 0, 0, 2000), m_agents(1)
{
  m_buffer.SetReadAhead(true);
}

TStoredRangeReader::~TStoredRangeReader() = default;

std::unique_ptr<TStoredRangeReader> TStoredRangeReader::ForRange(TWave& document, quint64 channelMask,
                                                                 frame_t first, frame_t last)
{
  if (first < 0 || last < first || channelMask == 0)
    return nullptr;
  QMutexLocker lock(document.GetMutex());
  const std::vector<TVirtualWave>& channels = std::as_const(document).GetChannels();
  std::unique_ptr<TStoredRangeReader> reader(new TStoredRangeReader(document, channelMask));
  // The mask has 64 bits, and a shift by 64 or more would be undefined.
  for (int j = 0; j < int(channels.size()) && j < 64; ++j) {
    if (!(channelMask & (quint64(1) << j)))
      continue;
    const TAbstractAudioFileSegment* segment = WholeSegment(channels[size_t(j)], first, last);
    if (!segment)
      return nullptr;
    IPhysicalAudioFile* file = segment->m_source;
    // The distance from document to file positions. A segment that starts at 1000 with m_offset
    // 5000 gives 4000, so document frame 1200 is file frame 5200.
    const frame_t sourceOffset = segment->m_offset - segment->GetStart();
    // One read serves all channels, so they have to agree on both file and offset.
    if (reader->m_file && (file != reader->m_file || sourceOffset != reader->m_sourceOffset))
      return nullptr;
    reader->m_file = file;
    reader->m_sourceOffset = sourceOffset;
    reader->m_fileChannel.push_back(segment->GetChannelIndex());
  }
  // Fewer channels found than bits set means that the mask names a channel the document does not
  // have.
  if (!reader->m_file || int(reader->m_fileChannel.size()) != std::popcount(channelMask))
    return nullptr;
  const TPlainStoredFormat format = reader->m_file->GetPlainStoredFormat();
  if (format.code == 0)
    return nullptr;
  for (int c : reader->m_fileChannel)
    if (c < 0 || c >= format.channels)
      return nullptr;
  reader->m_formatCode = format.code;
  reader->m_fileChannels = format.channels;
  reader->m_bytesPerFrame = format.bytesPerFrame;
  // This may be null; CheckStored and ReadChecked then answer 0 and false, while ReadStored does
  // not need it.
  reader->m_bytes = reader->m_file->ShareStoredFrameBytes();
  return reader;
}

// The caller holds the document mutex. Only the frames asked for are tested, so an edit elsewhere
// in the range does not stop the reading as long as these frames still map to the same file,
// offset and file channels.
bool TStoredRangeReader::StillStored(frame_t position, frame_t last) const
{
  const std::vector<TVirtualWave>& channels = std::as_const(m_document).GetChannels();
  size_t i = 0;
  for (int j = 0; j < int(channels.size()) && j < 64; ++j) {
    if (!(m_channelMask & (quint64(1) << j)))
      continue;
    const TAbstractAudioFileSegment* segment = WholeSegment(channels[size_t(j)], position, last);
    if (i >= m_fileChannel.size() || !segment || segment->m_source != m_file ||
        segment->m_offset - segment->GetStart() != m_sourceOffset ||
        segment->GetChannelIndex() != m_fileChannel[i])
      return false;
    ++i;
  }
  return i == m_fileChannel.size();
}

int TStoredRangeReader::ReadStored(frame_t position, int count, char* bytes)
{
  if (count <= 0)
    return 0;
  QMutexLocker lock(m_document.GetMutex());
  if (!StillStored(position, position + count - 1))
    return 0;
  const int64_t got =
      m_file->ReadStoredBytes(m_buffer, 0, m_sourceOffset + position, count, bytes, kReadBlockBytes);
  // 0 stands for a failed read as well as for a range that is no longer stored this way.
  return int(std::max<int64_t>(0, got));
}

void TStoredRangeReader::ReadAsDocument(frame_t position, int count, float* const* channels, int offset)
{
  // Slot 0 is kept for this method; the parts use the slots from 1 on.
  ReadWithAgent(m_agents[0], position, count, channels, offset);
}

int TStoredRangeReader::CheckStored(frame_t position, int count)
{
  if (count <= 0 || !m_bytes)
    return 0;
  QMutexLocker lock(m_document.GetMutex());
  if (!StillStored(position, position + count - 1))
    return 0;
  const frame_t first = m_sourceOffset + position;
  // Only frames the file really has are approved. With 10000 frames in the file and first at 9500,
  // a count of 1000 yields 500; a start past the end yields 0.
  const frame_t held = std::clamp<frame_t>(m_file->GetFrameCount() - first, 0, count);
  // As the buffered reads ask for the block after theirs.
  m_bytes->Prefetch(first + held, count);
  return int(held);
}

// Takes no lock and tests no segments, so CheckStored must have approved these frames first. It
// uses only the shared bytes and the offset, which stay as ForRange set them.
bool TStoredRangeReader::ReadChecked(frame_t position, int count, char* bytes) const
{
  return m_bytes && m_bytes->Read(m_sourceOffset + position, count, bytes);
}

// Resizing can move or destroy agents, so it must not overlap with a read. Four parts make five
// slots, and a negative count is taken as none.
void TStoredRangeReader::PrepareParts(int parts)
{
  m_agents.resize(size_t(1 + std::max(parts, 0)));
}

// part counts from 0, and one beyond the prepared number makes at() throw. An agent of its own
// lets each part read without sharing one with another part.
void TStoredRangeReader::ReadPartAsDocument(int part, frame_t position, int count, float* const* channels,
                                            int offset)
{
  ReadWithAgent(m_agents.at(size_t(1 + part)), position, count, channels, offset);
}

void TStoredRangeReader::ReadWithAgent(std::unique_ptr<TWaveSampleReadAgent>& agent, frame_t position,
                                       int count, float* const* channels, int offset)
{
  if (count <= 0)
    return;
  const TFileAccessOptions options = TWaveAnalyses::PassReadOptions();
  // Made on the first read through this slot and reused after that.
  if (!agent)
    agent = m_document.CreateReadAgent(TChannelSet(-1, m_channelMask), options);
  // As a pass over the range tells what the document read threw.
  if (!agent || !ResultOf(QString(), [&] {
        m_document.ReadBlock(*agent, const_cast<float**>(channels), offset, position, count, false, &options,
                             0, false);
      }))
    throw TException(QCoreApplication::translate("QFile", "The audio of the document could not be read."));
}
