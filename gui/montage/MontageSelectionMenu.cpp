/*
 * Delegates to the general document menu with the "AudioMontage" type, passing the flags on
 * unchanged and testing bit 2 itself for the icon.
 */
#include "gui/montage/MontageSelectionMenu.h"

#include "gui/appkit/ImageLookup.h"

#include <QMenu>

QMenu* CreateMontageSelectionMenu(QWidget* parent, int selectionCapacity, int flags,
                                  const TDocPickedCallback& callback)
{
  QMenu* menu = CreateDocSelectionMenu(parent, selectionCapacity, flags, "AudioMontage", callback);
  if (flags & 2)
    menu->setIcon(Icon(QStringLiteral("montage_ribbon 16")));
  return menu;
}
