#pragma once

// ISRC codes imported from a text file for a montage's CD tracks: one code a
// line, in the order of the tracks ("DE-A12-00-00001" or "DEA120000001",
// after a track number or before a title if need be); blank lines and lines
// starting with "#" or ";" say nothing.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QList>

class TMontage;

// A code in its stored form: two letters, three letters or digits, seven
// digits, in capitals; empty when the text is none.
QByteArray NormalizedIsrc(const QString& text);
// The codes of the text; the error names the file and the first line that
// holds no code.
TResult<QList<QByteArray>> ReadIsrcList(const QByteArray& text, const TFileName& file);
// Gives the CD tracks the codes in their order, as one undo step "Import ISRC
// Codes"; codes beyond the last track are left. The number of tracks whose
// code changed.
int ApplyIsrcList(TMontage& montage, const QList<QByteArray>& codes);
