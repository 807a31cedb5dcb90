/*
 * Keeps one plug-in menu per montage context and rebuilds it lazily. A change only sets flags, so
 * several changes in a row cost one rebuild, at the next showing.
 */
#include "gui/plugins/TMontagePluginMenus.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "gui/plugins/PluginMenus.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

// Indexed by EMenu, so the order must follow that enum.
const EPluginContext kContexts[TMontagePluginMenus::kMenuCount] = {
    EPluginContext::kMontageClip, EPluginContext::kMontageTrack, EPluginContext::kMontageOutput};

} // namespace

TMontagePluginMenus& MontagePluginMenus()
{
  static TMontagePluginMenus menus;
  return menus;
}

TMontagePluginMenus::~TMontagePluginMenus()
{
  DeleteMenus();
}

void TMontagePluginMenus::EnsureCreated()
{
  // The first menu stands for the whole set.
  if (m_menus[0])
    return;
  for (int i = 0; i < kMenuCount; ++i) {
    delete m_menus[i].data();
    m_menus[i] = new QMenu;
    m_menus[i]->setTitle(QCoreApplication::translate("AudioMontage", "Plug-ins"));
    m_dirty[i] = true;
  }
}

void TMontagePluginMenus::MarkDirty()
{
  for (int i = 0; i < kMenuCount; ++i)
    if (m_menus[i])
      m_dirty[i] = true;
}

QMenu* TMontagePluginMenus::ShowMenu(int index, const QPoint& position)
{
  if (index < 0 || index >= kMenuCount || !m_menus[index])
    return nullptr;
  QMenu* menu = m_menus[index];
  menu->move(position);
  if (m_dirty[index]) {
    BuildPluginMenu(menu, kContexts[index], PluginMenuOptions());
    m_dirty[index] = false;
    ++m_builds[index];
  }
  // Runs after a possible rebuild and also without one, because the recent plug-ins change without
  // marking the menu dirty.
  if (TPluginHistorian* historian = GetPluginHistorian())
    AddRecentPluginsToMenu(*historian, menu, kContexts[index]);
  ++m_refreshes[index];
  return menu;
}

void TMontagePluginMenus::DeleteMenus()
{
  // The QPointers turn null with the deletion, so a second call does nothing and EnsureCreated can
  // start anew.
  for (QPointer<QMenu>& menu : m_menus)
    delete menu.data();
}
