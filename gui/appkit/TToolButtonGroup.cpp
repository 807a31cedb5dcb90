/*
 * Puts buttons into a horizontal layout in call order, without margins or default gaps; the count
 * covers buttons, not added spacing.
 */
#include "gui/appkit/TToolButtonGroup.h"

#include <QAbstractButton>
#include <QHBoxLayout>

TToolButtonGroup::TToolButtonGroup(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
  m_layout->setSpacing(0);
  m_layout->setContentsMargins(0, 0, 0, 0);
}

void TToolButtonGroup::AddButton(QAbstractButton* button)
{
  m_layout->addWidget(button);
  ++m_buttons;
}

void TToolButtonGroup::AddSpacing(int pixels)
{
  m_layout->addSpacing(pixels);
}
