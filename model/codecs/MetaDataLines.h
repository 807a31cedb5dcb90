#pragma once
// The lines of the metadata summary: "label: value" in HTML, or, with a
// variable table, the value stored under a text-variable name instead.
#include <QHash>
#include <QString>

using TMetaDataVariables = QHash<QString, QString>;

// "@" + group + field + "@".
QString MetaDataVariableName(const char* group, const char* field);

// The colour name every label of the summary is written in.
QString MetaDataLabelColor();

// An empty value adds nothing. With a table the value goes under the
// variable's name and the text stays; otherwise the coloured label, ": ",
// the HTML-encoded value and a line break are appended to the text.
void AppendMetaDataLine(QString& text, const QString& label, const QString& value, const QString& color,
                        const QString& variable = QString(), TMetaDataVariables* table = nullptr);
