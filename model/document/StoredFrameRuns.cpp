#include "model/document/StoredFrameRuns.h"

#include "foundation/core/TFile.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TVirtualWave.h"
#include "model/file/TAudioFile.h"

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

// The segment of the channel that holds the position, walking on from the
// one found before (positions only grow); null past the channel's end.
const TAbstractAudioFileSegment* SegmentAt(const TAbstractAudioFileSegment*& cursor, frame_t position)
{
  while (cursor && cursor->GetEnd() < position)
    cursor = cursor->m_next;
  return cursor && cursor->GetStart() <= position ? cursor : nullptr;
}

// The file whose stored bytes the segment reads as channel `channel` of
// the pattern, or null.
const TAudioFile* StoredSource(const TAbstractAudioFileSegment* segment, int channel,
                               const TSamplePattern& stored)
{
  const auto* fileSegment = dynamic_cast<const TAudioFileSegment*>(segment);
  if (!fileSegment || fileSegment->GetChannelIndex() != channel)
    return nullptr;
  const TAudioFile* file = fileSegment->GetFile();
  if (!file || !file->GetFile() || file->GetMemoryStorage())
    return nullptr;
  if (file->GetFormatCode() != stored.GetFormatCode() ||
      file->GetChannelCount() != stored.GetChannelCount() ||
      file->GetBytesPerFrame() != stored.GetBytesPerFrame())
    return nullptr;
  return file;
}

} // namespace

TStoredSourceFile::~TStoredSourceFile()
{
  if (m_descriptor >= 0)
    ::close(m_descriptor);
}

TStoredFrameRuns FindStoredFrameRuns(const std::vector<TVirtualWave>& channels, quint64 channelMask,
                                     frame_t frames, const TSamplePattern& stored)
{
  std::vector<const TAbstractAudioFileSegment*> cursors;
  for (size_t j = 0; j < channels.size(); ++j)
    if (channelMask & (quint64(1) << j))
      cursors.push_back(channels[j].GetFirst());
  TStoredFrameRuns runs;
  const int frameBytes = stored.GetBytesPerFrame();
  if (cursors.empty() || int(cursors.size()) != stored.GetChannelCount() || frameBytes <= 0)
    return runs;

  // One descriptor per source file, taken while the document's files are
  // sure to be open.
  std::map<const TAudioFile*, std::shared_ptr<const TStoredSourceFile>> opened;
  const auto handleOf = [&opened](const TAudioFile* file) -> std::shared_ptr<const TStoredSourceFile> {
    auto& handle = opened[file];
    if (!handle) {
      const int descriptor = ::fcntl(file->GetFile()->GetDescriptor(), F_DUPFD_CLOEXEC, 0);
      if (descriptor < 0)
        return nullptr;
      handle = std::make_shared<TStoredSourceFile>(descriptor);
    }
    return handle;
  };
  frame_t position = 0;
  while (position < frames) {
    // Where the segments under the position end, and whether they all read
    // the same stored frames.
    frame_t end = frames;
    const TAudioFile* file = nullptr;
    frame_t sourceFrame = -1;
    bool copies = true;
    for (size_t i = 0; i < cursors.size(); ++i) {
      const TAbstractAudioFileSegment* segment = SegmentAt(cursors[i], position);
      if (!segment) {
        // Past this channel's end: silence up to the end of the document.
        copies = false;
        continue;
      }
      end = std::min(end, segment->GetEnd() + 1);
      const TAudioFile* source = StoredSource(segment, int(i), stored);
      const frame_t at = segment->m_offset + (position - segment->GetStart());
      if (!source || (file && (source != file || at != sourceFrame)))
        copies = false;
      file = source;
      sourceFrame = at;
    }
    std::shared_ptr<const TStoredSourceFile> handle;
    if (copies && file && sourceFrame >= 0 && sourceFrame < file->GetFrameCount() &&
        (handle = handleOf(file))) {
      const frame_t length = std::min(end, position + file->GetFrameCount() - sourceFrame) - position;
      const int64_t byteOffset = file->GetDataOffset() + sourceFrame * frameBytes;
      TStoredFrameRun* last = runs.empty() ? nullptr : &runs.back();
      if (last && last->file == handle && last->start + last->length == position &&
          last->byteOffset + last->length * frameBytes == byteOffset)
        last->length += length;
      else
        runs.push_back({position, length, handle, byteOffset});
      end = position + length;
    }
    position = std::max(end, position + 1);
  }
  return runs;
}
