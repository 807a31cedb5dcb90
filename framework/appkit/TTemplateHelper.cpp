#include "framework/appkit/TTemplateHelper.h"

#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocFactory.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QUrl>

TTemplateHelper::TTemplateHelper(TDocFactory* factory) : m_factory(factory) {}

QString TTemplateHelper::TemplateFolder() const
{
  return TAppSettings::GetUserPresetRoot() + QStringLiteral("Templates/") +
         QString::fromLatin1(m_factory->TypeName());
}

TFileName TTemplateHelper::TemplateFile(const QString& name) const
{
  return TFileName(TemplateFolder() + QLatin1Char('/') + name + QLatin1Char('.') +
                   m_factory->TemplateExtension());
}

QStringList TTemplateHelper::TemplateNames() const
{
  QStringList names = QDir(TemplateFolder())
                          .entryList({QStringLiteral("*.") + m_factory->TemplateExtension()}, QDir::Files,
                                     QDir::Name | QDir::IgnoreCase);
  for (QString& name : names)
    name = QFileInfo(name).completeBaseName();
  return names;
}

void TTemplateHelper::SetFileList(QListWidget* list, bool withSpecialEntries, bool selectCurrent) const
{
  const QString current = list->currentItem() ? list->currentItem()->text() : QString();
  list->clear();
  for (const QString& name : TemplateNames()) {
    auto* item = new QListWidgetItem(m_factory->IconName().isEmpty() ? QIcon() : Icon(m_factory->IconName()),
                                     name, list);
    if (selectCurrent && item->text() == current)
      list->setCurrentItem(item);
  }
  if (!withSpecialEntries)
    return;
  auto* add = new QListWidgetItem(Icon("add_template 48"),
                                  QCoreApplication::translate("TTemplateHelper", "New Template..."), list);
  add->setData(Qt::UserRole, QStringLiteral("add"));
  auto* explore = new QListWidgetItem(
      Icon("explore 48"), QCoreApplication::translate("TTemplateHelper", "Show Templates Folder"), list);
  explore->setData(Qt::UserRole, QStringLiteral("explore"));
}

void TTemplateHelper::Explore() const
{
  QDir().mkpath(TemplateFolder());
  QDesktopServices::openUrl(QUrl::fromLocalFile(TemplateFolder()));
}
