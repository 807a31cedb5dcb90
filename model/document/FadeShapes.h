#pragma once

#include "model/audio/EFadeShape.h"

#include <QPixmap>
#include <QPolygonF>
#include <QString>
#include <QVector>

class TChannelBuffers;

// The fade shapes as gain curves, with their names and icons, and the block
// routine of the fade commands of audio files.

// The shapes in the order menus offer them.
const QVector<EFadeShape>& FadeShapeList();
// "Linear", "Sinus (*)", ...; unknown shapes are Linear.
QString GetFadeShapeName(qint32 shape);
// The gain of the shape at x in 0 ... 1, clamped to 0 ... 1.
float GetFadeGain(qint32 shape, double x);

// The icons "@fade_in_<shape>" and "@fade_out_<shape>", where <shape> is
// the shape's icon part ("linear", "sinus", "square_root", "sinusoid",
// "log", "exp", "exp_plus"), optionally followed by "_ep" (power), "_ea"
// (amplitude) or "_mid" (both) for the complementary curves.
QPixmap DrawFadeShapeIcon(const QString& name, int size);
// The points of the curve the icon draws.
QPolygonF FadeShapeIconPoints(const QString& name, int size);

// The last shape the user chose for fading in and for fading out; not saved.
qint32 LastFadeShape(bool fadeIn);
void SetLastFadeShape(bool fadeIn, qint32 shape);

// One fade over a range of frames.
struct TFadeState
{
  qint64 length = 0;   // frames of the faded range
  qint64 position = 0; // frames already processed
  qint32 shape = kFadeLinear;
  bool fadeIn = true;
};

// The block routine of a fade: the output gets the input times the gain at
// each frame's place in the range (g(x) fading in, g(1 - x) fading out) and
// the state moves on. The output is resized to the input's channels and
// frames when it does not fit. Answers 1 to go on; call mode 2 (the end of
// the processing) answers 3 and touches nothing.
int FadeBlock(TFadeState& state, const TChannelBuffers& input, qint64 frames, TChannelBuffers& output,
              qint64& outputFrames, int callMode);
// The gains of the fade applied to frames frames of every channel, from the
// state's position on; the position moves on by frames.
void ApplyFade(TFadeState& state, const float* const* input, float* const* output, int channels,
               qint64 frames);
