#pragma once
// The codec of the audio an MPEG-4 file (".m4a", ".mp4", ".mov" and their
// kin) holds, read from its track boxes: the program reads AAC from them
// only, and a file of another codec (Apple Lossless, AC-3, Opus) is
// refused with the codec's name instead of being taken for headerless
// samples.

#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The four characters of the sample entry of the first sound track ("mp4a",
// "alac"); empty for a file that is no MPEG-4 file, holds no sound track or
// whose boxes do not fit the file.
QByteArray Mpeg4AudioCodec(QIODevice& file);

// The message for an MPEG-4 file whose sound is not AAC, naming the codec
// and the file; empty for any other file.
QString UnreadMpeg4CodecText(const TFileName& name);
