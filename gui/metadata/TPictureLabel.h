#pragma once
// Shows one picture of an ID3 tag, shrunk to the room it has when asked,
// and tells its owner when it was resized (to fit the picture again) and
// double-clicked (to offer another picture). The owner keeps the source
// picture and hands it over each time.
#include <QLabel>
#include <QPixmap>

class QScrollArea;

class TPictureLabel : public QLabel
{
  Q_OBJECT
public:
  // smooth: scaled pictures are smoothed (the dialog), else fast (the tool window).
  TPictureLabel(QWidget* parent, bool smooth);

  // The size the label asks the layout for; (-1, -1), an invalid size, asks
  // for nothing beyond the minimum.
  void SetPreferredSize(const QSize& size) { m_preferredSize = size; }
  QSize PreferredSize() const { return m_preferredSize; }
  Qt::TransformationMode TransformationMode() const { return m_mode; }

  // Shows the picture, scaled down to the area (or the label) when it is
  // larger and fitToWindow is set; a null picture clears the label. A call
  // made while one runs (through the resize it causes) does nothing.
  void ShowPixmap(const QPixmap& picture, bool fitToWindow, QScrollArea* area);

  QSize sizeHint() const override;

signals:
  void SignalDoubleClick();
  void SignalResized();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  int m_updating = 0;
  Qt::TransformationMode m_mode;
  QSize m_preferredSize{-1, -1};
};
