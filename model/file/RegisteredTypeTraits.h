#pragma once
// What the registry knows of the type codes whose formats come from
// registration callbacks (format libraries and the built-in codecs): their
// records have a fixed layout that cannot carry these answers, so the
// registry keeps them by code, written down once here. Also the codes that
// no format reads (WMA, the audio montage). Neutral for other codes.
#include "model/file/TFormatTraits.h"

#include <QByteArray>

TFormatTraits RegisteredTypeTraits(int type, const QByteArray& encoderSettings);

// The entries of the format dialog's encoding list that many formats share.
TFormatEncoding PcmEncoding(int code);
TFormatEncoding LossyEncoding(int code);
