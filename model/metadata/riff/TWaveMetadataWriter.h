#pragma once
// What writing a WAVE file asks of the metadata layer: the chunks the file
// carries (the ID3v2 chunk in its header, the rest behind the audio) and the
// completion of the written file with what depends on its audio (checksum,
// markers, loops, identifiers, loudness). Called on the writing thread.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QString>

class TMetaDataChunkList;
struct TAudioWriteRequest;

// The option that has the writer hash the sample bytes it writes.
constexpr int kMetaDataMd5Option = 2;

// The writer's side of the metadata, so that a test can stand in for it
// (TAudioWriteRequest::metadataWriter).
class IWaveMetadataWriter
{
public:
  virtual ~IWaveMetadataWriter() = default;
  // Fills both lists and the options to apply; false leaves the chunks to
  // the writer, which then keeps the chunks of the source as they were read.
  virtual bool BuildChunks(const TAudioWriteRequest& request, TMetaDataChunkList& header,
                           TMetaDataChunkList& trailing, TMetaDataProcessOptions& options) = 0;
  // Completes the closed file; answers a warning for the user, or empty.
  // Throws TException when the file could not be completed.
  virtual QString CompleteFile(const QString& written, const TAudioWriteRequest& request,
                               const TMetaDataChunkList& trailing, const QByteArray& digest,
                               const TMetaDataProcessOptions& options) = 0;
};

class TWaveMetadataWriter final : public IWaveMetadataWriter
{
public:
  bool BuildChunks(const TAudioWriteRequest& request, TMetaDataChunkList& header,
                   TMetaDataChunkList& trailing, TMetaDataProcessOptions& options) override;
  QString CompleteFile(const QString& written, const TAudioWriteRequest& request,
                       const TMetaDataChunkList& trailing, const QByteArray& digest,
                       const TMetaDataProcessOptions& options) override;
};

// The request's own writer, else the metadata layer's.
IWaveMetadataWriter& MetadataWriterOf(const TAudioWriteRequest& request);
