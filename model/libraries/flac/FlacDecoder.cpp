/*
 * Reads a FLAC file's properties and comments, and decodes its audio into packed integer samples
 * through a handle. FlacReadProperties works from the file name alone and needs no open decoder.
 * FlacOpenDecoder only sets libFLAC up; FlacDecodeFrames then pulls the stream forward, and
 * libFLAC answers through OnFrame, which queues samples in the TDecoder for FlacDecodeFrames to
 * pack into the caller's buffer. An error seen in a callback is kept as a flag there, which later
 * decode calls and FlacCloseDecoder report as -1.
 */
#include "model/libraries/flac/FlacDecoder.h"

#include "model/libraries/flac/FlacPictures.h"

#include <FLAC/metadata.h>
#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The depth the host receives a file of these bits in: whole bytes.
int ContainerBits(int bits)
{
  // A 12-bit file gives 16 and a 20-bit file 24. The properties and the check in OnFrame both use
  // this rule, so they must keep agreeing on it.
  return bits <= 8 ? 8 : bits <= 16 ? 16 : 24;
}

struct TDecoder
{
  FLAC__StreamDecoder* flac = nullptr;
  int channels = 0;
  int bits = 0;     // what the host asked for
  int fileBits = 0; // from the stream
  bool failed = false;
  std::vector<int32_t> pending; // interleaved
  // Index into pending of the first sample not yet handed out; it moves by whole frames, so it
  // stays a multiple of channels.
  size_t next = 0;

  ~TDecoder()
  {
    if (flac)
      FLAC__stream_decoder_delete(flac);
  }
};

FLAC__StreamDecoderWriteStatus OnFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* data)
{
  auto* decoder = static_cast<TDecoder*>(data);
  // Every frame must match what the properties promised the host.
  if (int(frame->header.channels) != decoder->channels ||
      ContainerBits(int(frame->header.bits_per_sample)) != decoder->bits) {
    decoder->failed = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  // Samples are moved up to fill the container: 12 bits in 16 gives a shift of 4, so 100 becomes
  // 1600. The shift is done unsigned because the samples can be negative.
  const int shift = decoder->bits - int(frame->header.bits_per_sample);
  // Drops what was already handed out and keeps the unread tail in front of the new frame; next
  // must go back to 0 with it.
  decoder->pending.erase(decoder->pending.begin(), decoder->pending.begin() + ptrdiff_t(decoder->next));
  decoder->next = 0;
  const size_t at = decoder->pending.size();
  decoder->pending.resize(at + size_t(frame->header.blocksize) * size_t(decoder->channels));
  int32_t* out = decoder->pending.data() + at;
  for (unsigned i = 0; i < frame->header.blocksize; ++i)
    for (int c = 0; c < decoder->channels; ++c)
      *out++ = int32_t(uint32_t(buffer[c][i]) << shift);
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Nothing is taken from metadata while decoding: channels and depth come from FlacOpenDecoder and
// are checked frame by frame.
void OnMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata*, void*) {}

void OnError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data)
{
  static_cast<TDecoder*>(data)->failed = true;
}

char* CopyText(const FIO_THostInfo* host, const char* text, size_t length)
{
  auto* copy = static_cast<char*>(host->allocate(int32_t(length + 1), 0));
  if (copy) {
    std::memcpy(copy, text, length);
    copy[length] = '\0';
  }
  return copy;
}

// The file's comments, then a comment for each of its pictures.
std::vector<std::string> CommentsAndPictures(const char* fileName)
{
  std::vector<std::string> texts;
  FLAC__Metadata_SimpleIterator* blocks = FLAC__metadata_simple_iterator_new();
  if (!blocks)
    return texts;
  if (FLAC__metadata_simple_iterator_init(blocks, fileName, true, false)) {
    // Held apart so that pictures follow the comments even where a picture block comes first in
    // the file.
    std::vector<std::string> pictures;
    bool commentsRead = false; // a stream has one comment block
    do {
      const FLAC__MetadataType type = FLAC__metadata_simple_iterator_get_block_type(blocks);
      // In a do-while loop, continue still runs the condition, so the iterator moves on to the
      // next block.
      if (type != FLAC__METADATA_TYPE_VORBIS_COMMENT && type != FLAC__METADATA_TYPE_PICTURE)
        continue;
      // The block is a copy that belongs to the caller, hence the delete at the end of the pass.
      FLAC__StreamMetadata* block = FLAC__metadata_simple_iterator_get_block(blocks);
      if (!block)
        continue;
      if (type == FLAC__METADATA_TYPE_PICTURE) {
        pictures.push_back(PictureCommentOf(block->data.picture));
      } else if (!commentsRead) {
        commentsRead = true;
        const FLAC__StreamMetadata_VorbisComment& comments = block->data.vorbis_comment;
        for (uint32_t i = 0; i < comments.num_comments; ++i)
          texts.emplace_back(reinterpret_cast<const char*>(comments.comments[i].entry),
                             comments.comments[i].length);
      }
      FLAC__metadata_object_delete(block);
    } while (FLAC__metadata_simple_iterator_next(blocks));
    texts.insert(texts.end(), pictures.begin(), pictures.end());
  }
  FLAC__metadata_simple_iterator_delete(blocks);
  return texts;
}

