/*
 * Lets a user drag one colour scheme of the tree onto another and copies its colours there. The
 * drag carries the source scheme's index as decimal text; the drop reads it back and passes it to
 * DropScheme, which checks both ends and asks the user. Only then is the shared set from
 * MontageColorSet written, between BeginColorChange and PushColorChange, and the tree's swatches
 * are redrawn from it.
 */
#include "gui/montage/TMontageTreeColors.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/MontageColorParts.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMontageColorDialog", text);
}

// Drops land only on the tree of a colours dialog.
bool InsideColorDialog(const QWidget* tree)
{
  // The walk starts at the parent and compares class names through the meta-object, so the dialog
  // may be any number of levels up and its header isn't needed here.
  for (const QWidget* w = tree->parentWidget(); w; w = w->parentWidget())
    if (w->inherits("TMontageColorDialog"))
      return true;
  return false;
}

} // namespace

TMontageTreeColors::TMontageTreeColors(QWidget* parent) : QTreeWidget(parent)
{
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDragDropOverwriteMode(true);
  setDropIndicatorShown(false);
  setEditTriggers(QAbstractItemView::SelectedClicked);
}

QStringList TMontageTreeColors::mimeTypes() const
{
  return {QLatin1String(kMimeType)};
}

Qt::DropActions TMontageTreeColors::supportedDropActions() const
{
  // The drag side takes its actions from here too. With a move on offer, Qt's item view would
  // clear or remove the dragged item after the drop.
  return Qt::CopyAction;
}

QMimeData* TMontageTreeColors::mimeData(const QList<QTreeWidgetItem*> items) const
{
  // Just a single dragged scheme item gives data. For several items, a colour part or a foreign
  // item the null result keeps Qt from starting a drag.
  const std::optional<TMontageColorItem> item = items.size() == 1 ? ItemOf(items.first()) : std::nullopt;
  if (!item || item->part >= 0 || item->scheme < 0)
    return nullptr;
  // The scheme keeps the name its item shows.
  if (IsCustomScheme(item->scheme))
    MontageColorSet().schemes[size_t(item->scheme)].name = items.first()->text(0);
  auto* data = new QMimeData;
  data->setData(QLatin1String(kMimeType), QByteArray::number(item->scheme));
  return data;
}

bool TMontageTreeColors::dropMimeData(QTreeWidgetItem* parent, int, const QMimeData* data, Qt::DropAction)
{
  bool read = false;
  // A missing or non-numeric payload makes toInt return 0, which is also a valid index, so the
  // flag decides and not the number.
  const int source = data ? data->data(QLatin1String(kMimeType)).toInt(&read) : -1;
  return read && DropScheme(parent, source);
}

bool TMontageTreeColors::DropScheme(QTreeWidgetItem* target, int source)
{
  const std::optional<TMontageColorItem> item = ItemOf(target);
  // The source index comes from drag data, so its range is checked here, before it indexes the
  // schemes below. The crossfade test is on the target alone.
  if (!item || item->part >= 0 || item->scheme < 0 || item->scheme == kCrossfadeScheme || source < 0 ||
      source >= int(MontageColorSet().schemes.size()) || source == item->scheme || !InsideColorDialog(this))
    return false;
  TMontageViewOptions& set = MontageColorSet();
  // Both names go into one arg call: chained calls would also replace a "%2" that is part of the
  // first name.
  if (!OkCancel(Tr("Color information will be copied from \"%1\" to \"%2\".\n\nPlease confirm.")
                    .arg(set.schemes[size_t(source)].name, target->text(0))))
    return false;
  BeginColorChange();
  set.schemes[size_t(item->scheme)] = set.schemes[size_t(source)];
  // The assignment above took the source's name along. The target's own comes back from its item's
  // text, which the user may have edited in the tree.
  set.schemes[size_t(item->scheme)].name = target->text(0);
  PushColorChange();
  emit SignalSchemeCopied();
  // The whole tree is walked, since the copied colours belong to part items and not to the scheme
  // item dropped on. Items without a valid part colour keep their icon.
  for (QTreeWidgetItemIterator it(this); *it; ++it) {
    const std::optional<TMontageColorItem> part = ItemOf(*it);
    const QColor* color = part ? FindPartColor(set, *part) : nullptr;
    if (color && color->isValid())
      (*it)->setIcon(0, Swatch(*color));
  }
  return true;
}
