/*
 * Builds the podcast's ribbon section, hidden at first, and returns a function that takes a
 * document and asks the ribbon to show the section for it. Buttons are named by action keys and
 * grouped into three panels; AddUploadButton makes the two that carry a menu.
 */
#include "gui/podcast/PodcastEditSection.h"

#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonBuilding.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QCoreApplication>

namespace {

QString SectionText(const char* text)
{
  return QCoreApplication::translate("TRibbonSection", text);
}

// A large button for the command whose menu part offers its replacing form.
void AddUploadButton(TRibbonPanel* panel, TActionRegistry* registry, const char* key, const char* menuKey)
{
  // The panel is the menu's parent, so the menu lives as long as the panel and needs no delete
  // here.
  auto* menu = new TMenu(panel);
  // The name is built from the key, "ActUpdateAllItems" giving "ActUpdateAllItemsMenu", so the two
  // menus of the FTP panel stay distinct.
  menu->setObjectName(QLatin1String(key) + QLatin1String("Menu"));
  AddKeysToMenu(menu, registry, {menuKey});
  // With MenuButtonPopup a click on the button runs key itself, and only the arrow opens the menu
  // that holds menuKey.
  panel->AddActionKeyWithMenu(key, TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon, menu,
                              QToolButton::MenuButtonPopup);
}

} // namespace

TRibbonSectionConfigure BuildPodcastEditSection(TRibbonControl& ribbon)
{
  TRibbonSection* section = ribbon.AddSection("EditPodcast", kTabEdit, TRibbon::kContentSection);
  section->hide();
  // The function returned below passes this same key to ShowSectionFor, so the two must change
  // together.
  ribbon.SetSectionOfKey(kKeyEditPodcast, section);
  TActionRegistry* registry = ribbon.ActionRegistry();
  const auto small = TRibbonPanel::kIconSmall;

  TRibbonPanel* episode = section->AddPanel(SectionText("Episode"), TRibbonPanel::kColumns);
  AddKeys(episode, {"ActNewEpisode", "ActDuplicateEpisode", "ActDeleteEpisode"}, small,
          Qt::ToolButtonTextBesideIcon);
  episode->AddSeparator();
  AddKeys(episode, {"ActCutPodcast", "ActCopyPodcast", "ActPastePodcast"}, small,
          Qt::ToolButtonTextBesideIcon);
  episode->AddSeparator();
  AddKeys(episode, {"ActMoveEpisodeUp", "ActMoveEpisodeDown"}, small, Qt::ToolButtonIconOnly);

  TRibbonPanel* ftp = section->AddPanel(SectionText("FTP"), TRibbonPanel::kColumns);
  AddUploadButton(ftp, registry, "ActUpdateAllItems", "ActUploadAllItems");
  AddUploadButton(ftp, registry, "ActUpdateSelectedItem", "ActUploadSelectedItem");
  ftp->AddSeparator();
  AddKeys(ftp, {"ActFtpSite"}, TRibbonPanel::kIconMedium, Qt::ToolButtonTextUnderIcon);

  // The clone has no place of its own among the podcast's menus: it goes
  // with the podcast's other commands.
  AddKeys(section->AddPanel(SectionText("Podcast"), TRibbonPanel::kColumns),
          {"ActViewPublishedPodcast", "ActViewXMLSource", "ActPodcastOptions", "ActClonePodcast"}, small,
          Qt::ToolButtonTextBesideIcon);
  // The ribbon is captured by reference and must outlive the returned function.
  return [&ribbon](QObject* document) {
    return ribbon.ShowSectionFor(kKeyEditPodcast, document, kDocTypePodcast);
  };
}
