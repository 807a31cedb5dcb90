/*
 * Merges the texts of one metadata blob into another, and replaces the variables inside a blob's
 * texts. A merge starts from a copy of the target; each step reads its chunk from the untouched
 * target and from the template, and sets a chunk in the copy only when a text changed. As the
 * steps handle different chunks and take no input from the copy, none depends on another's result.
 * Resolving also replaces only changed chunks, so a blob in which nothing changes comes back as it
 * was.
 */
#include "model/metadata/riff/RiffTemplateMerge.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/XmlTexts.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3TextVariables.h"
#include "model/metadata/tags/Id3v2TemplateMerge.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"
#include "model/metadata/tags/TemplateTextMerge.h"

#include <cstring>

namespace {

// Cuts an INFO value at its first zero byte, so that a terminator or padding does not become part
// of the text; a value without a zero byte comes back whole.
QByteArray UpToZero(const QByteArray& bytes)
{
  const int end = bytes.indexOf('\0');
  return end < 0 ? bytes : bytes.left(end);
}

void MergeInfo(const QByteArray& target, const QByteArray& templateBlob, QByteArray& result)
{
  const QByteArray templateInfo = RiffMetadata::FindChunk(templateBlob, "LIST", "INFO");
  if (templateInfo.isEmpty())
    return;
  const auto from = RiffMetadata::ParseInfoPayload(templateInfo);
  // The target's whole map is parsed because it is written back in full; entries the template
  // lacks pass through as parsed.
  auto into = RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(target, "LIST", "INFO"));
  bool changed = false;
  for (auto it = from.cbegin(); it != from.cend(); ++it) {
    // An id the target lacks yields an empty text here, so the template's text is merged into
    // nothing, and the entry is added only if the merge reports a change.
    QString text = QString::fromUtf8(UpToZero(into.value(it.key())));
    if (MergeTemplateText(text, QString::fromUtf8(UpToZero(it.value())))) {
      into[it.key()] = text.toUtf8();
      changed = true;
    }
  }
  if (changed)
    RiffMetadata::SetChunk(RiffMetadata::ChunksFromMap(into), result, "LIST", "INFO");
}

void MergeBext(const QByteArray& target, const QByteArray& templateBlob, QByteArray& result)
{
  const QByteArray templateBext = RiffMetadata::FindChunk(templateBlob, "bext");
  if (templateBext.isEmpty())
    return;
  const QByteArray targetBext = RiffMetadata::FindChunk(target, "bext");
  BextChunk into;
  BextChunk from;
  // The record to write begins as the target's, so whatever is not merged below goes back as it
  // was read.
  BextChunk::Read(targetBext, into);
  BextChunk::Read(templateBext, from);
  bool changed = MergeTemplateField(into.description, from.description, sizeof into.description);
  // The |= runs every merge; a short-circuiting || would skip the remaining fields once one had
  // changed.
  changed |= MergeTemplateField(into.originator, from.originator, sizeof into.originator);
  changed |=
      MergeTemplateField(into.originatorReference, from.originatorReference, sizeof into.originatorReference);
  QByteArray history = BextChunk::CodingHistory(targetBext);
  changed |= MergeTemplateBytes(history, BextChunk::CodingHistory(templateBext));
  if (changed)
    RiffMetadata::SetChunk(BextChunk::BuildPayload(into, history), result, "bext");
}

QByteArray AxmlOf(const QByteArray& blob)
{
  // An empty "axml" chunk counts as missing, and "aXML" is tried instead.
  const QByteArray lower = RiffMetadata::FindChunk(blob, "axml");
  return lower.isEmpty() ? RiffMetadata::FindChunk(blob, "aXML") : lower;
}

void MergeAxml(const QByteArray& target, const QByteArray& templateBlob, QByteArray& result)
{
  const QByteArray from = AxmlOf(templateBlob);
  if (from.isEmpty())
    return;
  QByteArray into = AxmlOf(target);
  if (MergeTemplateBytes(into, from))
    RiffMetadata::SetChunk(into, result, "axml");
}

