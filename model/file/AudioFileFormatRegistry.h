#pragma once
// The registry of audio file formats that opening, creating and completing
// files consult. It is written on the main thread at start-up (and by
// tests) and when the registered records are deleted at quit; in between it
// is only read, from any thread, without locks.
#include "model/file/IAudioFileFormat.h"

#include <memory>
#include <vector>

class TFileName;
class TSamplePattern;

// Adds a format; the registry keeps it in rank order, in the order added
// within a rank. Answers the format.
IAudioFileFormat* RegisterAudioFileFormat(std::unique_ptr<IAudioFileFormat> format);
// Removes and deletes a format.
void UnregisterAudioFileFormat(const IAudioFileFormat* format);
// Every format, in identification order.
std::vector<IAudioFileFormat*> AudioFileFormats();

// The first format that handles the type number, or null.
IAudioFileFormat* AudioFileFormatOfType(int type);
// What the format of the type answers about itself: the first format that
// handles the type, else what the registry knows of the codes of formats
// that libraries register (RegisteredTypeTraits); neutral for unknown codes.
TFormatTraits AudioFileFormatTraits(int type, const QByteArray& encoderSettings = QByteArray());

// The part of the traits that says how the type stores its samples, which
// opening and probing a file ask several times a file: kept per type after
// the first answer (the texts of the whole traits follow the language and
// are not kept). Registering or removing a format forgets them.
struct TSampleTraits
{
  bool bigEndian = false;
  qint32 sampleFormat = 0;
  qint32 eightBitSampleFormat = 0;
  bool eightBitUnsigned = false;
};
TSampleTraits AudioFileSampleTraits(int type);

// The first registered record with the id, or null.
const FIO_TFormatInfo* FindRegisteredFormat(int id);

// Identifies the file: the first format, in rank order, that recognises
// its head. Never throws: a file that cannot be read is not recognised.
TAudioFileIdentity IdentifyAudioFile(const TFileName& name, const TSamplePattern* pattern);
