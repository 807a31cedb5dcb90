#include "model/libraries/flac/FlacEncoder.h"

#include "model/libraries/flac/FlacPictures.h"

#include <FLAC/metadata.h>
#include <FLAC/stream_encoder.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Written in large blocks: the encoder hands over a frame at a time.
constexpr size_t kWriteBufferBytes = size_t(1) << 20;

struct TEncoder
{
  FLAC__StreamEncoder* flac = nullptr;
  FILE* file = nullptr;
  FLAC__StreamMetadata* comments = nullptr;
  std::vector<FLAC__StreamMetadata*> pictures;
  std::vector<FLAC__StreamMetadata*> blocks; // the array the encoder was given
  int channels = 0;
  int shift = 0; // from 24-bit words to the output depth
  std::vector<FLAC__int32> work;

  ~TEncoder()
  {
    if (flac)
      FLAC__stream_encoder_delete(flac);
    if (file)
      std::fclose(file);
    if (comments)
      FLAC__metadata_object_delete(comments);
    for (FLAC__StreamMetadata* picture : pictures)
      FLAC__metadata_object_delete(picture);
  }
};

// The file the caller made (empty, under its temporary name) is written as
// it is: truncating it would make the file system write it out to the disk
// when it is closed, which a new file does not wait for.
FILE* OpenForWriting(const char* fileName)
{
  FILE* file = std::fopen(fileName, "r+b");
  struct stat info;
  if (file &&
      (::fstat(fileno(file), &info) != 0 || (info.st_size > 0 && ::ftruncate(fileno(file), 0) != 0))) {
    std::fclose(file);
    return nullptr;
  }
  if (!file)
    file = std::fopen(fileName, "w+b");
  if (file)
    std::setvbuf(file, nullptr, _IOFBF, kWriteBufferBytes);
  return file;
}

FLAC__StreamEncoderWriteStatus WriteToFile(const FLAC__StreamEncoder*, const FLAC__byte buffer[],
                                           size_t bytes, uint32_t, uint32_t, void* user)
{
  FILE* file = static_cast<TEncoder*>(user)->file;
  return std::fwrite(buffer, 1, bytes, file) == bytes ? FLAC__STREAM_ENCODER_WRITE_STATUS_OK
                                                      : FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
}

// The encoder goes back to the start at its end to complete the stream's
// information block.
FLAC__StreamEncoderSeekStatus SeekInFile(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* user)
{
  FILE* file = static_cast<TEncoder*>(user)->file;
  return ::fseeko(file, off_t(offset), SEEK_SET) == 0 ? FLAC__STREAM_ENCODER_SEEK_STATUS_OK
                                                      : FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
}

FLAC__StreamEncoderTellStatus TellInFile(const FLAC__StreamEncoder*, FLAC__uint64* offset, void* user)
{
  const off_t position = ::ftello(static_cast<TEncoder*>(user)->file);
  if (position < 0)
    return FLAC__STREAM_ENCODER_TELL_STATUS_ERROR;
  *offset = FLAC__uint64(position);
  return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

void SetError(FIO_TBytes* errorText, const char* text)
{
  if (!errorText)
    return;
  const size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy)
    return;
  std::memcpy(copy, text, length + 1);
  std::free(errorText->data);
  errorText->data = copy;
  errorText->size = int32_t(length);
}

// Builds the comment block; texts without "=" or with an empty name are left
// out, as the comment rule has no place for them. Picture comments become
// picture blocks of their own.
FLAC__StreamMetadata* CommentBlock(const char* const* comments, std::vector<FLAC__StreamMetadata*>& pictures)
{
  FLAC__StreamMetadata* block = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
  if (!block || !comments)
    return block;
  for (const char* const* text = comments; *text; ++text) {
    if (IsPictureComment(*text)) {
      if (FLAC__StreamMetadata* picture = PictureBlockOfComment(*text))
        pictures.push_back(picture);
      continue;
    }
    const char* equals = std::strchr(*text, '=');
    if (!equals || equals == *text)
      continue;
    FLAC__StreamMetadata_VorbisComment_Entry entry;
    entry.length = FLAC__uint32(std::strlen(*text));
    entry.entry = reinterpret_cast<FLAC__byte*>(const_cast<char*>(*text));
    FLAC__metadata_object_vorbiscomment_append_comment(block, entry, true);
  }
  return block;
}

} // namespace

