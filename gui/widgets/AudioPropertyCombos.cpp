/*
 * Refills a combo box with translated names, each carrying its number as item data.
 */
#include "gui/widgets/AudioPropertyCombos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioPropertiesDialog", text);
}

} // namespace

void FillChannelsCombo(QComboBox* box, bool withDualMono)
{
  // Blocks signals until the function returns. Clearing and refilling moves the current index, and
  // connected slots won't hear of it, so callers must pick the item and update dependants
  // themselves.
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItem(Tr("Mono"), 1);
  box->addItem(Tr("Stereo"), 2);
  if (withDualMono)
    box->addItem(Tr("Dual Mono"), -2);
}

void FillBitResolutionCombo(QComboBox* box, bool with8Bit)
{
  const QSignalBlocker blocker(box);
  box->clear();
  if (with8Bit)
    box->addItem(Tr("8 bit"), 8);
  for (int bits : {16, 20, 24})
    box->addItem(Tr("%1 bit").arg(bits), bits);
  box->addItem(Tr("32 bit Float"), -32);
}
