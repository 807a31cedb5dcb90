#pragma once

#include <QString>

class QWidget;

// A text drawn over an empty view (a list with nothing to show says why),
// in the view's disabled text colour; it lets clicks through and follows
// the view's size. An empty text removes it.
void SetWidgetBackgroundHint(QWidget* widget, const QString& text);
// The hint the widget shows now, empty when none.
QString WidgetBackgroundHint(const QWidget* widget);