void MergeCart(const QByteArray& target, const QByteArray& templateBlob, QByteArray& result)
{
  const QByteArray templateCart = RiffMetadata::FindChunk(templateBlob, "cart");
  if (templateCart.isEmpty())
    return;
  const QByteArray targetCart = RiffMetadata::FindChunk(target, "cart");
  CartChunk into;
  CartChunk from;
  RiffMetadata::ReadCart(targetCart, into);
  RiffMetadata::ReadCart(templateCart, from);
  bool changed = false;
  // The width has to come from the caller: inside the lambda the array has become a pointer, and
  // sizeof would give the pointer's size.
  auto field = [&changed](char* to, const char* of, int width) {
    changed |= MergeTemplateField(to, of, width);
  };
  // Start and end dates and times go through the same text merge as the title. Members of the
  // record not listed here keep what was read from the target.
  field(into.title, from.title, sizeof into.title);
  field(into.artist, from.artist, sizeof into.artist);
  field(into.cutId, from.cutId, sizeof into.cutId);
  field(into.clientId, from.clientId, sizeof into.clientId);
  field(into.category, from.category, sizeof into.category);
  field(into.classification, from.classification, sizeof into.classification);
  field(into.outCue, from.outCue, sizeof into.outCue);
  field(into.startDate, from.startDate, sizeof into.startDate);
  field(into.startTime, from.startTime, sizeof into.startTime);
  field(into.endDate, from.endDate, sizeof into.endDate);
  field(into.endTime, from.endTime, sizeof into.endTime);
  field(into.producerAppId, from.producerAppId, sizeof into.producerAppId);
  field(into.producerAppVersion, from.producerAppVersion, sizeof into.producerAppVersion);
  field(into.userDef, from.userDef, sizeof into.userDef);
  field(into.url, from.url, sizeof into.url);
  QByteArray tagText = CartChunk::TagText(targetCart);
  changed |= MergeTemplateBytes(tagText, CartChunk::TagText(templateCart));
  if (changed)
    RiffMetadata::SetChunk(CartChunk::MakePayload(into, tagText), result, "cart");
}

void MergeId3v2(const QByteArray& target, const QByteArray& templateBlob, QByteArray& result)
{
  const QByteArray from = RiffMetadata::GetId3v2Chunk(templateBlob);
  if (from.isEmpty())
    return;
  QByteArray into = RiffMetadata::GetId3v2Chunk(target);
  if (MergeId3v2Template(into, from))
    RiffMetadata::SetChunk(into, result, "id3 ");
}

// A short record counts with zeros for its missing bytes.
void CopyRecord(const QByteArray& bytes, TId3v1Tag& tag)
{
  // Copies no more than the tag holds, so a longer chunk cannot run past it. A chunk of 100 bytes
  // overwrites only the first 100 and leaves the rest as the caller prepared it, so the tag must
  // be initialised before.
  std::memcpy(&tag, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), sizeof tag)));
}

void MergeId3v1(const QByteArray& target, const QByteArray& templateBlob, QByteArray& result)
{
  const QByteArray templateBytes = RiffMetadata::GetId3v1Chunk(templateBlob);
  if (templateBytes.isEmpty())
    return;
  TId3v1Tag from;
  std::memset(&from, 0, sizeof from);
  CopyRecord(templateBytes, from);
  if (from.IsEmpty())
    return;
  TId3v1Tag into;
  // A target without a record starts from a cleared tag, so the template's texts can still form a
  // whole new record.
  into.Clear();
  const QByteArray targetBytes = RiffMetadata::GetId3v1Chunk(target);
  if (!targetBytes.isEmpty())
    CopyRecord(targetBytes, into);
  bool changed = MergeTemplateField(into.title, from.title, sizeof into.title);
  changed |= MergeTemplateField(into.artist, from.artist, sizeof into.artist);
  changed |= MergeTemplateField(into.album, from.album, sizeof into.album);
  changed |= MergeTemplateField(into.comment, from.comment, sizeof into.comment);
  if (changed)
    RiffMetadata::SetChunk(QByteArray(reinterpret_cast<const char*>(&into), sizeof into), result, "id31");
}

