/*
 * Rebuilds a list widget from the template names, with two optional command entries at its end.
 */
#include "gui/appkit/TemplateList.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TTemplateHelper.h"
#include "gui/appkit/ImageLookup.h"

#include <QCoreApplication>
#include <QListWidget>

void FillTemplateList(const TTemplateHelper& templates, QListWidget* list, bool withSpecialEntries,
                      bool selectCurrent)
{
  // Read before clear(), which deletes the items; without a current item the name is empty.
  const QString current = list->currentItem() ? list->currentItem()->text() : QString();
  list->clear();
  const QString iconName = templates.Factory()->IconName();
  for (const QString& name : templates.TemplateNames()) {
    auto* item = new QListWidgetItem(iconName.isEmpty() ? QIcon() : Icon(iconName), name, list);
    if (selectCurrent && item->text() == current)
      list->setCurrentItem(item);
  }
  if (!withSpecialEntries)
    return;
  auto* add = new QListWidgetItem(Icon("add_template 48"),
                                  QCoreApplication::translate("TTemplateHelper", "New Template..."), list);
  // The entries are told apart by this data, not by their translated text; template items carry
  // none.
  add->setData(Qt::UserRole, QStringLiteral("add"));
  auto* explore = new QListWidgetItem(
      Icon("explore 48"), QCoreApplication::translate("TTemplateHelper", "Show Templates Folder"), list);
  explore->setData(Qt::UserRole, QStringLiteral("explore"));
}
