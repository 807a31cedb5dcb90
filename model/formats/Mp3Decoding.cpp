/*
 * Supplies the answer given while no decoder is provided: an error that names the file.
 */
#include "model/formats/Mp3Decoding.h"

#include "foundation/core/TFileName.h"

#include <QCoreApplication>

// The pattern and the container stay unnamed because the refusal depends on the file name alone;
// nothing is opened or read.
TResult<TAudioFile*> IMp3Decoding::DecodeMp3ToCachedFile(const TFileName& name, const TSamplePattern&,
                                                         const TFIO_ContainerInfo&)
{
  return NoMp3DecoderError(name);
}

TError NoMp3DecoderError(const TFileName& name)
{
  return TError{
      QCoreApplication::translate("QFile", "The file %1 could not be decoded (no MP3 decoder is available).")
          .arg(name.FormatForMessage())};
}

TProvidedService<IMp3Decoding> g_mp3Decoding("model/formats: MP3 decoding");
