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
// Writes the outline through the points (firstX + i, y[i]), one column apart,
// in colours[which[i]] straight into the image's 32-bit RGB pixels: the very
// pixels a painter's aliased one-pixel pen (square caps, bevel joins) draws
// for that polyline, clipped to the clip. A column whose colour does not
// show is left out; the colours that show must be opaque. False, with
// nothing drawn, for outlines whose pixels are not known to match the
// painter's: fewer than two points, a point outside the image, a step of
// more than kOutlineStepLimit rows or another pixel format; the caller then
// draws with the painter.
constexpr int kOutlineStepLimit = 189;
bool DrawColumnOutlineIntoImage(QImage& image, const QRect& clip, int firstX, const int* y, int count,
                                const unsigned char* which, const QRgb colours[2], const bool shows[2]);
// Fills the part of the rectangle inside the clip with the vertical gradient
// GradientRectV paints there, straight into the image's 32-bit pixels. The
// gradient's colour changes only from row to row: the painter paints it once
// into a strip one pixel wide, kept for the rectangle's rows, the colours and
// the format, and each row is then filled with its pixel. False, with
// nothing drawn, where a colour is not opaque (the painter blends those with
// what lies below) or the image is not of 32-bit pixels; the caller then
// draws with the painter.
bool FillGradientIntoImage(QImage& image, const QColor& top, const QColor& bottom, const QRect& rect,
                           const QRect& clip);
// The cursor rectangle with a faint white glow of two columns each side.
void DrawWaveCursor(QPainter& painter, const QRect& rect, const QColor& color);
// A dashed black line with a faint yellow line each side.
void DrawPositionLine(QPainter& painter, int x, int y1, int y2);
