#pragma once
// Whole blobs as templates of other blobs, and the variables of their texts.
// The merge applies the text rules of the template merge field by field to
// INFO, bext, aXML, cart and both ID3 tags; dates, times, numbers and
// identifiers of the records are never merged. Works on values; any thread.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>

class TContextualVariableSet;

namespace RiffMetadata {

// A copy of the target with the template's texts merged into it.
QByteArray MergeTemplate(const QByteArray& target, const QByteArray& templateBlob);
// The blob with every text the context changes replaced: the INFO texts,
// the texts of the iXML and axml chunks, and the text frames, comments and
// lyrics of the ID3v2 tag.
QByteArray ResolveMetadataVariables(const TContextualVariableSet* context, const QByteArray& blob);

// The ID3v1 record ("id31") and the ID3v2 tag: "id3 ", else "ID3 ", else
// "ID32", the first of them with content.
QByteArray GetId3v1Chunk(const QByteArray& blob);
QByteArray GetId3v2Chunk(const QByteArray& blob);
// The processing options the blob's "$mp$" chunk stores; the defaults (only
// the CART markers) without one.
TMetaDataProcessOptions GetMetaDataOptions(const QByteArray& blob);

} // namespace RiffMetadata
