/*
 * Gives the render controls small functions that keep no state of their own. Region bounds travel
 * through a combo box as a text key, which FillRegionCombo stores and ParseRegionKey reads back.
 * Remembered texts live in the string list model of the field's completer, so they last as long as
 * the field.
 */
#include "gui/render/RenderControlHelpers.h"

#include "foundation/core/TemporaryFolders.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/StyleStandardIcons.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QStyle>

QString RegionKey(frame_t start, frame_t end)
{
  return QStringLiteral("%1:%2").arg(start).arg(end);
}

void ParseRegionKey(const QString& key, frame_t& start, frame_t& end)
{
  // "100:250" gives 100 and 250. "100" has one part and "a:5" an unreadable number, so both end as
  // 1 and 0.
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

int FillRegionCombo(QComboBox& list, const std::vector<TAudioRegion>& regions,
                    const std::function<QString(frame_t)>& positionText, frame_t start, frame_t end)
{
  // The shared images load only when a region needs its icon.
  const TAppPixmaps* pixmaps = regions.empty() ? nullptr : SharedAppPixmaps();
  // A type outside the icon table gets an empty icon instead of an index past the array.
  const auto iconOf = [pixmaps](int type) {
    return pixmaps && type >= 0 && type < TAppPixmaps::kMarkerTypes ? pixmaps->markerIcons[type] : QIcon();
  };
  int proposed = -1;
  for (const TAudioRegion& region : regions) {
    // The count before the item is added is the index it will get. Of several regions with these
    // bounds the first wins.
    if (proposed < 0 && region.start == start && region.end == end)
      proposed = list.count();
    list.addItem(iconOf(region.type), QStringLiteral("%1 > %2").arg(region.name, positionText(region.start)),
                 RegionKey(region.start, region.end));
    list.setItemData(list.count() - 1, region.type, Qt::UserRole + 1);
  }
  return proposed;
}

QIcon HintIcon()
{
  // The program's hint image, else the style's arrow.
  const QIcon own = Icon(QStringLiteral("hint 16"));
  // An icon can be non-null and still hold no image, so its sizes are tested too.
  return own.isNull() || own.availableSizes().isEmpty()
             ? StandardIconOf(QApplication::style(), QStyle::SP_ArrowDown)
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

namespace {

QStringList TemporaryFolders()
{
  QStringList folders;
  for (const QString& folder : {GetTempPathNot(TFileName()), GetFileCacheFolder()}) {
    // Paths are cleaned before they are compared, so "/tmp/" and "/tmp" count as one folder.
    const QString clean = QDir::cleanPath(folder);
    if (!clean.isEmpty() && !folders.contains(clean))
      folders << clean;
  }
  return folders;
}

} // namespace

int GetNumTempPath()
{
  return int(TemporaryFolders().size());
}

QString GetTempPath(int index, bool create)
{
  const QStringList folders = TemporaryFolders();
  if (index < 0 || index >= folders.size())
    return {};
  if (create)
    QDir().mkpath(folders[index]);
  return folders[index];
}

namespace {

constexpr int kRememberedTexts = 20;

QStringListModel* RememberedModel(const QLineEdit& field)
{
  // A completer with another kind of model counts as none; SetRememberedTexts then puts its own in
  // place.
  QCompleter* completer = field.completer();
  return completer ? qobject_cast<QStringListModel*>(completer->model()) : nullptr;
}

} // namespace

void SetRememberedTexts(QLineEdit& field, const QStringList& texts)
{
  QStringListModel* model = RememberedModel(field);
  if (!model) {
    // The field owns the completer and the completer owns the model, so both are deleted with the
    // field.
    auto* completer = new QCompleter(&field);
    model = new QStringListModel(completer);
    completer->setModel(model);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    field.setCompleter(completer);
  }
  // The cut drops the end of the list, where RememberText leaves the oldest texts.
  model->setStringList(texts.mid(0, kRememberedTexts));
}

QStringList RememberedTexts(const QLineEdit& field)
{
  QStringListModel* model = RememberedModel(field);
  return model ? model->stringList() : QStringList();
}

void RememberText(QLineEdit& field, const QString& text)
{
  if (text.trimmed().isEmpty())
    return;
  QStringList texts = RememberedTexts(field);
  // Removing before prepending moves a known text to the front: B remembered into A, B, C gives B,
  // A, C.
  texts.removeAll(text);
  texts.prepend(text);
  SetRememberedTexts(field, texts);
}
