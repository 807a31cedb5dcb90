#pragma once
// The ID3 tags of MPEG audio files as a metadata blob keeps them: the ID3v2
// tags in front of the audio as the "id3 " chunk (as Wave files keep
// theirs) and a trailing ID3v1 tag as the "id31" chunk.
#include "model/file/FioApi.h"

#include <QByteArray>
#include <QList>

// The blob for the tags an MPEG stream parser found: the well-formed ID3v2
// tags joined in file order, and the last 128-byte "TAG" block. With
// withId3v1 false only the first ID3v2 tag is kept.
QByteArray Id3BlobOfTags(const QList<QByteArray>& tags, bool withId3v1);

// The ID3v2 tags that the blob holds ("id3 ", else "ID3 ", else "ID32"), as
// far as they are whole tags one after the other; else empty.
QByteArray Id3v2TagsOfBlob(const FIO_TBytes& blob);
// The 128-byte ID3v1 tag that the blob holds, else empty.
QByteArray Id3v1TagOfBlob(const FIO_TBytes& blob);
