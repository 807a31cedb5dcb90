#pragma once
// What a codec holds of the audio a save hands it: asked of the codec
// itself before anything is written, for files of its own and for its data
// inside a Wave file alike, so that a count or a rate it would change is
// refused with its reason instead of failing inside the encoder.
#include "model/file/FioApi.h"

#include <QString>

// Throws a TException naming the file and what the format does not hold
// (the channel count or the sample rate); returns when the codec holds
// both, or does not say what it holds.
void RefuseWhatTheCodecDoesNotHold(const FIO_TFormatInfo& codec, const QString& file, int channels, int rate);
