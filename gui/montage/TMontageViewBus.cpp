/*
 * Finds a montage's notice bus among its direct children, or makes one that the montage then owns.
 */
#include "gui/montage/TMontageViewBus.h"

#include "model/montage/TMontage.h"

TMontageViewBus::TMontageViewBus(TMontage& montage) : QObject(&montage) {}

TMontageViewBus& MontageViewBusOf(TMontage& montage)
{
  if (auto* bus = montage.findChild<TMontageViewBus*>(QString(), Qt::FindDirectChildrenOnly))
    return *bus;
  return *new TMontageViewBus(montage);
}
