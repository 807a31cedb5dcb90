/*
 * Shows one rich text label at a time: a new tip closes the previous one first, and an empty text
 * only closes. The label deletes itself on close, and the shared guarded pointer then turns null.
 * A followed link goes to the application before the tip closes.
 */
#include "gui/appkit/TToolTip.h"

#include "gui/appkit/TGuiApplication.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

QPointer<QLabel> s_tip;

} // namespace

void TToolTip::showText(const QPoint& globalPosition, const QString& text, QWidget* widget, const QRect&,
                        const QString& secondText, int, int, int, bool)
{
  hideText();
  if (text.isEmpty())
    return;
  auto* tip = new QLabel(secondText.isEmpty() ? text : text + QStringLiteral("<br>") + secondText, nullptr,
                         Qt::ToolTip);
  tip->setAttribute(Qt::WA_DeleteOnClose);
  tip->setTextFormat(Qt::RichText);
  tip->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  tip->setMargin(4);
  tip->setForegroundRole(QPalette::ToolTipText);
  tip->setBackgroundRole(QPalette::ToolTipBase);
  tip->setAutoFillBackground(true);
  QObject::connect(tip, &QLabel::linkActivated, tip,
                   [tip, target = QPointer<QWidget>(widget)](const QString& link) {
                     // A link "#name" is passed on as "name". The target is guarded, so it arrives
                     // as null if the widget was destroyed while the tip stood.
                     QString anchor = link;
                     if (anchor.startsWith(QLatin1Char('#')))
                       anchor.remove(0, 1);
                     if (TGuiApplication* app = TGuiApplication::Instance())
                       app->HandleToolTipLink(anchor, target);
                     tip->close();
                   });
  tip->move(globalPosition);
  tip->show();
  s_tip = tip;
}

void TToolTip::hideText()
{
  if (s_tip)
    s_tip->close();
}

QWidget* TToolTip::CurrentTip()
{
  return s_tip;
}
