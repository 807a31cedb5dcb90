/*
 * Fills the menu anew on every aboutToShow, so it lists the audio files open at that moment except
 * the active one, and hands the picked one to the callback.
 */
#include "gui/ribbon/WaveSelectionMenu.h"

#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TMenu.h"
#include "model/document/TWave.h"

#include <QPointer>

TMenu* CreateWaveSelectionMenu(QWidget* parent, std::function<void(TWave&)> chosen)
{
  auto* menu = new TMenu(parent);
  menu->setIcon(Icon(QStringLiteral("wave_ribbon 16")));
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, chosen] {
    menu->clear();
    TDocManager& manager = TDocManager::Instance();
    TDocument* active = manager.ActiveDoc();
    for (TDocument* document : manager.Documents()) {
      auto* wave = AudioFileOf(document);
      if (!wave || document == active)
        continue;
      QAction* entry = menu->addAction(document->GetTitle());
      // The document may close before its entry is chosen; the QPointer then reads null and
      // nothing is handed on.
      QPointer<TWave> guarded = wave;
      QObject::connect(entry, &QAction::triggered, menu, [guarded, chosen] {
        if (guarded)
          chosen(*guarded);
      });
    }
    if (menu->isEmpty())
      menu->addAction(QObject::tr("No other open audio file"))->setEnabled(false);
  });
  return menu;
}
