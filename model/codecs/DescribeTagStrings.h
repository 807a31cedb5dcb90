#pragma once
// Describing the free name/value tags of a format (Vorbis comments) through
// the format's tag table; the editor of them is a format dialog.
#include "foundation/core/TTagStringSet.h"
#include "model/formats/TagTable.h"

#include <QString>

// Appends a summary line for every table row whose tag has a value, then one
// for each tag the table does not name, under its own name; true when a line
// was appended.
bool DescribeTagStrings(const TTagTable& table, const TTagStringSet<char16_t>& tags, QString& text);
