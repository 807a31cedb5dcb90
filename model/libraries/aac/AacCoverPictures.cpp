#include "model/libraries/aac/AacCoverPictures.h"

namespace {

int BigEndian(const QByteArray& bytes, int at, int count)
{
  int value = 0;
  for (int i = 0; i < count; ++i)
    value = value << 8 | uchar(bytes[at + i]);
  return value;
}

// The size a PNG file's header names.
std::optional<TCoverPicture> PngPicture(const QByteArray& picture)
{
  if (picture.size() < 24 || !picture.startsWith("\x89PNG\r\n\x1A\n") || picture.mid(12, 4) != "IHDR")
    return std::nullopt;
  return TCoverPicture{true, BigEndian(picture, 16, 4), BigEndian(picture, 20, 4)};
}

// The size a JPEG file's start-of-frame segment names.
std::optional<TCoverPicture> JpegPicture(const QByteArray& picture)
{
  if (!picture.startsWith("\xFF\xD8"))
    return std::nullopt;
  // Each segment moves on by at least its marker: the walk ends.
  for (int at = 2; at + 9 <= picture.size() && uchar(picture[at]) == 0xFF;) {
    const uchar marker = uchar(picture[at + 1]);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame)
      return TCoverPicture{false, BigEndian(picture, at + 7, 2), BigEndian(picture, at + 5, 2)};
    at += 2 + BigEndian(picture, at + 2, 2);
  }
  return std::nullopt;
}

} // namespace

std::optional<TCoverPicture> CoverPictureOf(const QByteArray& picture)
{
  std::optional<TCoverPicture> cover = PngPicture(picture);
  if (!cover)
    cover = JpegPicture(picture);
  if (cover && (cover->width <= 0 || cover->height <= 0))
    return std::nullopt;
  return cover;
}
