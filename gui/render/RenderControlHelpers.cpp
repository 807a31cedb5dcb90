#include "gui/render/RenderControlHelpers.h"

#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/ModalRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QStyle>

QString RegionKey(frame_t start, frame_t end)
{
  return QStringLiteral("%1:%2").arg(start).arg(end);
}

void ParseRegionKey(const QString& key, frame_t& start, frame_t& end)
{
  const QStringList parts = key.split(QLatin1Char(':'));
  bool ok1 = false, ok2 = false;
  qlonglong first = 0, second = 0;
  if (parts.size() == 2) {
    first = parts[0].toLongLong(&ok1);
    second = parts[1].toLongLong(&ok2);
  }
  if (ok1 && ok2) {
    start = first;
    end = second;
  } else {
    start = 1;
    end = 0;
  }
}

QIcon HintIcon()
{
  // The program's hint image, else the style's arrow.
  const QIcon own = Icon(QStringLiteral("hint 16"));
  return own.isNull() || own.availableSizes().isEmpty()
             ? QApplication::style()->standardIcon(QStyle::SP_ArrowDown)
             : own;
}

void RunHintMenu(QMenu& menu, const QPoint& at)
{
  if (!menu.isEmpty())
    RunPopupMenu(menu, at);
}

QStringList TemporaryFolderEntryTexts(int folderCount)
{
  QStringList texts;
  for (int i = 0; i < folderCount; ++i)
    texts << (folderCount == 1
                  ? QCoreApplication::translate("TRenderUiHelper", "Set temporary folder")
                  : QCoreApplication::translate("TRenderUiHelper", "Set temporary folder #%1").arg(i + 1));
  return texts;
}

QStringList TemporaryFolders()
{
  QStringList folders;
  for (const QString& folder : {GetTempPathNot(TFileName()), GetFileCacheFolder()}) {
    const QString clean = QDir::cleanPath(folder);
    if (!clean.isEmpty() && !folders.contains(clean))
      folders << clean;
  }
  return folders;
}
