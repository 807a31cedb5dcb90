#pragma once
// XML character references, for the texts of the XML chunks. Works on
// values; any thread.
#include <QString>

// "&", "<", ">", '"' and "'" as character references.
QString XmlEncoded(const QString& text);
// Character references (named, decimal and hexadecimal) decoded.
QString XmlDecoded(const QString& text);
