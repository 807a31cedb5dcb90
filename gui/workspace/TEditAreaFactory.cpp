/*
 * Supplies the centre widget on request, or null once the weakly held edit area is gone.
 */
#include "gui/workspace/TEditAreaFactory.h"

#include "gui/appkit/TAbstractEditArea.h"

TEditAreaFactory::TEditAreaFactory(TAbstractEditArea* editArea) : m_editArea(editArea) {}

TEditAreaFactory::~TEditAreaFactory() = default;

QWidget* TEditAreaFactory::CreateCenter()
{
  return m_editArea ? m_editArea->CenterPart() : nullptr;
}
