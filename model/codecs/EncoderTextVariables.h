#pragma once
// The output's text variables in the tags an encoder writes itself (the
// ID3v2 tag in front of MPEG audio, the ID3v1 tag behind it), resolved
// through the host, which knows the output's variables.
#include "model/file/FioApi.h"

#include <QByteArray>

// The value of a text; false when the host changes nothing.
bool ResolveTextThroughHost(const FIO_THostInfo& host, void* writer, QByteArray& bytes);
// The text frames, comments and lyrics of ID3v2 tags.
QByteArray ResolveId3v2TagThroughHost(const FIO_THostInfo& host, void* writer, const QByteArray& tags);
// The title, artist, album and comment of an ID3v1 tag (30 bytes each); a
// field the host leaves unchanged keeps its bytes.
void ResolveId3v1TagThroughHost(const FIO_THostInfo& host, void* writer, QByteArray& tag);
