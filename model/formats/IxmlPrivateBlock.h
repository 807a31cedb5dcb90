#pragma once
// The private element "VANTORELL" that the company's sequencers write into a
// WAVE file's iXML text: a list of name/value attributes, three of which link
// the file to the sequencer project that recorded it. The rest of the iXML
// document is ignored. Works on values; any thread.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TFileTypeInfo;

using TIxmlAttributes = QList<QPair<QString, QString>>;

// Without "<VANTORELL>" in the payload the list stays as it was and is
// returned; otherwise it becomes the attributes read (in document order), or,
// on a parse error, stays as it was while an empty list is returned.
TIxmlAttributes ParseIxmlPrivateBlock(TIxmlAttributes& attributes, const QByteArray& ixml);
// The value of the first attribute "GACProjectPath", or empty.
QString FindIxmlProjectPath(const TIxmlAttributes& attributes);
// The first value of the name as a number; 0 when missing or not a number.
double IxmlValueAsDouble(const TIxmlAttributes& attributes, const QString& name);
double IxmlAssetLength(const TIxmlAttributes& attributes);
double IxmlAssetStartTime(const TIxmlAttributes& attributes);

// Whether the iXML chunk of the type record's metadata names a sequencer
// project ("GACProjectPath").
bool NamesSequencerProject(const TFileTypeInfo& type);
