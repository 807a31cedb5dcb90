/*
 * Narrows the common document menu to the type "Wave"; the flags pass on whole, and bit 2 is also
 * read here.
 */
#include "gui/waveview/WaveSelectionMenu.h"

#include "gui/appkit/ImageLookup.h"

#include <QMenu>

QMenu* CreateWaveSelectionMenu(QWidget* parent, int selectionCapacity, int flags,
                               const TDocPickedCallback& callback)
{
  QMenu* menu = CreateDocSelectionMenu(parent, selectionCapacity, flags, "Wave", callback);
  if (flags & 2)
    menu->setIcon(Icon(QStringLiteral("wave_ribbon 16")));
  return menu;
}
