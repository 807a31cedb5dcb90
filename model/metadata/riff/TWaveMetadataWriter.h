#pragma once
// The metadata layer's answer to the writer's questions for the chunks of a
// WAVE file and its completion; installed at start-up.
#include "model/document/WaveMetadataWriterHook.h"

class TWaveMetadataWriter final : public IWaveMetadataWriter
{
public:
  bool BuildChunks(const TAudioWriteRequest& request, TMetaDataChunkList& header,
                   TMetaDataChunkList& trailing, TMetaDataProcessOptions& options) override;
  QString CompleteFile(const QString& written, const TAudioWriteRequest& request,
                       const TMetaDataChunkList& trailing, const QByteArray& digest,
                       const TMetaDataProcessOptions& options) override;
};
