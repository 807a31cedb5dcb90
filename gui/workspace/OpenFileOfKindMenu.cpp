/*
 * Builds a menu from the document kinds that have a factory; a chosen entry asks for files and
 * passes them on unless the choice is empty.
 */
#include "gui/workspace/OpenFileOfKindMenu.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/workspace/TOpenDialogBackstage.h"

#include <QApplication>
#include <QMenu>

QMenu* CreateOpenFileOfKindMenu(QWidget* parent, std::function<void(const QList<TFileName>&)> handler)
{
  auto* menu = new QMenu(parent);
  for (const char* kind : {"Wave", "AudioMontage", "Podcast"}) {
    TDocFactory* factory = TDocManager::Instance().FindFactory(kind);
    if (!factory)
      continue;
    QAction* entry =
        menu->addAction(DocumentKindIcon(factory), factory->DisplayName() + QStringLiteral("..."));
    // The lambda runs after this function has returned, so it holds copies; the menu as context
    // ends the connection.
    QObject::connect(entry, &QAction::triggered, menu, [factory, handler] {
      const QList<TFileName> names = LetUserSelectFileNames(*factory);
      if (!names.isEmpty() && handler)
        handler(names);
    });
  }
  return menu;
}