// Only the texts between the tags take values, decoded first and encoded
// again, so that a value holding "<" or "&" cannot break the XML.
bool ResolveXmlTextVariables(const TContextualVariableSet* context, QByteArray& xml)
{
  // Bytes without '@' or '%' are left alone, which spares the decoding and also covers a missing
  // chunk, whose bytes are empty.
  if (!context || (!xml.contains('@') && !xml.contains('%')))
    return false;
  const QString text = QString::fromUtf8(xml);
  QString result;
  result.reserve(text.size());
  bool changed = false;
  int from = 0;
  // Each pass handles the text up to the next '<' and then the tag behind it. With a start tag of
  // 3 characters, the text "@v" and an end tag of 4, the first pass sees an empty text and moves
  // from to 3; the second resolves "@v" and moves it to 9, the length, which ends the loop.
  while (from < text.size()) {
    const int open = text.indexOf(QLatin1Char('<'), from);
    const int end = open < 0 ? text.size() : open;
    QString segment = XmlDecoded(text.mid(from, end - from));
    if (TContextualVariableSet::ResolveText(context, segment)) {
      result += XmlEncoded(segment);
      changed = true;
    } else {
      // An unchanged text is copied from the source and not from the decoded segment, so its
      // character references keep their spelling.
      result += text.midRef(from, end - from);
    }
    if (open < 0)
      break;
    const int close = text.indexOf(QLatin1Char('>'), open);
    // A tag that is never closed is copied through to the end of the text, which also ends the
    // loop.
    const int tagEnd = close < 0 ? text.size() : close + 1;
    result += text.midRef(open, tagEnd - open);
    from = tagEnd;
  }
  if (changed)
    xml = result.toUtf8();
  return changed;
}

QByteArray ResolveId3v2Variables(const TContextualVariableSet* context, const QByteArray& bytes)
{
  if (!context)
    return bytes;
  return ResolveId3v2TextVariables(
      bytes, [context](QString& text) { return TContextualVariableSet::ResolveText(context, text); });
}

} // namespace

namespace RiffMetadata {

QByteArray MergeTemplate(const QByteArray& target, const QByteArray& templateBlob)
{
  QByteArray result = target;
  MergeInfo(target, templateBlob, result);
  MergeBext(target, templateBlob, result);
  MergeAxml(target, templateBlob, result);
  MergeCart(target, templateBlob, result);
  MergeId3v2(target, templateBlob, result);
  MergeId3v1(target, templateBlob, result);
  return result;
}

QByteArray ResolveMetadataVariables(const TContextualVariableSet* context, const QByteArray& blob)
{
  if (!IsSearchable(blob))
    return blob;
  QByteArray result = blob;
  const QByteArray info = FindChunk(blob, "LIST", "INFO");
  if (!info.isEmpty()) {
    auto map = ParseInfoPayload(info);
    bool changed = false;
    for (auto it = map.begin(); it != map.end(); ++it) {
      QByteArray text = it.value();
      if (TContextualVariableSet::ResolveBytes(context, text)) {
        it.value() = text;
        changed = true;
      }
    }
    if (changed)
      SetChunk(ChunksFromMap(map), result, "LIST", "INFO");
  }
  for (const char* id : {"iXML", "axml"}) {
    // Read from the result, which already holds the INFO texts resolved above. A missing chunk
    // gives empty bytes, which count as unchanged, so no chunk is created for it.
    QByteArray xml = FindChunk(result, id);
    if (ResolveXmlTextVariables(context, xml))
      SetChunk(xml, result, id);
  }
  // The ids stand in the order of GetId3v2Chunk(), so both pick the same tag; keep the two lists
  // alike. The resolved tag goes back under the id it was found by, and the break leaves any later
  // tag untouched.
  for (const char* id : {"id3 ", "ID3 ", "ID32"}) {
    const QByteArray tag = FindChunk(result, id);
    if (tag.isEmpty())
      continue;
    const QByteArray resolved = ResolveId3v2Variables(context, tag);
    if (resolved != tag)
      SetChunk(resolved, result, id);
    break;
  }
  return result;
}

QByteArray GetId3v1Chunk(const QByteArray& blob)
{
  return FindChunk(blob, "id31");
}

QByteArray GetId3v2Chunk(const QByteArray& blob)
{
  for (const char* id : {"id3 ", "ID3 ", "ID32"}) {
    const QByteArray content = FindChunk(blob, id);
    if (!content.isEmpty())
      return content;
  }
  return {};
}

} // namespace RiffMetadata

TMetaDataProcessOptions RiffMetadata::GetMetaDataOptions(const QByteArray& blob)
{
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  const QByteArray stored = RiffMetadata::FindChunk(blob, "$mp$");
  if (!stored.isEmpty())
    MetaDataProcess::FromByteArray(options, stored);
  return options;
}
