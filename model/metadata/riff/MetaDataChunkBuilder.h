#pragma once
// Settling the metadata of a file about to be written: the preset's blob
// (its own, or the one it inherited from the source document), completed by
// the default metadata of the file type, the metadata handed in with the
// document and the processing options, and for a WAVE file turned into two
// chunk lists: the header list (the ID3v2 chunk, written before the audio)
// and the trailing list (appended after the audio when the file is
// completed). Runs on the caller's thread; keeps no state.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QString>

class TAudioFileFormatConfig;
class TContextualVariableSet;
class TMetaDataChunkList;

namespace Riff {

// Chunks larger than this end the walk over a blob: no chunk of the blob
// from there on is written.
constexpr quint32 kMaxBlobChunkSize = 10485760;

// Changes the preset's blob and options and both lists. Without a context
// the document blob is not merged and the variables of its texts stay as they are; the
// blob's chunks still reach the lists.
void BuildMetaDataChunks(TAudioFileFormatConfig& preset, TMetaDataChunkList& header,
                         TMetaDataChunkList& trailing, const TContextualVariableSet* context, bool isWave,
                         const QByteArray& documentBlob);

// The metadata blob of a file written through an encoder that writes its
// ID3v2 tag before the audio and patches ReplayGain values into it at the
// end: its ID3v2 chunk carries the two placeholders (a chunk made for them
// when the blob had none).
QByteArray WithReplayGainPlaceholders(const QByteArray& blob);

// The processing options of a preset and of its blob's "$mp$" chunk, joined.
TMetaDataProcessOptions JoinedProcessOptions(const TMetaDataProcessOptions& preset, const QByteArray& blob);

} // namespace Riff

// Removes every attribute block of the name from the user attributes of the
// private iXML element (with the white space behind it), when the iXML bytes
// hold "<NAME>", the name and "</NAME>" in a row.
void IxmlRemoveUserAttribute(const QByteArray& ixml, QString& text, const QString& name);
