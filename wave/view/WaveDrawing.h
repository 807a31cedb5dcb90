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
// Writes bars of consecutive columns, column firstX + i from y1[i] to y2[i]
// (either order, inclusive) in colours[which[i]], straight into the image's
// 32-bit pixels, row by row; what lies outside the clip is left out, as a
// painter clipped there would. The colours must be opaque.
void DrawColumnBarsIntoImage(QImage& image, const QRect& clip, int firstX, const int* y1, const int* y2,
                             const unsigned char* which, int count, const QRgb colours[2]);
// The cursor rectangle with a faint white glow of two columns each side.
void DrawWaveCursor(QPainter& painter, const QRect& rect, const QColor& color);
// A dashed black line with a faint yellow line each side.
void DrawPositionLine(QPainter& painter, int x, int y1, int y2);
