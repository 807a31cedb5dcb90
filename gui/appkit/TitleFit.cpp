#include "gui/appkit/TitleFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

namespace {

// The window system's icon, three buttons and the gaps around the title.
constexpr int kTitleBarControls = 120;

} // namespace

int TitleBarWidth(const QWidget& window)
{
  QString title = window.windowTitle();
  title.remove(QStringLiteral("[*]"));
  // The platform adds the application's name, as the title bar shows it.
  const QString application = QGuiApplication::applicationDisplayName();
  if (!application.isEmpty() && title != application)
    title = title.isEmpty() ? application : title + QStringLiteral(" \u2014 ") + application;
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarControls;
}

void FitWidthToTitle(QWidget& window)
{
  if (!window.isWindow())
    return;
  const int needed = TitleBarWidth(window);
  if (window.width() >= needed ||
      (window.maximumWidth() < needed && window.maximumWidth() != window.minimumWidth()))
    return;
  // A layout that fixes the size would shrink the window back to its contents.
  if (QLayout* layout = window.layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    window.setFixedSize(needed, window.height());
    return;
  }
  if (window.minimumWidth() == window.maximumWidth())
    window.setFixedWidth(needed);
  else
    window.setMinimumWidth(needed);
  window.resize(needed, window.height());
}
