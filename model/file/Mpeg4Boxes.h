#pragma once
// The boxes of MPEG-4 files (".m4a", ".mp4", ".mov" and their kin): a
// 32-bit size (1: a 64-bit size follows the type, 0: to the end of the
// container), a four-character type, then the payload.
#include <QByteArray>
#include <QtGlobal>

#include <optional>

struct TMpeg4Box
{
  QByteArray type;
  qint64 start = 0;   // of the header
  qint64 payload = 0; // of the payload
  qint64 end = 0;     // behind the box
};

// The box whose header starts at offset of the bytes, inside [offset, end)
// of its container (which may reach past the bytes: a file of which they
// hold the start); none when its header is not in the bytes or its size
// does not fit the container.
std::optional<TMpeg4Box> Mpeg4BoxAt(const QByteArray& bytes, qint64 offset, qint64 end);

// The first box of the type among the boxes of [from, end): an empty inner
// answer when there is none, none at all when a box there does not fit.
std::optional<std::optional<TMpeg4Box>> FindMpeg4Box(const QByteArray& bytes, qint64 from, qint64 end,
                                                     const char* type);
