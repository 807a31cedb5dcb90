/*
 * Keeps the user's chosen folder for each kind and falls back to the mementos folder when the
 * choice is empty. Settings and callers alike go through ChooseCentralFolder() and
 * ChosenCentralFolder(), which clean the path and take the mutex.
 */
#include "framework/appkit/CentralFolders.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TAppSettings.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace {

const TAutoSetting kFolders("Folders", ReadFolderPreferences, WriteFolderPreferences);

constexpr const char* kViewSettingsTag = "ViewSettingsFolder";
constexpr const char* kPeakFilesTag = "PeakFilesFolder";

// Peak files are named from worker threads while the dialog may change them.
QMutex& ChoiceMutex()
{
  static QMutex mutex;
  return mutex;
}

// Hands out a reference to shared state, so the caller must hold ChoiceMutex() while using it.
QString& Choice(ECentralFolder kind)
{
  static QString viewSettings;
  static QString peakFiles;
  return kind == ECentralFolder::kPeakFiles ? peakFiles : viewSettings;
}

QString Cleaned(const QString& folder)
{
  // An empty result stands for "no choice", so a relative path resets the kind to its default.
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
    return {};
  QString clean = QDir::cleanPath(folder);
  // "/data/x/../peaks" becomes "/data/peaks/"; a root path already ends with a slash and gets no
  // second one.
  if (!clean.endsWith(QLatin1Char('/')))
    clean += QLatin1Char('/');
  return clean;
}

} // namespace

QString ChosenCentralFolder(ECentralFolder kind)
{
  const QMutexLocker lock(&ChoiceMutex());
  return Choice(kind);
}

void ChooseCentralFolder(ECentralFolder kind, const QString& folder)
{
  const QString clean = Cleaned(folder);
  const QMutexLocker lock(&ChoiceMutex());
  Choice(kind) = clean;
}

QString CentralFolder(ECentralFolder kind)
{
  const QString chosen = ChosenCentralFolder(kind);
  return chosen.isEmpty() ? TAppSettings::GetMementoFolder() : chosen;
}

QString CentralFolderFor(ECentralFolder kind, const QString& folder)
{
  // Joined without a separator, which is why a chosen folder is stored with its trailing slash.
  return CentralFolder(kind) + TAppSettings::MementoFolderKey(folder) + QLatin1Char('/');
}

void ReadFolderPreferences(TTaggedInputStream& in)
{
  // A missing entry reads as an empty string and so drops an earlier choice.
  ChooseCentralFolder(ECentralFolder::kViewSettings, in.GetValue(QString(), kViewSettingsTag));
  ChooseCentralFolder(ECentralFolder::kPeakFiles, in.GetValue(QString(), kPeakFilesTag));
}

void WriteFolderPreferences(TTaggedOutputStream& out)
{
  out.SetValue(ChosenCentralFolder(ECentralFolder::kViewSettings), kViewSettingsTag);
  out.SetValue(ChosenCentralFolder(ECentralFolder::kPeakFiles), kPeakFilesTag);
}
