#pragma once

#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TFileTypeInfo.h"
#include "model/file/TSamplerInfo.h"

#include <QByteArray>

#include <array>
#include <memory>

class IWaveMetadataWriter;
class TContextualVariableSet;
class TMarkerSequence;
class TMetaDataChunkList;

// What one output of a save is: the destination, the written type and
// pattern, the frame count, and what the header carries.
struct TAudioWriteRequest
{
  TFileName destination;
  TAudioFileCreateRequest format;
  TSamplePattern pattern;
  int64_t frames = 0;
  TMetaDataChunkList* sourceChunks = nullptr;
  std::shared_ptr<TSamplerInfo> samplerInfo;
  // The markers the finished file carries inside (Wave marker chunks); none
  // when the preferences keep markers out of written files. Stored by the
  // file output task; the built-in writers here do not write them yet.
  std::shared_ptr<const TMarkerSequence> markers;
  // The preset's metadata mode and processing options, and the metadata
  // the document hands in besides the preset's blob (format.metadata).
  int metadataMode = 0;
  TMetaDataProcessOptions processOptions{0, 0, 0, 0, 1, 0, 0};
  QByteArray documentMetadata;
  // What the text variables of the metadata texts take; none: the texts
  // are written as they stand.
  std::shared_ptr<const TContextualVariableSet> variables;
  // The loudness of the audio written, measured while it was written (the
  // six values of TRenderedFileMetaData), for the "bext" record and the
  // ReplayGain values.
  std::array<float, 6> loudness{-1000.0f, -1000.0f, -1000.0f, -1000.0f, -1000.0f, -1000.0f};
  // Builds and completes the metadata of a WAVE file; null: the metadata
  // layer's own (TWaveMetadataWriter). Tests pass one that fails.
  IWaveMetadataWriter* metadataWriter = nullptr;
};
