#pragma once
#include "model/file/TFormatTraits.h"

#include <QByteArray>

// Puts the format layer behind the physical audio file: the registry, the
// RIFF/WAVE and AU readers and writers. Called once at start-up, before the
// first file is opened (and by tests).
void InstallAudioFormats();

// What the format of the type answers about itself (AudioFileFormatTraits),
// with the built-in formats installed first, so that their answers hold
// wherever the question is asked.
TFormatTraits FormatTraitsOf(int type, const QByteArray& encoderSettings = QByteArray());
