#pragma once
// Editing and describing the free name/value tags of a format (Vorbis
// comments) through the format's tag table.
#include "foundation/core/TTagStringSet.h"
#include "model/formats/TagTable.h"

#include <QSharedPointer>
#include <QString>

class QWidget;
class TContextualVariableSet;

// Runs the tag editor modally on a copy of current. True when the user
// accepted tags that differ from current (another count, or another value
// of one of its tags): result then holds them. Otherwise false, result
// untouched. Main thread.
bool RunTagStringDialog(QWidget* parent, const TTagTable& table, const TTagStringSet<char16_t>& current,
                        TTagStringSet<char16_t>& result,
                        const QSharedPointer<TContextualVariableSet>& context);

// Appends a summary line for every table row whose tag has a value, then one
// for each tag the table does not name, under its own name; true when a line
// was appended.
bool TagStringSetSummary(const TTagTable& table, const TTagStringSet<char16_t>& tags, QString& text);
