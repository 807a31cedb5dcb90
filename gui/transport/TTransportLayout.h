#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

#include <functional>

// Places the transport bar's content in rows, wrapping when a row is full,
// and aligns each row to the left, the centre or the right of the bar. The
// bar puts its whole form in as the only item, so the alignment moves the
// complete form.
class TTransportLayout : public QLayout
{
public:
  enum EAlignment
  {
    kAlignLeft = 1,
    kAlignCentred = 2,
    kAlignRight = 4
  };

  // The row alignment is the setting "PositionH" of the group "TransportBar".
  // A negative spacing is taken from the style.
  TTransportLayout(QWidget* parent, int margin, int horizontalSpacing, int verticalSpacing);
  ~TTransportLayout() override;

  int RowAlignment() const { return m_rowAlignment; }
  // The width by which the items have grown to their left (the bar's
  // extension, shown before its playback buttons). Centring leaves it out,
  // so that the part after it stays where it was while the extension comes
  // and goes, as far as the bar has room on its left.
  void SetGrowthToTheLeft(std::function<int()> width) { m_growthToTheLeft = std::move(width); }
  // Stores the alignment and lays the items out again at once.
  void SetRowAlignment(int alignment);

  void addItem(QLayoutItem* item) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return int(m_items.size()); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return minimumSize(); }

  // Places the items within the rectangle (or only measures); the height used.
  int DoLayout(const QRect& rect, bool measureOnly) const;

private:
  int HorizontalSpacing(QWidget* widget) const;
  int VerticalSpacing(QWidget* widget) const;
  int SmartSpacing(QStyle::PixelMetric metric) const;
  void AlignRow(const QList<QLayoutItem*>& row, const QRect& effective) const;

  int m_rowAlignment;
  QList<QLayoutItem*> m_items;
  int m_horizontalSpacing;
  int m_verticalSpacing;
  std::function<int()> m_growthToTheLeft;
};
