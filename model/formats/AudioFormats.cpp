/*
 * Registers the built-in file formats with the registry on first need and answers questions about
 * a format type through it.
 */
#include "model/formats/AudioFormats.h"

#include "model/file/AudioFileFormatRegistry.h"
#include "model/formats/ParisFormat.h"
#include "model/formats/TAiffFileFormat.h"
#include "model/formats/TAuFileFormat.h"
#include "model/formats/TWaveFileFormat.h"

void InstallAudioFormats()
{
  // A function-local static is initialised once, even when several threads arrive together, so
  // repeated calls do not register a format twice.
  static const bool installed = [] {
    RegisterAudioFileFormat(std::make_unique<TAuFileFormat>());
    RegisterAudioFileFormat(std::make_unique<TWaveFileFormat>());
    RegisterAudioFileFormat(std::make_unique<TAiffFileFormat>());
    RegisterAudioFileFormat(std::make_unique<TParisFileFormat>());
    return true;
  }();
  static_cast<void>(installed);
}

TFormatTraits FormatTraitsOf(int type, const QByteArray& encoderSettings)
{
  InstallAudioFormats();
  return AudioFileFormatTraits(type, encoderSettings);
}
