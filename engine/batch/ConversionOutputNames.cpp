#include "engine/batch/ConversionOutputNames.h"

#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

TFileName ConversionOutputName(const TFileName& destinationFolder, const TFileName& source,
                               const TAudioFileFormatConfig& format)
{
  QString folder = destinationFolder.qString();
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  TFileName name(folder + source.GetTitleExQ());
  // Only a known audio extension is replaced: "Take.1" keeps its ".1".
  name.SetExtension(format.GetDefaultExtension(), KnownExtensionsQ());
  return name;
}
