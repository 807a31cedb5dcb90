#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;
struct TKeptFontLayouts;

// Short texts drawn again and again in one font (a ruler's labels), laid
// out once: shaping a text costs more than drawing its glyphs, and a ruler
// shows the same labels at every paint of the same zoom and in every view
// of a file of the same length. From its second drawing on, a text drawn
// into a plain image on a ground of one colour is copied from its picture on
// that ground. The layouts and pictures are kept on the application's thread
// while the font and the application hold (other threads draw each text
// anew); a text draws the very pixels QPainter::drawText draws.
class TKeptTextLayouts
{
public:
  explicit TKeptTextLayouts(const QFont& font);

  // Draws the text with the left end of its baseline at the point, in the
  // painter's pen; the painter's font must be the one given above.
  void Draw(QPainter& painter, const QPoint& baseline, const QString& text);
  // The text's advance, as QFontMetrics::horizontalAdvance answers it.
  int Advance(const QString& text);
  // Drops what is kept, as if no text had been drawn yet (after the
  // application's fonts change, say); never while a paint holds layouts.
  static void ForgetAll();

private:
  QFont m_font;
  TKeptFontLayouts* m_kept; // null: nothing is kept on this thread
};
