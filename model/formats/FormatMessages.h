#pragma once
// The texts the format readers and writers throw. The three shared ones come
// from the application's common texts once they are filled.
#include "model/file/FioApi.h"

#include <QString>

class TFileName;

QString MalformedWaveText();
QString CorruptedDataText();
QString NoDataText();
QString UnrecognisedFormatText(const TFileName& name);
// Names the file, as the user may be opening several.
QString UnsupportedForReadingText(const TFileName& name);
// Compressed Wave data that cannot be decoded.
QString DecodingFailedText();
QString NoMpegDriverText();
QString UnsupportedForWritingText();
QString WriteFailedText();
QString FileTooLargeText();
// Why a registered format cannot be written at the resolution (signed bits,
// -32 for float) of the audio it is given; empty when it can. A save and a
// rendering refuse such a resolution alike, rather than clip the audio.
QString UnsupportedResolutionText(const FIO_TFormatInfo* format, int bits);
