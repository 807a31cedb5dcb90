#include "gui/masterwindow/TPluginMenu.h"

#include "engine/master/TMasterSection.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/plugins/PluginMenus.h"

#include <QCoreApplication>

namespace MasterSection {

namespace {

EPluginContext ContextOf(int kind)
{
  switch (kind) {
  case 2:
    return EPluginContext::kPostMaster;
  case 3:
    return EPluginContext::kPlaybackProcessing;
  default:
    return EPluginContext::kMasterSection;
  }
}

QString CaptionOf(int kind)
{
  switch (kind) {
  case 3:
    return QCoreApplication::translate("MasterSection::TPluginMenu", "Playback Processing");
  case 2:
    return QCoreApplication::translate("MasterSection::TPluginMenu", "Final Effect / Dithering");
  default:
    return QCoreApplication::translate("MasterSection::TPluginMenu", "Effects");
  }
}

} // namespace

TPluginMenu::TPluginMenu(int kind, QWidget* parent) : QMenu(parent), m_kind(kind)
{
  setTitle(CaptionOf(kind));
  setObjectName(QStringLiteral("MasterSectionPluginMenu%1").arg(kind));
}

QAction* TPluginMenu::FindEntry(const QMenu* menu, const QString& key)
{
  for (QAction* action : menu->actions())
    if (action->data().toString() == key)
      return action;
  return nullptr;
}

void TPluginMenu::PrepareForSlot(QMenu* menu, slotIndex_t slot)
{
  TMasterSection* master = TMasterSection::Global();
  if (!menu || !master || slot == kNoSlot)
    return;
  const bool hasElement = master->GetSlotElement(slot) != nullptr;
  if (QAction* remove = FindEntry(menu, QStringLiteral("RemovePlugin")))
    remove->setEnabled(hasElement);
  if (QAction* dither = FindEntry(menu, QStringLiteral("InternalDither")))
    dither->setEnabled(slot == kFinalSlot);
  if (QAction* onOff = FindEntry(menu, QStringLiteral("PluginOnOff"))) {
    onOff->setEnabled(hasElement);
    onOff->setChecked(hasElement && master->IsSlotActive(slot));
  }
  if (QAction* down = FindEntry(menu, QStringLiteral("ShiftPluginsDown")))
    down->setEnabled(master->CanShiftDown(slot));
  if (QAction* up = FindEntry(menu, QStringLiteral("ShifPluginstUp")))
    up->setEnabled(master->CanShiftUp(slot));
}

void TPluginMenu::ShowForSlot(QMenu* menu, const QPoint& position, slotIndex_t slot)
{
  if (!menu)
    return;
  PrepareForSlot(menu, slot);
  QAction* chosen = RunPopupMenu(*menu, position);
  ExecuteEntry(menu, chosen, slot);
}

void TPluginMenu::ExecuteEntry(QMenu* menu, QAction* chosen, slotIndex_t slot)
{
  TMasterSection* master = TMasterSection::Global();
  if (!chosen || slot == kNoSlot || !master || !chosen->data().isValid())
    return;
  const QByteArray key = chosen->data().toByteArray();
  if (key.isEmpty())
    return;
  if (key == "ShiftPluginsDown")
    master->ShiftPlugins(slot, 1);
  else if (key == "ShifPluginstUp")
    master->ShiftPlugins(slot, 0);
  else if (key == "EditPluginFavorites")
    return; // the entry opens the plug-in settings itself
  else if (key == "PluginOnOff")
    master->SetSlotProperty(slot, !master->IsSlotActive(slot));
  else
    master->ExecuteSlotCommand(slot, key);
}

TPluginMenuBuilder& TPluginMenuBuilder::Instance()
{
  static TPluginMenuBuilder builder;
  return builder;
}

TPluginMenuBuilder::TPluginMenuBuilder()
{
  connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedPluginOrganization, this,
          &TPluginMenuBuilder::_UpdatedPluginOrganization);
}

void TPluginMenuBuilder::Build(TPluginMenu* menu)
{
  menu->clear();
  BuildPluginMenu(menu, ContextOf(menu->Kind()), PluginMenuOptions());
  menu->SetDirty(false);
  ++m_builds;
}

TPluginMenu* TPluginMenuBuilder::GetMenu(int kind, QWidget* parent)
{
  QPointer<TPluginMenu>& entry = m_menus[kind];
  // The window a menu was made for may have gone, and the menu with it.
  if (!entry)
    entry = new TPluginMenu(kind, parent);
  if (entry->IsDirty())
    Build(entry);
  if (TPluginHistorian* historian = GetPluginHistorian())
    AddRecentPluginsToMenu(*historian, entry, ContextOf(kind));
  return entry;
}

void TPluginMenuBuilder::_UpdatedPluginOrganization()
{
  const QMap<int, QPointer<TPluginMenu>> menus = m_menus;
  for (const QPointer<TPluginMenu>& menu : menus)
    if (menu)
      menu->SetDirty(true);
}

} // namespace MasterSection
