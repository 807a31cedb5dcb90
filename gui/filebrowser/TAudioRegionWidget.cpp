/*
 * Fills a two-column tree with the audio ranges of a file and turns the current row back into a
 * range for dragging. ShowRegions() keeps the regions in m_regions and stores each row's index in
 * its item. CurrentRegion() reads that index and checks it against the vector, and mimeData()
 * writes the result together with m_fileName.
 */
#include "gui/filebrowser/TAudioRegionWidget.h"

#include "foundation/core/TTimeMetrics.h"
#include "foundation/core/TextConstants.h"
#include "foundation/core/TimeTexts.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/EMarkerType.h"
#include "model/document/AudioFileRequests.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>

namespace {

constexpr auto kLengthFormat =
    ETimeFormat(kTimeClock | kTimeHours | kTimeMinutes | kTimeSeconds | kTimeMilliseconds);

QPixmap ListenCellPixmap()
{
  QPixmap pixmap;
  if (const TAppPixmaps* shared = SharedAppPixmaps())
    pixmap = shared->playPixmap;
  if (pixmap.isNull())
    pixmap = Pixmap(QStringLiteral("play_play 16"));
  // Without any picture there is nothing to tint, and a painter cannot work on a null pixmap, so
  // the cell stays empty.
  if (pixmap.isNull())
    return pixmap;
  // Tinted as the tool icons, so that the cell reads as a button.
  QPixmap tinted(pixmap.size());
  tinted.setDevicePixelRatio(pixmap.devicePixelRatio());
  // A new pixmap has undefined contents, and SourceIn below colours wherever alpha is present, so
  // it must start transparent.
  tinted.fill(Qt::transparent);
  QPainter painter(&tinted);
  painter.drawPixmap(0, 0, pixmap);
  // SourceIn takes the fill's colour but keeps the icon's alpha, so only its shape is tinted.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(tinted.rect(), ModernStyleData::Color(ModernStyleData::kToolIcon));
  return tinted;
}

QIcon RangeKindIcon(qint32 markerType)
{
  const qint32 kind = MarkerTypeToRangeKind(markerType);
  if (kind < 0)
    return QIcon();
  const TAppPixmaps* shared = SharedAppPixmaps();
  // The shared array is used for kinds below kRangeKinds; a kind beyond that is looked up by name.
  if (shared && kind < TAppPixmaps::kRangeKinds)
    return shared->rangeEdgeIcons[kind];
  return Icon(RangeKindIconName(kind));
}

} // namespace

TAudioRegionWidget::TAudioRegionWidget(QWidget* parent) : QTreeWidget(parent)
{
  setColumnCount(2);
  auto* header = new QTreeWidgetItem;
  header->setIcon(0, Icon(TIconColorKey(QStringLiteral("speaker_itemviewheader 16"))));
  header->setText(0, QString());
  header->setText(1, tr("Audio Regions"));
  setHeaderItem(header);
  setRootIsDecorated(false);
  setDragDropMode(QAbstractItemView::DragOnly);
  resizeColumnToContents(0);
  resizeColumnToContents(1);
}

QString TAudioRegionWidget::RowText(const TAudioRegion& region, int sampleRate)
{
  const TTimeMetrics metrics(sampleRate);
  // The end is included: 0 to 44099 at 44100 Hz is 44100 frames, one second.
  const double frames = double(region.end - region.start + 1);
  return region.name + QStringLiteral("   (") + QStringFromTime(frames, kLengthFormat, metrics, 0) +
         g_closeParenthesis;
}

bool TAudioRegionWidget::ShowRegions(const QFileInfo& file)
{
  if (!file.isFile())
    return false;
  const TFileInfoRecord info = GetFileAudioInfo(file);
  if (info.SampleRate() == 0)
    return false;
  // Replaced also when empty: a stale row then maps to the whole file.
  m_regions = GetAudioRegionsOfFile(TFileName(file.absoluteFilePath()));
  if (m_regions.empty())
    return false;

  // Set only once there are rows to show, so rows that stay from the previous file are still
  // dragged under its name.
  m_fileName = TFileName(file.absoluteFilePath());
  clear();
  const QPixmap listen = ListenCellPixmap();
  for (int row = 0; row < int(m_regions.size()); ++row) {
    const TAudioRegion& region = m_regions[size_t(row)];
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::DecorationRole, listen);
    item->setData(0, kIndexRole, row);
    item->setData(0, kStartRole, qint64(region.start));
    item->setData(0, kEndRole, qint64(region.end));
    item->setIcon(1, RangeKindIcon(region.type));
    item->setText(1, RowText(region, info.SampleRate()));
    // CurrentRegion() reads the index from column 1, so the current row is resolved through this
    // copy.
    item->setData(1, kIndexRole, row);
    addTopLevelItem(item);
  }
  resizeColumnToContents(0);
  resizeColumnToContents(1);
  return true;
}

// The reference points into m_regions or to m_defaultRegion, so it must not be kept across a call
// of ShowRegions().
const TAudioRegion& TAudioRegionWidget::CurrentRegion() const
{
  const QTreeWidgetItem* item = currentItem();
  if (!item)
    return m_defaultRegion;
  bool ok = false;
  const int index = item->data(1, kIndexRole).toInt(&ok);
  if (!ok || index < 0 || index >= int(m_regions.size()))
    return m_defaultRegion;
  return m_regions[size_t(index)];
}

QMimeData* TAudioRegionWidget::mimeData(const QList<QTreeWidgetItem*>) const
{
  auto* data = new QMimeData;
  const QByteArray block = WriteAudioRangeBlock(CurrentRegion(), m_fileName);
  data->setData(QStringLiteral("AudioRange"), block);
  data->setText(QString::fromUtf8(block));
  return data;
}
