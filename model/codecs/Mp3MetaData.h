#pragma once
// The metadata slot of the MP3 format over the blob's ID3 chunks: whether
// there are tags, the ID3v1 fields by name ("title", "artist" or
// "performer", "message", and "genre" to read), the summary of the ID3v1
// tag, and the metadata editor.
#include "model/codecs/MetaDataLines.h"
#include "model/file/FioApi.h"

#include <QByteArray>
#include <QString>

int32_t Mp3EditMetaData(const FIO_THostInfo& host, int64_t windowId, TFIO_FileProperties* properties,
                        int32_t mode, const char* field, FIO_TBytes* text);

// The summary of a 128-byte ID3v1 tag: the heading "ID3v1", then its title,
// album, artist, year, comment and genre; with a table, the values go under
// the variables "@Id3v1_Title@" and so on instead.
void DescribeId3v1Tag(const QByteArray& tag, QString& text, TMetaDataVariables* table = nullptr);
