#pragma once
// Where a batch conversion writes a source: into the destination folder,
// under the source's title with the output format's extension ("Take
// 1.aif" converted to MP3 is "Take 1.mp3").
#include "foundation/core/TFileName.h"

class TAudioFileFormatConfig;

TFileName ConversionOutputName(const TFileName& destinationFolder, const TFileName& source,
                               const TAudioFileFormatConfig& format);
