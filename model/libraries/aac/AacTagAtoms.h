#pragma once
// The MP4 tag atoms of the AAC codec as FFmpeg's metadata keys: one table
// for both directions ("©nam" is "title", "trkn" is "track" as "3/12").
// Atoms without a key are not carried; pictures travel as streams.
#include "model/libraries/aac/AacCodec.h"

struct AVDictionary;

void AddAtomsOfMetadata(const AVDictionary* metadata, TAacTagAtoms& atoms);
// False when memory ran out.
bool AddMetadataOfAtoms(const TAacTagAtoms& atoms, AVDictionary** metadata);
