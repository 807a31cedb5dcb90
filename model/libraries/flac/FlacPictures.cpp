/*
 * Turns a FLAC picture into the text of a comment and back. Going out, the picture's fields are
 * laid end to end in big-endian form and the whole run is written in base64. Coming back, the name
 * is checked, the base64 decoded, and the fields taken off one by one into a new libFLAC block.
 * Both directions must keep the same field order: type, MIME type, description, width, height,
 * depth, colors, data.
 */
#include "model/libraries/flac/FlacPictures.h"

#include <FLAC/format.h>

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A block's length field has 24 bits: no picture is larger.
constexpr size_t kMaxBlockBytes = (size_t(1) << 24) - 1;

// Every three bytes become four characters, and '=' fills a short last group. A single byte 0xFF
// makes the group 0xFF0000, whose sextets 63 and 48 give "/w==".
std::string Base64Of(const std::vector<FLAC__byte>& bytes)
{
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    const uint32_t group = uint32_t(bytes[i]) << 16 | (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (left > 2 ? uint32_t(bytes[i + 2]) : 0);
    text += kBase64[group >> 18 & 63];
    text += kBase64[group >> 12 & 63];
    text += left > 1 ? kBase64[group >> 6 & 63] : '=';
    text += left > 2 ? kBase64[group & 63] : '=';
  }
  return text;
}

// False at a character outside the alphabet or padding anywhere but the end.
bool DecodeBase64(const char* text, std::vector<FLAC__byte>& bytes)
{
  const size_t length = std::strlen(text);
  // The size is computed before padding is taken off, so it can be up to two bytes above the real
  // one; hence the + 2. An empty value passes and yields no bytes.
  if (length % 4 != 0 || length / 4 * 3 > kMaxBlockBytes + 2)
    return false;
  bytes.reserve(length / 4 * 3);
  for (size_t i = 0; i < length; i += 4) {
    uint32_t group = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* at = c ? std::strchr(kBase64, c) : nullptr;
      // Padding is accepted only as the third or fourth character of the last group.
      if (c == '=' && i + 4 == length && k >= 2) {
        ++padding;
        // The shift keeps the real bits in place: "/w==" ends as 0xFF0000, so the first byte is
        // still bits 16 to 23.
        group <<= 6;
        continue;
      }
      // A letter after padding, as in "ab=c", is refused here.
      if (!at || padding > 0)
        return false;
      group = group << 6 | uint32_t(at - kBase64);
    }
    bytes.push_back(FLAC__byte(group >> 16));
    if (padding < 2)
      bytes.push_back(FLAC__byte(group >> 8));
    if (padding < 1)
      bytes.push_back(FLAC__byte(group));
  }
  return true;
}

// Most significant byte first, the order Read32 expects: 258 is appended as 0, 0, 1, 2.
void Append32(std::vector<FLAC__byte>& bytes, uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(FLAC__byte(value >> shift));
}

// Reads the block's fields in order, never past its end.
class TBlockReader
{
public:
  // Only a reference is kept, so the bytes must outlive the reader.
  explicit TBlockReader(const std::vector<FLAC__byte>& bytes) : m_bytes(bytes) {}
  bool Read32(uint32_t& value)
  {
    if (m_bytes.size() - m_at < 4)
      return false;
    value = uint32_t(m_bytes[m_at]) << 24 | uint32_t(m_bytes[m_at + 1]) << 16 |
            uint32_t(m_bytes[m_at + 2]) << 8 | m_bytes[m_at + 3];
    m_at += 4;
    return true;
  }
  // A counted run of bytes, with a zero behind it for the texts.
  bool ReadRun(std::vector<FLAC__byte>& run)
  {
    uint32_t length = 0;
    // The length comes from the comment and may be anything up to 32 bits. Comparing it with what
    // remains, rather than adding it to m_at, cannot overflow, and m_at never passes the size.
    if (!Read32(length) || m_bytes.size() - m_at < length)
      return false;
    run.assign(m_bytes.begin() + long(m_at), m_bytes.begin() + long(m_at + length));
    m_at += length;
    return true;
  }
  bool AtEnd() const { return m_at == m_bytes.size(); }

private:
  const std::vector<FLAC__byte>& m_bytes;
  size_t m_at = 0;
};

} // namespace

