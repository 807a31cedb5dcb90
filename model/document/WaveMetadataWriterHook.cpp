/*
 * Defines the hook for metadata in WAVE files and its neutral writer.
 */
#include "model/document/WaveMetadataWriterHook.h"

THook<IWaveMetadataWriter> g_waveMetadataWriter("model/document: metadata written into WAVE files");

bool IWaveMetadataWriter::BuildChunks(const TAudioWriteRequest&, TMetaDataChunkList&, TMetaDataChunkList&,
                                      TMetaDataProcessOptions&)
{
  return false;
}

// As in BuildChunks(), the arguments are ignored: no file is touched and the text is empty.
QString IWaveMetadataWriter::CompleteFile(const QString&, const TAudioWriteRequest&,
                                          const TMetaDataChunkList&, const QByteArray&,
                                          const TMetaDataProcessOptions&)
{
  return {};
}
