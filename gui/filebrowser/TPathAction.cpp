/*
 * Keeps an action's bold flag and its font weight in step.
 */
#include "gui/filebrowser/TPathAction.h"

void TPathAction::SetBold(bool bold)
{
  m_boldText = bold;
  QFont font = this->font();
  font.setWeight(bold ? 75 : 50);
  setFont(font);
}
