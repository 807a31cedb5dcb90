#pragma once

#include <QString>

class QWidget;

// A control of a setting whose feature this version does not have yet: it
// keeps showing the stored value, disabled, and its tip says why, so that
// nobody sets it in vain. The setting itself is still read and written.
void MarkNotAvailable(QWidget* control);
bool IsMarkedNotAvailable(const QWidget* control);
QString NotAvailableText();