std::string PictureCommentOf(const FLAC__StreamMetadata_Picture& picture)
{
  std::vector<FLAC__byte> bytes;
  const size_t mime = picture.mime_type ? std::strlen(picture.mime_type) : 0;
  const size_t description =
      picture.description ? std::strlen(reinterpret_cast<const char*>(picture.description)) : 0;
  // The lengths count bytes without a terminating zero.
  Append32(bytes, uint32_t(picture.type));
  Append32(bytes, uint32_t(mime));
  bytes.insert(bytes.end(), picture.mime_type, picture.mime_type + mime);
  Append32(bytes, uint32_t(description));
  bytes.insert(bytes.end(), picture.description, picture.description + description);
  for (const uint32_t value : {picture.width, picture.height, picture.depth, picture.colors})
    Append32(bytes, value);
  Append32(bytes, picture.data_length);
  bytes.insert(bytes.end(), picture.data, picture.data + picture.data_length);
  return std::string(kPictureCommentName) + '=' + Base64Of(bytes);
}

bool IsPictureComment(const char* text)
{
  // sizeof counts the terminating zero, so the name is 22 characters. In PictureBlockOfComment the
  // full 23 skips the name and its '='.
  const size_t name = sizeof kPictureCommentName - 1;
  return text && strncasecmp(text, kPictureCommentName, name) == 0 && text[name] == '=';
}

FLAC__StreamMetadata* PictureBlockOfComment(const char* text)
{
  std::vector<FLAC__byte> bytes;
  if (!IsPictureComment(text) || !DecodeBase64(text + sizeof kPictureCommentName, bytes))
    return nullptr;
  TBlockReader reader(bytes);
  uint32_t type = 0, width = 0, height = 0, depth = 0, colors = 0;
  std::vector<FLAC__byte> mime, description, data;
  // The order of the calls is the order of the fields. The first failure ends the chain, and AtEnd
  // refuses bytes left over after the data.
  if (!reader.Read32(type) || !reader.ReadRun(mime) || !reader.ReadRun(description) ||
      !reader.Read32(width) || !reader.Read32(height) || !reader.Read32(depth) || !reader.Read32(colors) ||
      !reader.ReadRun(data) || !reader.AtEnd() ||
      type > FLAC__STREAM_METADATA_PICTURE_TYPE_PUBLISHER_LOGOTYPE)
    return nullptr;
  // ReadRun copies just the counted bytes, but the libFLAC setters below take zero-terminated
  // texts.
  mime.push_back(0);
  description.push_back(0);
  FLAC__StreamMetadata* block = FLAC__metadata_object_new(FLAC__METADATA_TYPE_PICTURE);
  if (!block)
    return nullptr;
  FLAC__StreamMetadata_Picture& picture = block->data.picture;
  picture.type = FLAC__StreamMetadata_Picture_Type(type);
  picture.width = width;
  picture.height = height;
  picture.depth = depth;
  picture.colors = colors;
  const char* violation = nullptr;
  // The true arguments make libFLAC copy, so the local vectors may go. The legality check comes
  // last because it needs the finished picture.
  if (!FLAC__metadata_object_picture_set_mime_type(block, reinterpret_cast<char*>(mime.data()), true) ||
      !FLAC__metadata_object_picture_set_description(block, description.data(), true) ||
      !FLAC__metadata_object_picture_set_data(block, data.data(), FLAC__uint32(data.size()), true) ||
      !FLAC__format_picture_is_legal(&picture, &violation)) {
    FLAC__metadata_object_delete(block);
    return nullptr;
  }
  // The caller owns the block and releases it with FLAC__metadata_object_delete.
  return block;
}
