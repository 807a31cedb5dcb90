#pragma once
// The cover pictures an MP4 file can hold (PNG and JPEG) as the muxer must
// be told of them: their kind and size, read from the picture's header.
#include <QByteArray>
#include <optional>

struct TCoverPicture
{
  bool png = false; // else JPEG
  int width = 0;
  int height = 0;
};

// None for a picture of another format, or one whose header names no size.
std::optional<TCoverPicture> CoverPictureOf(const QByteArray& picture);
