#pragma once
// Whole blobs as templates of other blobs, and the variables of INFO texts.
// The merge applies the text rules of the template merge field by field to
// INFO, bext, aXML, cart and both ID3 tags; dates, times, numbers and
// identifiers of the records are never merged. Works on values; any thread.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>

class TContextualVariableSet;

namespace RiffMetadata {

// A copy of the target with the template's texts merged into it.
QByteArray MergeTemplate(const QByteArray& target, const QByteArray& templateBlob);
// The blob with every INFO text the context changes replaced.
QByteArray ResolveInfoVariables(const TContextualVariableSet* context, const QByteArray& blob);

// The ID3v1 record ("id31") and the ID3v2 tag: "id3 ", else "ID3 ", else
// "ID32", the first of them with content.
QByteArray GetId3v1Chunk(const QByteArray& blob);
QByteArray GetId3v2Chunk(const QByteArray& blob);
// The processing options the blob's "$mp$" chunk stores; the defaults (only
// the CART markers) without one.
TMetaDataProcessOptions GetMetaDataOptions(const QByteArray& blob);

} // namespace RiffMetadata
