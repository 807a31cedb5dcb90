#pragma once
// The freeform tag items ("----") of an MPEG-4 file: texts under a name of
// their own in a name space ("com.apple.iTunes"), where user-defined
// fields of other tag formats go. FFmpeg's MP4 writer writes the fixed
// items only; these are added to the movie box once it has written the
// file.
#include "model/libraries/aac/AacCodec.h"

#include <QByteArray>
#include <QList>

struct TMp4FreeformItem
{
  QByteArray space; // "com.apple.iTunes"
  QByteArray name;
  QByteArray text; // UTF-8
};

// The freeform items among the atoms (keys "----:<space>:<name>"), in the
// order the atoms give.
QList<TMp4FreeformItem> Mp4FreeformItemsOf(const TAacTagAtoms& atoms);

// The movie box (its header and payload, as a file holds it) with the
// items added to its item list (made, with its user-data and metadata
// boxes, where it is missing); empty when the boxes do not read.
QByteArray MovieBoxWithFreeformItems(const QByteArray& movie, const QList<TMp4FreeformItem>& items);

// Adds the items to the file at path, whose movie box is its last box (as
// FFmpeg writes it), so that growing it moves no sample data. False when
// the file cannot be read or written, or is not of that form.
bool AddMp4FreeformItems(const char* path, const QList<TMp4FreeformItem>& items);
