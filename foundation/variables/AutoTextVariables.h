#pragma once
// The automatic text variables: the fixed list the user sees (99 entries in
// fourteen categories) and the rules that compute 75 of them from a
// context. The codes without a rule (the number of CD tracks and the CD
// custom data) always have an empty value.
#include <QList>
#include <QString>

#include "foundation/variables/TTextVariable.h"

class TContextualVariableSet;

// Every entry of the list, in its order: code with its "@" signs, name and
// category translated (context "Variable"), kind automatic, value empty.
QList<TTextVariable> AutoVariableEntries();

// The value of one code for the context; the empty string for a code that
// has no rule. The table of rules is built once, on first use, safely from
// any thread.
QString LookupAutoVariable(const TContextualVariableSet& context, const QString& code);

// Whether a rule exists for the code (exact, with its "@" signs).
bool HasAutoVariableRule(const QString& code);

// The date of the formats 200 to 213 (any other index uses 200) at a moment.
QString DateText(int formatIndex, const class QDateTime& moment);

// The product's name and version the Sonmira variables give.
extern const QString kProductVariableName;    // "Sonmira Quenby"
extern const QString kProductVariableVersion; // "9.0.35"
