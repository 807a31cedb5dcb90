#pragma once
// The metadata of a file-type record as the metadata window shows it: rich
// text of a bold heading per section and a coloured label and its value per
// field (HTML-encoded, from whatever file they came), and the first picture
// of the ID3v2 tag. Main thread (pictures).
#include <QByteArray>
#include <QPixmap>
#include <QString>

class TFileTypeInfo;

// The sections of the record's metadata; empty when it has none.
QString DescribeFileTypeMetaData(const TFileTypeInfo& record, QPixmap* picture);
// The ID3v2 section of the tags found anywhere in the bytes.
QString DescribeId3v2Tags(const QByteArray& bytes, QPixmap* picture);