// The texts as the null-terminated array the host's memory holds; null for
// none.
char** CommentArray(const FIO_THostInfo* host, const std::vector<std::string>& texts)
{
  if (texts.empty())
    return nullptr;
  auto** array = static_cast<char**>(host->allocate(int32_t(sizeof(char*) * (texts.size() + 1)), 1));
  if (!array)
    return nullptr;
  size_t kept = 0;
  // A text that could not be copied is skipped without leaving a gap, since kept advances only on
  // success.
  for (const std::string& text : texts)
    if (char* copy = CopyText(host, text.data(), text.size()))
      array[kept++] = copy;
  return array;
}

} // namespace

bool FlacReadProperties(const FIO_THostInfo* host, const char* fileName, TFIO_FileProperties* properties,
                        char*** comments)
{
  // Cleared before anything can fail, so the caller finds null after a false return too.
  if (comments)
    *comments = nullptr;
  FLAC__StreamMetadata info;
  if (!fileName || !FLAC__metadata_get_streaminfo(fileName, &info))
    return false;
  const FLAC__StreamMetadata_StreamInfo& stream = info.data.stream_info;
  if (stream.channels < 1 || stream.sample_rate < 1 || stream.bits_per_sample < 4 ||
      stream.bits_per_sample > 32)
    return false;
  properties->channels = int32_t(stream.channels);
  properties->sampleRate = int32_t(stream.sample_rate);
  // Deeper streams are described as 32 bits, which the host does not decode.
  properties->bitsPerSample = stream.bits_per_sample > 24 ? 32 : ContainerBits(int(stream.bits_per_sample));
  // A stream header may leave its total unknown, which FLAC stores as 0; both counts are then 0.
  properties->frameCount = properties->estimatedFrames = int64_t(stream.total_samples);
  properties->dataOffset = 0;
  properties->dataLength = 0;

  if (comments && host)
    *comments = CommentArray(host, CommentsAndPictures(fileName));
  return true;
}

void* FlacOpenDecoder(const char* fileName, int32_t channels, int32_t bits)
{
  // Only the depths ContainerBits can give are taken; the 32 reported for deeper streams is
  // refused here.
  if (!fileName || channels < 1 || (bits != 8 && bits != 16 && bits != 24))
    return nullptr;
  auto* decoder = new TDecoder;
  decoder->channels = channels;
  decoder->bits = bits;
  decoder->flac = FLAC__stream_decoder_new();
  if (!decoder->flac || FLAC__stream_decoder_init_file(decoder->flac, fileName, OnFrame, OnMetadata, OnError,
                                                       decoder) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    delete decoder;
    return nullptr;
  }
  return decoder;
}

int32_t FlacCloseDecoder(void* handle)
{
  auto* decoder = static_cast<TDecoder*>(handle);
  if (!decoder)
    return -1;
  // Read before the delete, which ends the life of the flag.
  const bool failed = decoder->failed;
  FLAC__stream_decoder_finish(decoder->flac);
  delete decoder;
  return failed ? -1 : 0;
}

int32_t FlacDecodeFrames(void* handle, void* buffer, int32_t frames, double*, int32_t)
{
  auto* decoder = static_cast<TDecoder*>(handle);
  if (!decoder || frames < 0)
    return -1;
  const size_t channels = size_t(decoder->channels);
  auto available = [&] { return (decoder->pending.size() - decoder->next) / channels; };
  // One step handles a single metadata block or audio frame, so the first passes may queue
  // nothing. With stereo blocks of 4096 frames and requests of 1000, the first call queues 8192
  // samples and hands out 2000; the fifth finds 96 frames left and decodes another block.
  while (available() < size_t(frames) && !decoder->failed) {
    if (FLAC__stream_decoder_get_state(decoder->flac) == FLAC__STREAM_DECODER_END_OF_STREAM)
      break;
    if (!FLAC__stream_decoder_process_single(decoder->flac))
      decoder->failed = true;
  }
  // A failure outranks queued samples: they are not handed out, and since the flag is never
  // cleared, later calls fail as well.
  if (decoder->failed)
    return -1;
  // Less than requested only at the end of the stream, and 0 once the queue is empty.
  const size_t count = std::min(available(), size_t(frames));
  const int32_t* in = decoder->pending.data() + decoder->next;
  const size_t samples = count * channels;
  switch (decoder->bits) {
  case 8:
    for (size_t i = 0; i < samples; ++i)
      static_cast<int8_t*>(buffer)[i] = int8_t(in[i]);
    break;
  case 16:
    for (size_t i = 0; i < samples; ++i)
      static_cast<int16_t*>(buffer)[i] = int16_t(in[i]);
    break;
  default:
    for (size_t i = 0; i < samples; ++i) {
      // 24-bit samples are packed in three bytes, lowest first: 0x012345 is stored as 45 23 01.
      auto* out = static_cast<uint8_t*>(buffer) + 3 * i;
      out[0] = uint8_t(in[i]);
      out[1] = uint8_t(in[i] >> 8);
      out[2] = uint8_t(in[i] >> 16);
    }
  }
  decoder->next += samples;
  return int32_t(count);
}
