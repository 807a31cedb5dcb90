#pragma once
// What the Info page shows of a file's metadata: the broadcast extension
// ("bext") and the RIFF INFO texts of files that keep RIFF chunks, the
// comment tags of the formats that keep name/value tags (FLAC, Ogg Vorbis,
// WavPack). Each row knows its source and field, so that what the page
// shows can be compared with what other readers find in the same file.
#include <QByteArray>
#include <QList>
#include <QString>

class TFileTypeInfo;

struct TMetaDataSummaryRow
{
  QString section; // "Broadcast Wave", "RIFF INFO", "Tags"
  QByteArray key;  // "bext.description", "INFO.INAM", "TAG.ARTIST"
  QString label;
  QString value;
};

// The rows of the record's metadata; fields without a value are left out.
QList<TMetaDataSummaryRow> MetaDataSummary(const TFileTypeInfo& type);
// The rows of a RIFF chunk blob alone.
QList<TMetaDataSummaryRow> RiffMetaDataSummary(const QByteArray& blob);
