#pragma once
// What the dialog tests of audio-file documents share: the formats they
// choose between (Wave, AIFF, FLAC and Ogg Vorbis); dialogs are answered by
// TScriptedModalRunner.
#include "gui/appkit/ModalRunner.h"

#include <QString>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}
