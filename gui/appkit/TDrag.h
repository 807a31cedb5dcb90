#pragma once

#include <QPixmap>
#include <Qt>

#include <memory>

class QMimeData;
class QWidget;

// The picture that follows the pointer during a drag: a scaled grab of the
// dragged widget.
class TDragPicture
{
public:
  explicit TDragPicture(QWidget* widget, int maximumWidth = 160);
  const QPixmap& Pixmap() const { return m_pixmap; }

private:
  QPixmap m_pixmap;
};

// A drag of data out of a widget. ExecDrag blocks in the drag's own event
// loop until the data was dropped or the drag abandoned.
class TDrag
{
public:
  TDrag(QWidget* source, const TDragPicture& picture, QMimeData* data);
  ~TDrag();
  TDrag(const TDrag&) = delete;
  TDrag& operator=(const TDrag&) = delete;

  // actions and defaultAction are Qt::DropAction bits; answers the action
  // taken (0 when nothing was dropped).
  int ExecDrag(int actions, int defaultAction);

private:
  QWidget* m_source;
  QPixmap m_pixmap;
  QMimeData* m_data; // owned until the drag runs
};

// Whether the modifiers held at a drop ask for its alternate form (Alt: a
// stereo range dropped as a new file is merged into one channel).
bool AlternateDropMode(Qt::KeyboardModifiers modifiers);
