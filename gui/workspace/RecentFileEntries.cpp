/*
 * Lists files from the file history by bare name, with the full path as tooltip, and reopens one
 * when its entry is triggered, showing an error if that fails.
 */
#include "gui/workspace/RecentFileEntries.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TMessageBox.h"

#include <QFileInfo>
#include <QMenu>

void AddRecentFileEntries(QMenu& menu, int count)
{
  const QList<TLruFile> files = TFileHistorian::Instance().ExtractSubSet(QByteArray());
  for (int i = 0; i < files.size() && i < count; ++i) {
    // The copy lets the entry outlive the local list.
    const TFileName name = files[i].name;
    QAction* action = menu.addAction(QFileInfo(name.qString()).fileName());
    action->setToolTip(name.qString());
    QObject::connect(action, &QAction::triggered, [name] {
      if (const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(name); !opened)
        ShowError(opened.Error());
    });
  }
}
