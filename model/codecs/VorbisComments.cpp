/*
 * Converts Vorbis comments between three forms: the UTF-8 "NAME=value" texts of a stream, a tag
 * set of UTF-16 strings, and the metadata blob of the file properties. Reading goes from the texts
 * through VorbisCommentsToTags into the blob; for writing, CommentTagsOfBlob gives the tags back
 * and CommentTexts makes the texts, with variables and the file name filled in on the tags
 * between. OggEditMetaData reads the blob anew on each call and stores it again after a change.
 * Several values of one field share a tag, joined by kValueSeparator, until CommentTexts splits
 * them.
 */
#include "model/codecs/VorbisComments.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/audio/TMetaDataDocumentScope.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/DescribeTagStrings.h"
#include "model/file/DocumentVariables.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/HostBytes.h"

#include <QFileInfo>
#include <cstring>

// The dialogs this file asks for.
const TSettingsRequestType<TTagEditRequest> kTagEditRequestType("model/codecs: tag editor");

TCommentTags::TText TagTextOf(const QString& text)
{
  return TCommentTags::TText(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

QString QStringOfTagText(const TCommentTags::TText& text)
{
  return QString(reinterpret_cast<const QChar*>(text.data()), int(text.size()));
}

// Tells which tags the editor must not list as text rows. CommentTexts leaves out only those with
// the mark; a METADATA_BLOCK_PICTURE is still written, as its value is plain text in the stream.
bool IsBinaryTag(const TCommentTags::TText& name)
{
  return (!name.empty() && name.front() == kBinaryItemMark) ||
         QStringOfTagText(name).compare(QLatin1String("METADATA_BLOCK_PICTURE"), Qt::CaseInsensitive) == 0;
}

TCommentTags VorbisCommentsToTags(TFIO_FileProperties* properties, const std::vector<QByteArray>& comments,
                                  const FIO_THostInfo& host)
{
  TCommentTags tags;
  for (const QByteArray& comment : comments) {
    const int equals = comment.indexOf('=');
    // Skips a comment without '=', with an empty name or with an empty value: in "TITLE=" the sign
    // is at 5, the last of 6 bytes.
    if (equals <= 0 || equals == comment.size() - 1)
      continue;
    // Field names are case-insensitive ("title" is "TITLE"): each field is
    // kept once, in the capitals the program looks it up and writes it in.
    const TCommentTags::TText name = TagTextOf(QString::fromUtf8(comment.left(equals)).toUpper());
    TCommentTags::TText value = TagTextOf(QString::fromUtf8(comment.mid(equals + 1)));
    // A field given more than once (two artists) keeps every value.
    if (tags.HasTag(name))
      value = tags.GetStringFromTag(name) + kValueSeparator + value;
    tags.SetTagString(name, value);
  }
  // Without any tag the blob is left as it was, not cleared.
  if (properties && !tags.IsEmpty())
    StoreCommentTags(properties->metadata, tags, host);
  return tags;
}

// Replaces each value by the host's resolved text, in place; without a resolver or a writer the
// tags stay unchanged.
void ResolveCommentVariables(TCommentTags& tags, void* writer, const FIO_THostInfo& host)
{
  if (!host.resolveText || !writer)
    return;
  for (int i = 0; i < tags.Count(); ++i) {
    const QByteArray value = QStringOfTagText(tags.Value(i)).toUtf8();
    if (!value.contains('@') && !value.contains('%'))
      continue;
    const FIO_TBytes text{const_cast<char*>(value.constData()), int32_t(value.size())};
    FIO_TBytes resolved{};
    // An answer of 0 leaves this value with its unresolved text.
    if (host.resolveText(writer, &text, &resolved) == 0)
      continue;
    // Copied before the release below, because the host's buffer is gone after it; null data
    // counts as empty text.
    const QByteArray bytes(static_cast<const char*>(resolved.data), resolved.data ? resolved.size : 0);
    if (resolved.data && host.release)
      host.release(resolved.data);
    tags.SetTagString(tags.Tag(i), TagTextOf(QString::fromUtf8(bytes)));
  }
}

TCommentTags CommentTagsOfBlob(const FIO_TBytes& blob)
{
  TCommentTags tags;
  // The blob is a run of 16-bit units, and an odd last byte is dropped: 7 bytes give 3 units. The
  // copy avoids reading units from an address that may not be aligned for them.
  if (blob.data && blob.size >= 2) {
    std::vector<char16_t> units(size_t(blob.size) / 2);
    std::memcpy(units.data(), blob.data, units.size() * 2);
    tags.InitFromBuffer(units.data(), int(units.size()));
  }
  return tags;
}

bool StoreCommentTags(FIO_TBytes& blob, const TCommentTags& tags, const FIO_THostInfo& host)
{
  return SetHostBytes(blob, tags.Externalize(), host);
}

// Undoes the joining of values: an ARTIST tag holding A and B gives "ARTIST=A" and "ARTIST=B", and
// a tag with an empty value gives no text.
std::vector<QByteArray> CommentTexts(const TCommentTags& tags)
{
  std::vector<QByteArray> texts;
  for (int i = 0; i < tags.Count(); ++i) {
    if (!tags.Tag(i).empty() && tags.Tag(i).front() == kBinaryItemMark)
      continue;
    const QByteArray name = QStringOfTagText(tags.Tag(i)).toUtf8();
    for (const QString& value :
         QStringOfTagText(tags.Value(i)).split(QChar(kValueSeparator), Qt::SkipEmptyParts))
      texts.push_back(name + '=' + value.toUtf8());
  }
  return texts;
}

void ReplaceFileNameInTitle(TCommentTags& tags, const QString& fileName)
{
  // Only the last suffix is cut from the name: "a.b.wav" gives "a.b".
  tags.ReplaceString(TagTextOf(QStringLiteral("TITLE")), TagTextOf(QStringLiteral("%FileName1%")),
                     TagTextOf(QFileInfo(fileName).completeBaseName()));
}

// The row with the empty name ends the table and must stay last, since CommentFieldTable walks
// until it finds it. Rows named "-" divide the groups.
const TVorbisCommentField VorbisCommentFields[] = {
    {"TITLE", "s", "Title"},
    {"VERSION", "s", "Version"},
    {"ALBUM", "s", "Album title"},
    {"TRACKNUMBER", "s", "Track number"},
    {"ARTIST", "s", "Primary artist for the album"},
    {"PERFORMER", "s", "Performer"},
    {"COMPOSER", "s", "Composer"},
    {"-", "", ""},
    {"DESCRIPTION", "s", "Description"},
    {"GENRE", "s", "Genre"},
    {"COMMENT", "s", "Comment"},
    {"-", "", ""},
    {"ORGANIZATION", "s", "Organization producing the track"},
    {"DATE", "s", "Date"},
    {"LOCATION", "s", "Location where the track was recorded"},
    {"-", "", ""},
    {"COPYRIGHT", "s", "Copyright"},
    {"LICENSE", "s", "License"},
    {"ISRC", "s", "ISRC"},
    {"CONTACT", "s", "Web site for promotion"},
    {"-", "", ""},
    {"TOOLNAME", "s", "Application used to create the file"},
    {"TOOLVERSION", "s", "Version of the application used to create the file"},
    {"", "", ""},
};

TTagTable CommentFieldTable()
{
  TTagTable table;
  // The row is added before the test, so the returned table includes the end row.
  for (const TVorbisCommentField* field = VorbisCommentFields;; ++field) {
    table.push_back({field->name, field->kind, field->description});
    if (!*field->name)
      return table;
  }
}

TTagTable CommentEditorRows(const TCommentTags& tags)
{
  TTagTable rows = CommentFieldTable();
  // The end row is taken off so that rows can be appended, and is put back at the end.
  rows.pop_back();
  const size_t known = rows.size();
  for (int i = 0; i < tags.Count(); ++i) {
    if (IsBinaryTag(tags.Tag(i)))
      continue;
    const QByteArray name = QStringOfTagText(tags.Tag(i)).toUtf8();
    bool listed = false;
    for (const TTagTableRow& row : rows)
      listed = listed || row.key.compare(name, Qt::CaseInsensitive) == 0;
    if (listed)
      continue;
    // True only before the first extra row, so one divider precedes all the fields that the table
    // does not know.
    if (rows.size() == known)
      rows.push_back({"-", "", ""});
    rows.push_back({name, "s", name});
  }
  rows.push_back({"", "", ""});
  return rows;
}

namespace {

// Runs the comment editor on the blob; 0 when a change was stored.
int32_t EditComments(int64_t windowId, TFIO_FileProperties* properties, const TCommentTags& tags)
{
  TCommentTags result;
  const TTagTable rows = CommentEditorRows(tags);
  TTagEditRequest request(windowId, rows, tags, result,
                          MakeDocumentVariables(EVariableUsage::kText, CurrentMetaDataObject()));
  // Without a confirmed change the stored blob is not touched.
  if (!g_interaction->EditSettings(request))
    return -1;
  // The editor shows no pictures or binary items: they stay as they were.
  for (int i = 0; i < tags.Count(); ++i)
    if (IsBinaryTag(tags.Tag(i)) && !result.HasTag(tags.Tag(i)))
      result.SetTagString(tags.Tag(i), tags.Value(i));
  return StoreCommentTags(properties->metadata, result, FioHostTable()) ? 0 : -1;
}

// The comment field behind a generic key of the program, or null.
const char* FieldOfGenericKey(const char* key)
{
  // Matched with exact case. songWriter and artist share ARTIST, so setting either replaces the
  // value the other reads.
  static const std::pair<const char*, const char*> kKeys[] = {
      {"title", "TITLE"},       {"songWriter", "ARTIST"}, {"artist", "ARTIST"},
      {"genre", "GENRE"},       {"composer", "COMPOSER"}, {"message", "DESCRIPTION"},
      {"track", "TRACKNUMBER"}, {"album", "ALBUM"},       {"ISRC", "ISRC"}};
  for (const auto& [generic, field] : kKeys)
    if (key && std::strcmp(key, generic) == 0)
      return field;
  return nullptr;
}

} // namespace

// Mode 1 answers 0 when there are tags and 1 when there are none, 2 reads a field into text, 3
// sets a field from it, 4 writes the summary, and any other mode opens the editor. Success is 0;
// failure is -1, but 1 in mode 4. properties must not be null.
int32_t OggEditMetaData(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, const char* key,
                        FIO_TBytes* text)
{
  const FIO_THostInfo& host = FioHostTable();
  TCommentTags tags = CommentTagsOfBlob(properties->metadata);
  switch (mode) {
  case 1:
    return tags.IsEmpty() ? 1 : 0;
  case 2:
  case 3: {
    const char* field = FieldOfGenericKey(key);
    // An unknown key fails here, before anything is read or stored.
    if (!field || !text)
      return -1;
    const TCommentTags::TText name = TagTextOf(QString::fromLatin1(field));
    if (mode == 3) {
      // Null data sets the field to an empty string.
      const QString value =
          text->data ? QString::fromUtf8(static_cast<const char*>(text->data), text->size) : QString();
      tags.SetTagString(name, TagTextOf(value));
      return StoreCommentTags(properties->metadata, tags, host) ? 0 : -1;
    }
    return SetHostBytes(*text, QStringOfTagText(tags.GetStringFromTag(name)).toUtf8(), host) ? 0 : -1;
  }
  case 4: {
    QString summary;
    if (!text || !DescribeTagStrings(CommentFieldTable(), tags, summary))
      return 1;
    return SetHostBytes(*text, summary.toUtf8(), host) ? 0 : 1;
  }
  default:
    return EditComments(windowId, properties, tags);
  }
}
