/*
 * Derives a template folder from the preset root and the factory's type name, and converts between
 * bare template names and files in it.
 */
#include "framework/appkit/TTemplateHelper.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocFactory.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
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
  // Only the last suffix is cut, so with the extension "ext" the file "a.b.ext" is listed as
  // "a.b", from which TemplateFile builds the same path again.
  for (QString& name : names)
    name = QFileInfo(name).completeBaseName();
  return names;
}

void TTemplateHelper::Explore() const
{
  // Missing parent folders are made too, and an existing folder is left as it is.
  QDir().mkpath(TemplateFolder());
  QDesktopServices::openUrl(QUrl::fromLocalFile(TemplateFolder()));
}
