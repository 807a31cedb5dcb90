/*
 * A factory ties a document type name to its file extensions and to the folder last used for
 * opening. The type name also serves as object name, as key of the stored folder and as the key to
 * the numeric type in TDocManager. The folder lives in memory and in the application settings, and
 * UpdateOpenPath writes both.
 */
#include "platform/zid/TDocFactory.h"

#include "platform/zid/TAppSettings.h"
#include "platform/zid/TDocManager.h"
#include "platform/zodu/TTaggedInputStream.h"
#include "platform/zodu/TTaggedOutputStream.h"

#include <QFileInfo>

TDocFactory::TDocFactory(const QString& typeName, const QString& displayName, const QStringList& extensions,
                         QObject* parent)
    : QObject(parent), m_typeName(typeName), m_displayName(displayName), m_extensions(extensions)
{
  setObjectName(typeName);
}

int TDocFactory::DocType() const
{
  return TDocManager::DocTypeFromName(m_typeName);
}

bool TDocFactory::CanOpen(const QString& fileName) const
{
  // Only the part after the last point counts: "take.old.wav" is tested as "wav".
  const QString suffix = QFileInfo(fileName).suffix();
  return !suffix.isEmpty() && m_extensions.contains(suffix, Qt::CaseInsensitive);
}

bool TDocFactory::AreSupportedUrls(const QList<QUrl>& urls) const
{
  // An empty list is refused, and one remote or foreign file refuses the whole list.
  if (urls.isEmpty())
    return false;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile() || !CanOpen(url.toLocalFile()))
      return false;
  }
  return true;
}

QString TDocFactory::GetFileOpenFilter() const
{
  QStringList patterns;
  for (const QString& extension : m_extensions)
    patterns << "*." + extension;
  return m_displayName + " (" + patterns.join(' ') + ")";
}

QString TDocFactory::GetOpenPath() const
{
  // The settings are asked only while no folder is held in memory, for "Wave" under the key
  // "OpenWave".
  return m_openPath.isEmpty() ? TAppSettings::GetRegisteredPath("Open" + m_typeName) : m_openPath;
}

void TDocFactory::UpdateOpenPath(const QString& fileName)
{
  m_openPath = QFileInfo(fileName).absolutePath();
  TAppSettings::RegisterPath("Open" + m_typeName, m_openPath);
}

void TDocFactory::WriteState(TTaggedOutputStream& stream) const
{
  // The tag must stay the same as in RestoreState, or a saved folder is not found again.
  stream.SetValue(m_openPath, "opa");
}

void TDocFactory::RestoreState(TTaggedInputStream& stream)
{
  m_openPath = stream.GetValue(m_openPath, "opa");
}
