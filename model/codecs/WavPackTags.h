#pragma once
// The APEv2 tag of a WavPack file and the comment blob that keeps it in the
// file's properties or a preset: each text item becomes a tag of the same
// name, so that WavPack, FLAC and Ogg Vorbis files hand their tags to one
// another. A value of several parts (APEv2 separates them by a zero) stays
// one value with the zeros in it.
#include "model/file/FioApi.h"

#include <wavpack/wavpack.h>

// Reads the text items of the context's tag (opened with OPEN_TAGS) into
// the properties' comment blob; a file without items leaves it as it was.
// Binary items (cover art) are kept marked, as VorbisComments.h says.
void ReadWavPackTags(WavpackContext* context, TFIO_FileProperties* properties, const FIO_THostInfo& host);

// Hands the tags of the properties' comment blob to the context of a file
// being written ("%FileName1%" in the title becomes the file's title);
// true when there was at least one, which WavpackWriteTag then writes
// behind the audio. Names that APEv2 has no place for are left out.
// The values' text variables are resolved for the writer the encoder was
// opened with.
bool AppendWavPackTags(WavpackContext* context, const TFIO_FileProperties* properties, void* writer,
                       const FIO_THostInfo& host);
