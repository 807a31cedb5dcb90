#pragma once
// Vorbis comments ("NAME=value" texts, UTF-8) and the comment blob that keeps
// them in a format preset or a file's properties: the externalized tag set of
// 16-bit texts.
#include "foundation/core/TTagStringSet.h"
#include "model/file/FioApi.h"
#include "model/formats/TagTable.h"

#include <QByteArray>
#include <QString>
#include <vector>

using TCommentTags = TTagStringSet<char16_t>;

// A name or value of a tag set as a QString, and back.
TCommentTags::TText TagTextOf(const QString& text);
QString QStringOfTagText(const TCommentTags::TText& text);

// A tag that a file gives several values (a field repeated, an APEv2 item of
// several parts) holds them all in one value, separated by this character.
constexpr char16_t kValueSeparator = u'\0';

// What a set carries beside the texts a user edits: pictures, in the
// "METADATA_BLOCK_PICTURE" comment that FLAC and Ogg Vorbis files share, and
// the binary items of an APEv2 tag (cover art), under their name behind
// this mark with their bytes in base64. The comment editor leaves both out
// of its rows and keeps them; no comment format writes a marked item.
constexpr char16_t kBinaryItemMark = u'\x01';
bool IsBinaryTag(const TCommentTags::TText& name);

// Splits each text at its first "="; texts with an empty name or value are
// dropped, names are taken in capitals (they are case-insensitive), and the
// values of a repeated name are joined by the separator.
// With at least one pair the set replaces the properties' comment blob (the
// first metadata blob), whose bytes come from the host table.
TCommentTags VorbisCommentsToTags(TFIO_FileProperties* properties, const std::vector<QByteArray>& comments,
                                  const FIO_THostInfo& host);

// Puts the text variables of the file being written into the values (the
// host resolves them for the writer it opened the encoder with); a value
// the host leaves alone keeps its text.
void ResolveCommentVariables(TCommentTags& tags, void* writer, const FIO_THostInfo& host);

// The tag set held in a comment blob; an empty or damaged blob gives none.
TCommentTags CommentTagsOfBlob(const FIO_TBytes& blob);
// Replaces the blob's bytes by the set's externalized form.
bool StoreCommentTags(FIO_TBytes& blob, const TCommentTags& tags, const FIO_THostInfo& host);

// The "NAME=value" texts of a set, in UTF-8; one text for each part of a
// value of several parts. Marked binary items are left out.
std::vector<QByteArray> CommentTexts(const TCommentTags& tags);

// In the TITLE comment, "%FileName1%" stands for the output's file name
// without its extension.
void ReplaceFileNameInTitle(TCommentTags& tags, const QString& fileName);

// One row of the comment field table: name, kind ("s" text, "" for the
// separator "-"), description. The table ends with a row of empty texts.
struct TVorbisCommentField
{
  const char* name;
  const char* kind;
  const char* description;
};
extern const TVorbisCommentField VorbisCommentFields[];

// The rows of the comment editor for a set: the field table, then, behind a
// separator, a row for every tag the table does not name (case ignored), in
// the set's order; then the end row.
TTagTable CommentEditorRows(const TCommentTags& tags);
// The field table alone, end row included.
TTagTable CommentFieldTable();

// The metadata slot of the Vorbis-comment formats on the properties'
// comment blob. Mode 1: 1 when it holds no comment; 2: the comment of a
// generic key ("title", "artist", ...) into the text, in UTF-8; 3: sets it
// from the text (unknown keys answer -1); 4: the HTML summary of the
// comments into the text, 0 when there was one, else 1. Mode 0 and any other
// mode open the comment editor over the window of the id: 0 when the user
// changed the comments and they were stored, else -1. Main thread.
int32_t OggEditMetaData(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, const char* key,
                        FIO_TBytes* text);