void* FlacOpenEncoder(const char* fileName, const TFIO_FileProperties* properties, int32_t level,
                      const char* const* comments)
{
  if (!fileName || !properties || properties->channels < 1 || properties->channels > 8 ||
      properties->sampleRate < 1)
    return nullptr;
  const int bits = properties->bitsPerSample == 8 ? 8 : properties->bitsPerSample == 24 ? 24 : 16;
  auto* encoder = new TEncoder;
  encoder->channels = properties->channels;
  encoder->shift = 24 - bits;
  encoder->flac = FLAC__stream_encoder_new();
  encoder->comments = CommentBlock(comments, encoder->pictures);
  bool ok = encoder->flac && encoder->comments;
  if (ok) {
    FLAC__stream_encoder_set_channels(encoder->flac, unsigned(properties->channels));
    FLAC__stream_encoder_set_bits_per_sample(encoder->flac, unsigned(bits));
    FLAC__stream_encoder_set_sample_rate(encoder->flac, unsigned(properties->sampleRate));
    FLAC__stream_encoder_set_compression_level(encoder->flac, unsigned(level < 0   ? 0
                                                                       : level > 8 ? 8
                                                                                   : level));
    // The blocks and their array live as long as the encoder.
    std::vector<FLAC__StreamMetadata*>& blocks = encoder->blocks;
    if (encoder->comments->data.vorbis_comment.num_comments > 0)
      blocks.push_back(encoder->comments);
    blocks.insert(blocks.end(), encoder->pictures.begin(), encoder->pictures.end());
    if (!blocks.empty())
      FLAC__stream_encoder_set_metadata(encoder->flac, blocks.data(), unsigned(blocks.size()));
    encoder->file = OpenForWriting(fileName);
    ok = encoder->file &&
         FLAC__stream_encoder_init_stream(encoder->flac, WriteToFile, SeekInFile, TellInFile, nullptr,
                                          encoder) == FLAC__STREAM_ENCODER_INIT_STATUS_OK;
  }
  if (!ok) {
    delete encoder;
    return nullptr;
  }
  return encoder;
}

bool FlacEncodeFrames(void* handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                      FIO_TBytes* errorText)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (!encoder || frames < 0)
    return false;
  if (taken)
    *taken = frames;
  if (frames == 0)
    return true;
  const size_t count = size_t(frames) * size_t(encoder->channels);
  encoder->work.resize(count);
  const auto* in = static_cast<const int32_t*>(samples);
  for (size_t i = 0; i < count; ++i)
    encoder->work[i] = in[i] >> encoder->shift;
  if (!FLAC__stream_encoder_process_interleaved(encoder->flac, encoder->work.data(), unsigned(frames))) {
    SetError(errorText, "The FLAC encoder could not write the file.");
    return false;
  }
  return true;
}

bool FlacCloseEncoder(void* handle, int64_t, int64_t* byteCount, FIO_TBytes* errorText)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (!encoder)
    return false;
  // Finishing flushes the last frames and rewrites the stream header; the
  // file's close writes out what its buffer holds.
  bool finished = FLAC__stream_encoder_finish(encoder->flac);
  finished = std::fclose(encoder->file) == 0 && finished;
  encoder->file = nullptr;
  if (!finished)
    SetError(errorText, "The FLAC encoder could not finish the file.");
  if (byteCount)
    *byteCount = 0;
  delete encoder;
  return finished;
}
