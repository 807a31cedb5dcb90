#pragma once
// The texts inside ID3v2 frame payloads: the four text encodings, terminated
// texts (descriptions) in the middle of a payload, and the display text of a
// frame by its id. Frames are kept as raw payloads and decoded only here,
// when they are shown or tested. Works on values; any thread.
#include <QByteArray>
#include <QString>

// Encoding byte 0 ISO-8859-1, 1 UTF-16 with an optional byte order mark
// (little-endian without one), 2 UTF-16 big-endian, 3 UTF-8; decoding stops
// at the first terminator. Any other encoding gives an empty text.
QString DecodeId3Text(int encoding, const QByteArray& bytes);

// The text from `start` to its terminator (a zero byte, or a zero 16-bit
// unit for encodings 1 and 2), and in `rest` the payload behind the
// terminator. Without a terminator the text takes the remainder and the rest
// is empty.
QString ReadId3TerminatedText(int encoding, const QByteArray& payload, int start, QByteArray* rest);

// The display text of a frame; `description` is set for "TXXX", "WXXX",
// "COMM" and "USLT" only. A text frame with several values shows the first.
QString DecodeId3FrameText(const QByteArray& id, const QByteArray& payload, QString* description);
