/*
 * Sizes the stack by its current page alone, never below that page's own minimum size. Both hints
 * change with the page, so each switch tells the layout to ask again.
 */
#include "gui/workspace/TFileGroupStack.h"

TFileGroupStack::TFileGroupStack(QWidget* parent) : QStackedWidget(parent)
{
  connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize TFileGroupStack::sizeHint() const
{
  const QWidget* page = currentWidget();
  return page ? page->sizeHint().expandedTo(page->minimumSize()) : QStackedWidget::sizeHint();
}

QSize TFileGroupStack::minimumSizeHint() const
{
  const QWidget* page = currentWidget();
  return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QStackedWidget::minimumSizeHint();
}
