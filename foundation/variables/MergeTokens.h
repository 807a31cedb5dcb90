#pragma once
// The two tokens of a template text merged into a current text: the first
// stands for the current text, the second is removed (alone it empties the
// field). Case-sensitive.
#include <QByteArray>

extern const QByteArray MergeTokenSource; // "#Source#"
extern const QByteArray MergeTokenRemove; // "#Remove#"
