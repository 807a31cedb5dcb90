/*
 * Paints dock titles whose words carry colour marks. ShowStyledDockTitle gives the dock the plain
 * title, keeps the marked one in a property and installs one shared proxy style. That style reads
 * the property at each title paint, lets the base style draw an empty title bar and writes the
 * coloured words over it.
 */
#include "gui/appkit/StyledDockTitles.h"

#include "framework/appkit/StyledTitles.h"

#include <QApplication>
#include <QDockWidget>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOptionDockWidget>

namespace {

const char kStyledTitle[] = "_zid_StyledTitle";

struct TTitlePart
{
  QString text;
  int colour = 0; // 2 the second title colour, any other the text colour
};

QList<TTitlePart> PartsOf(const QString& styled)
{
  // Group 1 is the colour number, which the closing mark must repeat, group 2 the marked words and
  // group 3 a run outside marks. "<color1>SPECTRO</color1><color2>SCOPE</color2>" gives SPECTRO
  // with 1 and SCOPE with 2.
  static const QRegularExpression kPart(QStringLiteral("<color(\\d+)>(.*?)</color\\1>|([^<]+)"));
  QList<TTitlePart> parts;
  for (auto it = kPart.globalMatch(styled); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedLength(3) > 0)
      parts.append({match.captured(3), 0});
    else
      parts.append({match.captured(2), match.captured(1).toInt()});
  }
  return parts;
}

class TStyledDockTitleStyle : public QProxyStyle
{
public:
  // The base style is made anew by name: a proxy given the application's style object would take
  // ownership of it.
  TStyledDockTitleStyle() : QProxyStyle(QApplication::style()->objectName()) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override
  {
    const auto* dock = qstyleoption_cast<const QStyleOptionDockWidget*>(option);
    const QString styled = widget ? widget->property(kStyledTitle).toString() : QString();
    if (element != CE_DockWidgetTitle || !dock || styled.isEmpty() || PlainTitleText(styled) == styled) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    QStyleOptionDockWidget frame(*dock);
    frame.title.clear();
    QProxyStyle::drawControl(element, &frame, painter, widget);
    const QRect area = subElementRect(SE_DockWidgetTitleBarText, dock, widget);
    painter->save();
    int x = area.left();
    // The words keep a space between them, as in the plain title: in two
    // colours that come close in some themes they would read as one word.
    const int space = painter->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    for (const TTitlePart& part : PartsOf(styled)) {
      // The first part starts at the edge without a space. With the edge at 4, a first word 50
      // wide and a space of 4, the second word starts at 58.
      if (x > area.left())
        x += space;
      const QColor colour = part.colour == 2 ? dock->palette.color(QPalette::Highlight)
                                             : dock->palette.color(QPalette::WindowText);
      painter->setPen(colour);
      // right() is the last pixel inside, hence the 1; the width stops at 0 once the words outrun
      // the bar.
      const QRect place(x, area.top(), std::max(0, area.right() - x + 1), area.height());
      painter->drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part.text);
      x += painter->fontMetrics().horizontalAdvance(part.text);
    }
    painter->restore();
  }
};

} // namespace

void ShowStyledDockTitle(QDockWidget& dock, const QString& styledTitle)
{
  dock.setWindowTitle(PlainTitleText(styledTitle));
  // Stored for a plain title too: a dock that already has the shared style would otherwise go on
  // painting its former marked title.
  dock.setProperty(kStyledTitle, styledTitle);
  if (PlainTitleText(styledTitle) == styledTitle)
    return;
  // The pointer turns null when the application deletes the style, so a later call makes a new
  // one.
  static QPointer<TStyledDockTitleStyle> shared;
  if (!shared) {
    shared = new TStyledDockTitleStyle;
    shared->setParent(qApp); // one for every dock, as long as the application
  }
  if (!dynamic_cast<TStyledDockTitleStyle*>(dock.style()))
    dock.setStyle(shared);
}
