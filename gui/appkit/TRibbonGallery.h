#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

class QGridLayout;

// One item of a ribbon gallery: an icon or a colour swatch, with a text.
class TGalleryItem
{
public:
  TGalleryItem(const QIcon& icon, const QString& text) : m_icon(icon), m_text(text) {}
  virtual ~TGalleryItem() = default;
  const QIcon& Icon() const { return m_icon; }
  const QString& Text() const { return m_text; }
  void SetIcon(const QIcon& icon) { m_icon = icon; }

protected:
  QIcon m_icon;
  QString m_text;
};

// A swatch of one colour.
class TGalleryItemColor : public TGalleryItem
{
public:
  TGalleryItemColor(const QColor& color, const QString& text, bool framed = true, bool rounded = true);
  const QColor& Color() const { return m_color; }

private:
  QColor m_color;
};

// The items a gallery shows, in order, all of one size.
class TRibbonGalleryGroup : public QObject
{
  Q_OBJECT
public:
  explicit TRibbonGalleryGroup(QObject* parent = nullptr) : QObject(parent) {}

  void SetSize(const QSize& size) { m_size = size; }
  const QSize& Size() const { return m_size; }
  void Clear();
  void AppendItem(std::unique_ptr<TGalleryItem> item);
  int ItemCount() const { return int(m_items.size()); }
  TGalleryItem* ItemAt(int position) const;

signals:
  void SignalChanged();

private:
  QSize m_size{32, 32};
  std::vector<std::unique_ptr<TGalleryItem>> m_items;
};

// A grid of clickable gallery items, refilled whenever its group changes.
class TRibbonGallery : public QWidget
{
  Q_OBJECT
public:
  explicit TRibbonGallery(QWidget* parent = nullptr);

  void SetGalleryGroup(TRibbonGalleryGroup* group);
  TRibbonGalleryGroup* GalleryGroup() const { return m_group; }
  void SetScrollBarPolicy(Qt::ScrollBarPolicy policy) { m_scrollBarPolicy = policy; }
  void SetAutoSizedItemsFromDesiredRowAndColumnCount(int rows, int columns);
  int Columns() const { return m_columns; }
  // The highlighted item, -1 for none.
  void SetCheckedItem(int position);
  int CheckedItem() const { return m_checked; }
  // A flag of the gallery's owner; the gallery then closes the menu it sits in after a click.
  void SetClosesMenuOnClick(bool on) { m_closesMenu = on; }
  // Clicks the item as the user would (for keyboard access and tests).
  void ClickItem(int position);

signals:
  void SignalItemClicked(int position, TGalleryItem* item);

private:
  void Refill();

  QPointer<TRibbonGalleryGroup> m_group;
  QGridLayout* m_grid;
  Qt::ScrollBarPolicy m_scrollBarPolicy = Qt::ScrollBarAsNeeded;
  int m_rows = 1;
  int m_columns = 1;
  int m_checked = -1;
  bool m_closesMenu = false;
};
