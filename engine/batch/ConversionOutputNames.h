#pragma once
// Where a batch conversion writes a source: into the destination folder,
// under the source's title passed through the naming scheme, with the
// output format's extension ("Take 1.aif" converted to MP3 is "Take
// 1.mp3" under the default scheme). A scheme's texts take the variables of
// the source file: its name, its folder, its audio format.
#include "engine/render/TNamingSchemeConfig.h"
#include "foundation/core/TFileName.h"
#include "foundation/variables/TContextualVariableSet.h"

class TAudioFileFormatConfig;

// The variables of the output of a source written into the folder: the
// source's file name and the audio format its header tells (the default
// pattern when it cannot be read). Main thread: the context copies the
// user's variables from their store.
TContextualVariableSet SourceFileVariables(const TFileName& source, const TFileName& destinationFolder);

// index: the source's place in the batch (0 for the first), which the
// scheme's number counts from.
TFileName ConversionOutputName(const TFileName& destinationFolder, const TFileName& source,
                               const TAudioFileFormatConfig& format,
                               const TNamingSchemeConfig& scheme = TNamingSchemeConfig(), int index = 0);
