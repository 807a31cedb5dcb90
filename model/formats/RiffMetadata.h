#pragma once
// The metadata blob: the RIFF chunks that carry an audio file's metadata
// ("LIST"/"INFO", "bext", "iXML", "axml", "cart", the ID3 chunks, ...) laid end
// to end. Each chunk is a four-character id, a 32-bit little-endian payload
// size, the payload and a zero pad byte when the size is odd, exactly as in
// a RIFF file, so chunks move between blobs and files byte for byte.
//
// A sub-id (list type) is the first four payload bytes of a chunk such as
// "LIST"; the size counts it. The three ID3v2 ids "id3 ", "ID3 " and "ID32"
// name one chunk when a chunk is set.
#include <QByteArray>
#include <QMap>
#include <QString>

struct CartChunk;

namespace RiffMetadata {

// True when a lookup may walk the blob: at least 8 bytes, printable first id
// (32 to 127) and a first size in 1 .. length - 8.
bool IsSearchable(const QByteArray& blob);
// The payload of the first matching chunk (without the sub-id when one is
// given), or empty. A chunk that runs past the end of the blob ends the walk.
QByteArray FindChunk(const QByteArray& blob, const char* id, const char* subId = nullptr);
// One complete chunk.
QByteArray BuildChunk(const QByteArray& payload, const char* id, const char* subId = nullptr);
// Replaces the first matching chunk (in place), removes it when the payload
// is empty, or appends a new chunk when there was none.
void SetChunk(const QByteArray& payload, QByteArray& blob, const char* id, const char* subId = nullptr);
// Text sub-chunks of an INFO list, in key order: id, size = text + 1, the
// text with its zero byte, a pad byte when the size is odd. Empty texts are
// left out.
QByteArray ChunksFromMap(const QMap<QByteArray, QByteArray>& map);
// The texts of an INFO list content (behind its list type), each cut at its
// first zero byte; a later id replaces an earlier one. A sub-chunk whose
// size runs past the content ends the walk, so a hostile size reads nothing
// outside it.
QMap<QByteArray, QByteArray> ParseInfoPayload(const QByteArray& content);

// The first 2048 bytes of a "cart" content, or the default record when the
// content is shorter.
void ReadCart(const QByteArray& content, CartChunk& record);

// Records with a text behind them ("bext", "cart"): the record, the text and
// one zero byte when the text's length is odd.
QByteArray RecordPayload(const void* record, int size, const QByteArray& text);
// The bytes behind the first `offset` bytes up to the first zero byte.
QByteArray TextBehind(const QByteArray& payload, int offset);

// Fixed-length 8-bit text fields.
// The field up to its first zero byte (at most length bytes), as 8-bit text.
void AssignText(QString& text, const char* field, int length);
// Copies at most length bytes and fills the rest with zeros; a full field is
// not terminated. True when the first byte is not zero.
bool CopyText(const QByteArray& bytes, char* field, int length);
bool CopyUtf8Text(const QString& text, char* field, int length);

// Whether an id is one of the three ids of the ID3v2 chunk.
bool IsId3v2Id(const char* id);

} // namespace RiffMetadata
