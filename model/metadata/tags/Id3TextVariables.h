#pragma once
// The variables typed into the texts of an ID3v2 tag, resolved where the tag
// is written: into a Wave file's chunk, or in front of an MP3 file's audio.
// Works on values; any thread.
#include <QByteArray>
#include <QString>

#include <functional>

// Replaces a text by its value; false when it holds nothing to resolve.
using TResolveText = std::function<bool(QString& text)>;

// The tag with its text frames, comments and lyrics resolved; a frame whose
// text stays as it was keeps its bytes, and a tag with nothing to resolve
// comes back as it was.
QByteArray ResolveId3v2TextVariables(const QByteArray& tag, const TResolveText& resolve);
