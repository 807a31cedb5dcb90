/*
 * Disables a control and marks it with a dynamic property, which the query then looks for.
 */
#include "gui/appkit/NotAvailableControl.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace {

const char kNotAvailable[] = "_zid_NotAvailable";

} // namespace

QString NotAvailableText()
{
  return QCoreApplication::translate("NotAvailableControl", "Not available in this version yet.");
}

void MarkNotAvailable(QWidget* control)
{
  if (!control)
    return;
  control->setEnabled(false);
  control->setProperty(kNotAvailable, true);
  control->setToolTip(NotAvailableText());
  const QString whatsThis = control->whatsThis();
  // The check keeps a second call from appending the text again.
  if (!whatsThis.contains(NotAvailableText()))
    control->setWhatsThis(whatsThis.isEmpty() ? NotAvailableText() : whatsThis + "\n" + NotAvailableText());
}

bool IsMarkedNotAvailable(const QWidget* control)
{
  // A marked group thus covers the controls inside it; a null control skips the loop and gives
  // false.
  for (const QWidget* widget = control; widget; widget = widget->parentWidget())
    if (widget->property(kNotAvailable).toBool())
      return true;
  return false;
}
