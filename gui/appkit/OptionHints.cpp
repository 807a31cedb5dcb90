/*
 * Shows short texts as tool tips at the mouse pointer, either built from an action or passed in
 * ready.
 */
#include "gui/appkit/OptionHints.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QToolTip>

QString ShowHintAboutToggledOptionWithShortcut(const QAction* action, bool on)
{
  if (!action)
    return {};
  QString text = action->text();
  // Drops the mnemonic marks: "&Snap", switched on with Ctrl+G as shortcut, reads "Snap: On
  // (Ctrl+G)".
  text.remove(QLatin1Char('&'));
  text += QStringLiteral(": ") + (on ? QCoreApplication::translate("OptionHints", "On")
                                     : QCoreApplication::translate("OptionHints", "Off"));
  const QKeySequence shortcut = action->shortcut();
  if (!shortcut.isEmpty())
    text += QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + QLatin1Char(')');
  QToolTip::showText(QCursor::pos(), text);
  return text;
}

void ShowSettingHint(const QString& text)
{
  QToolTip::showText(QCursor::pos(), text);
}
