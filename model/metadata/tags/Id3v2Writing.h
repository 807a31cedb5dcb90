#pragma once
// Writing ID3v2.3 tags: header, frames with plain sizes and zero flags, no
// unsynchronisation, extended header or padding; pictures first, then the
// frames by id. Whatever version a tag was read in, it is written as 2.3.
// Works on values; any thread.
#include "model/metadata/tags/TId3FrameMap.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The whole tag, or nothing when no frame is written or when the frames
// would not fit the 28-bit tag size (reported on the audio file format log).
QByteArray BuildId3v2Tag(const TId3FrameMap& frames, const QList<QByteArray>& pictures);
// Appends one frame (reserving the header first in an empty tag). An empty
// payload, or a listed frame whose display text is empty, adds nothing.
void AppendId3v2Frame(const QByteArray& id, const QByteArray& payload, QByteArray& tag);

// True when the text holds any character outside ASCII.
bool Id3TextNeedsUnicode(const QString& text);
// Encoding 0: ISO-8859-1 ("?" for what it lacks) and a zero byte; encoding 1:
// FF FE, UTF-16 little-endian and two zero bytes.
QByteArray EncodeId3Text(const QString& text, int encoding);
