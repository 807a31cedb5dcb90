/*
 * Adds the AU, Wave, AIFF and Paris formats to the audio file format registry.
 */
#include "audio/formats/AudioFormats.h"

#include "audio/file/AudioFileFormatRegistry.h"
#include "audio/formats/ParisFormat.h"
#include "audio/formats/TAiffFileFormat.h"
#include "audio/formats/TAuFileFormat.h"
#include "audio/formats/TWaveFileFormat.h"

void InstallAudioFormats()
{
  // The static's initializer runs once even when several threads call this, so repeated calls add
  // no duplicates.
  static const bool installed = [] {
    RegisterAudioFileFormat(std::make_unique<TAuFileFormat>());
    RegisterAudioFileFormat(std::make_unique<TWaveFileFormat>());
    RegisterAudioFileFormat(std::make_unique<TAiffFileFormat>());
    RegisterAudioFileFormat(std::make_unique<TParisFileFormat>());
    return true;
  }();
  static_cast<void>(installed);
}
