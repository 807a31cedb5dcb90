#pragma once
// The broadcast extension copied into the iXML text of a written file: a
// "<BEXT>" block with one line per field, and a "<FILE_UID>" from the UMID
// when the document has none. The rest of the iXML text stays as it was;
// only the white space between tags is made one line break. Values are
// XML-escaped. Works on values; any thread.
#include <QString>
#include <QStringList>

struct BextChunk;
class QByteArray;

// The line break of every line written here.
extern const QString kIxmlNewLine;

void IxmlWriteBextCopy(QString& text, const BextChunk& record, const QByteArray& codingHistory);
// Removes every block of the tag from the text (case ignored), then adds the
// line of the tag to the list when the value is not empty.
void IxmlPutTag(QStringList& lines, const QString& tag, const QString& value, QString& text);
