#pragma once

#include <QRect>
#include <QString>

class QPainter;

// A ruler's labels drawn right-aligned at the top of their boxes, the very
// pixels QPainter::drawText(box, Qt::AlignRight | Qt::TextSingleLine, text)
// draws, from layouts shaped once: the rulers of every view draw the same
// few labels at every paint, and shaping and laying out a label costs more
// than drawing its glyphs. Layouts are kept in the painter's font on the
// application's thread while the application lives. A text the kept layout
// might place otherwise (white space or a mnemonic at its start, control
// characters, a decorated font, a right-to-left painter) goes to drawText
// itself.
void DrawKeptRightAlignedLabel(QPainter& painter, const QRect& box, const QString& text);

// Drops the kept layouts (after the application's fonts change, say); never
// while a paint draws labels.
void ForgetKeptLabelLayouts();
