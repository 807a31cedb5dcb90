/*
 * Draws a small down arrow after each menu title of the bars that carry a mark. MarkToolMenuBar
 * sets the mark and gives the bar a shared proxy style, which first asks for wider items and then
 * paints the arrow in the added room.
 */
#include "gui/appkit/ToolMenuBars.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

const char kToolMenuBar[] = "_zid_ToolMenuBar";
constexpr int kArrowWidth = 9;

bool IsToolMenuBar(const QWidget* widget)
{
  return widget && widget->property(kToolMenuBar).toBool();
}

class TToolMenuBarStyle : public QProxyStyle
{
public:
  // The base is made anew from the style's name, because a proxy given the application's own style
  // object would take ownership of it.
  TToolMenuBarStyle() : QProxyStyle(QApplication::style()->objectName()) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override
  {
    QSize wanted = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuBarItem && IsToolMenuBar(widget))
      wanted.rwidth() += kArrowWidth;
    return wanted;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override
  {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !item || !IsToolMenuBar(widget) || item->text.isEmpty()) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    // The title keeps its place; the arrow takes the room added on its right.
    QStyleOptionMenuItem title(*item);
    title.rect.setWidth(item->rect.width() - kArrowWidth);
    QStyleOptionMenuItem background(*item);
    background.text.clear();
    // The background goes first over the full width and without text; drawn later it would cover
    // the title.
    QProxyStyle::drawControl(element, &background, painter, widget);
    QProxyStyle::drawControl(element, &title, painter, widget);
    QStyleOption arrow(*item);
    // For an item spanning x 0 to 99 the arrow starts at 89 and is 7 wide.
    arrow.rect = QRect(item->rect.right() - kArrowWidth - 1, item->rect.center().y() - 3, kArrowWidth - 2, 7);
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  }
};

} // namespace

void MarkToolMenuBar(QMenuBar& bar)
{
  bar.setProperty(kToolMenuBar, true);
  // Turns null when the application deletes the style, so a later call makes a new one.
  static QPointer<TToolMenuBarStyle> shared;
  if (!shared) {
    shared = new TToolMenuBarStyle;
    shared->setParent(qApp); // one for every tool window, as long as the application
  }
  if (!dynamic_cast<TToolMenuBarStyle*>(bar.style()))
    bar.setStyle(shared);
}
