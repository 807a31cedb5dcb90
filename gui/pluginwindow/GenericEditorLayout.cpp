/*
 * Builds the shared widgets and layouts of the standard-control editors; Qt parentage owns what is
 * returned, so callers do not delete it.
 */
#include "gui/pluginwindow/GenericEditorLayout.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

QGridLayout* LayGenericEditorGrid(QWidget* view, int rowCount)
{
  if (auto* frame = qobject_cast<QFrame*>(view))
    frame->setFrameShape(QFrame::StyledPanel);
  view->resize(100, 10);
  // The constructor installs the grid as the view's layout, so the view must not have one yet.
  auto* grid = new QGridLayout(view);
  if (rowCount == 1)
    grid->setRowStretch(0, 1);
  grid->setSpacing(1);
  grid->setContentsMargins(0, 0, 0, 0);
  return grid;
}

QFrame* NewGenericRowFrame(QWidget* parent, QHBoxLayout** box, QGridLayout** inner)
{
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(2, 2, 2, 2);
  if (inner) {
    *inner = new QGridLayout;
    (*inner)->setVerticalSpacing(0);
    // Added before the caller sees the box, so the name grid comes first; the box takes ownership.
    layout->addLayout(*inner);
  }
  if (box)
    *box = layout;
  return frame;
}

int GenericRowNameWidth(const QWidget* view)
{
  return QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("AAAAAAAAAAAAAA"));
}
