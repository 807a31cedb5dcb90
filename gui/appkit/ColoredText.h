#pragma once
// A line of rich text in one colour, as the dialogs show their warnings.
#include <QColor>
#include <QString>

// The text, escaped, in the colour.
QString ColoredText(const QString& text, const QColor& color);
// The colour of the warnings that dialogs show in a line of their own.
QColor WarningTextColor();
