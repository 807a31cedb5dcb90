// The ribbon's buttons with a preset menu: the button opens the tool's
// dialog, its menu part the tool's presets, read from their folders each
// time the menu opens so that presets saved meanwhile are offered too. A
// command without a link offers no presets.
#include "gui/appkit/PresetLinks.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"

#include <QPointer>

QAction* TRibbonPanel::AddActionWithPresetMenu(const QByteArray& key, int iconSize, Qt::ToolButtonStyle style)
{
  TActionRegistry* registry = Registry();
  if (!registry)
    return nullptr;
  auto* menu = new TMenu(this);
  menu->setObjectName(QString::fromLatin1(key + "PresetMenu"));
  QPointer<TActionRegistry> guardedRegistry = registry;
  connect(menu, &QMenu::aboutToShow, menu, [menu, key, guardedRegistry] {
    // The link is looked up each time: the tools may register theirs
    // after the ribbon is built.
    if (!guardedRegistry)
      return;
    const TPresetLink* link = FindPresetLink(key);
    FillPresetMenu(*menu, *guardedRegistry, link ? *link : TPresetLink{});
  });
  return AddActionKeyWithMenu(key, iconSize, style, menu, QToolButton::MenuButtonPopup);
}
