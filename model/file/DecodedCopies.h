#pragma once
// Files that cannot be read in place (a registered format that cannot
// deliver its bit depth in place) are decoded once into a cached copy, a
// plain PCM Wave file in the file cache, which is opened in their place.
// The copy is named after the source file as it is now (name, size and
// time), so an unchanged source finds its copy again, also in a later run,
// and a changed one is decoded anew. A copy takes its final name only once
// it is complete.
#include "foundation/core/TResult.h"
#include "model/file/TFileTypeInfo.h"

class TAudioFile;
class TFileName;

// Decodes the file through the type record's registered format into the
// output name (or the cached name of the source when empty) and answers
// the opened copy with the source's type record. The error, naming the
// file, when the format gives no decoder, delivers nothing, or fails while
// decoding or at its end (its own code in TError::code, the copy then
// deleted), or when the copy cannot be written or opened (the cause).
// The container tells where a format's data lie inside another file (the
// data chunk of a Wave file); null for a file of the format itself.
TResult<TAudioFile*> DecodeToCachedFile(const TFileName& name, const TFileTypeInfo& type,
                                        const TFileName& outputName,
                                        const TFIO_ContainerInfo* container = nullptr);

// The name the decoded copy of the file gets in the file cache.
TFileName CachedCopyName(const TFileName& source);
