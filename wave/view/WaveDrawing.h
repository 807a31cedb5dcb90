#pragma once

#include <QColor>
#include <QLine>
#include <QRect>
#include <QString>

class QImage;
class QPainter;

// Small drawing routines shared by the waveform views.

// A progress bar with the message, centred in the area, drawn by the
// application style (while a peak file is being built).
void DrawPeakFileProgress(QPainter& painter, const QRect& area, const QString& message, double progress);
// Writes each vertical line (x, y1, x, y2) straight into the image's 32-bit
// pixels in the colour's opaque RGB, clamped into the clip rectangle.
void DrawVerticalLinesIntoImage(QImage& image, const QRect& clip, const QLine* lines, int count,
                                const QColor& color);
// The cursor rectangle with a faint white glow of two columns each side.
void DrawWaveCursor(QPainter& painter, const QRect& rect, const QColor& color);
// A dashed black line with a faint yellow line each side.
void DrawPositionLine(QPainter& painter, int x, int y1, int y2);
