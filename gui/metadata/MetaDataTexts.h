#pragma once
// Text helpers of the metadata dialog: dates and times in the forms stored
// records use, XML escapes, line ends, and the chunks of a blob that the
// dialog has no page for.
#include "model/metadata/riff/XmlTexts.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// "yyyy-MM-dd", also with "/", ":", "." or " " between the parts, or
// "dd/MM/yyyy"; null when none fits.
QDate DateFromString(const QString& text);
// "hh:mm:ss" or "hh:mm" with any of the same separators; invalid when none fits.
QTime TimeFromString(const QString& text);
// Carriage returns and CR LF pairs become single line feeds.
QString EnsureSingleEolEverywhere(const QString& text);
// Every line end becomes CR LF.
QString EnsureCrLf(const QString& text);
// Carriage returns and line feeds removed from both ends.
QString TrimLineEnds(const QString& text);

// One chunk of a blob: its id (with the list type for "LIST") and the whole
// chunk's bytes.
struct TBlobChunk
{
  QByteArray id;
  QByteArray listType;
  QByteArray bytes;
};
// The chunks in blob order; a chunk whose size runs past the end ends the walk.
QList<TBlobChunk> BlobChunks(const QByteArray& blob);

// The 64-byte UMID that the first bytes of a UMID file hold: hexadecimal
// text (an optional "0x", at most 128 digits, padded with "0") or 32 or 64
// raw bytes; empty for anything else.
QByteArray UmidOfFileBytes(QByteArray data);
