#pragma once
// The extra bytes that ID3v2.3 and ID3v2.4 frame format flags put in front
// of a frame's data (group byte, encryption method, decompressed size or
// data length indicator), and zlib compression of frame data.
#include <QByteArray>
#include <optional>

enum class EId3FrameRules
{
  v23,
  v24
};

// The plain data of a frame payload under its format flags (the payload
// already freed of unsynchronisation); nothing for an encrypted frame, a
// payload too short for its extra bytes or compressed data that does not
// inflate.
std::optional<QByteArray> TakeId3FrameData(EId3FrameRules rules, int formatFlags, const QByteArray& payload);

// Inflates a zlib stream, never beyond `limit` bytes; nothing when the
// stream is damaged, incomplete or longer than the limit.
std::optional<QByteArray> InflateId3FrameData(const QByteArray& compressed, qint64 limit);
