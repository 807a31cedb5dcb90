#pragma once
// The chunks a new Wave file carries besides its audio, until the metadata
// layer builds them from the preset: the metadata blob of the preset (bext,
// LIST/INFO, iXML, ... as they were read), the chunks of the source file
// that hold no positions, and the sampler chunks of the sampler record.
// Chunks that point at frames of the old audio ("cue ", "plst", the
// "adtl" list) are left out: after an edit their positions would name other
// audio, and the markers live in the companion file.
#include "model/file/TMetaDataChunkList.h"

#include <QByteArray>

struct TSamplerInfo;

void CollectSavedWaveChunks(TMetaDataChunkList& target, const TMetaDataChunkList* source,
                            const QByteArray& metadata, const TSamplerInfo* sampler, int sampleRate);
