/*
 * Presents a podcast as a flat table of four columns, with the feed in row 0 and the episodes
 * below it, and lets the user enable episodes and drag items. Reads go straight to the document,
 * so the model keeps no copy that could fall out of step. A drag packs a copy of one item into
 * TPodcastItemMimeData; dropMimeData then moves, replaces or inserts, depending on the podcast it
 * came from. Each edit updates the document, posts the change to it and emits SignalItemsChanged.
 */
#include "gui/podcast/TEpisodeModel.h"

#include "model/podcast/PodcastDates.h"
#include "model/podcast/TPodcastDoc.h"

#include <QCoreApplication>

#include <algorithm>

TPodcastItemMimeData::TPodcastItemMimeData(TPodcastDoc* from, const TPodcastItem& dragged, int fromRow)
    : source(from), item(dragged.CreateCopy()), row(fromRow)
{
  // The format's data is empty and serves only as a mark. The item itself travels in the object's
  // members, so a drop works only within this process; other programs can take just the title as
  // text.
  setData(QString::fromLatin1(kFormat), QByteArray());
  setText(QString::fromUtf8(dragged.title));
}

TPodcastItemMimeData::~TPodcastItemMimeData() = default;

QString GetItemDateText(const TPodcast& podcast, int row, QDateTime* dateTime)
{
  const TPodcastItem& item = podcast.Item(row);
  // The feed takes its date from the episodes only if its flag asks for that and there is at least
  // one episode; otherwise its own date counts.
  const QByteArray date = row == 0 && item.HasFlag(kPodcastDateFromEpisodes) && podcast.ItemCount() > 1
                              ? FeedDateText(podcast)
                              : item.date;
  if (date.isEmpty()) {
    // The text stays empty, but a caller that wants a QDateTime still gets a usable value, the
    // current time.
    if (dateTime)
      *dateTime = QDateTime::currentDateTime();
    return QString();
  }
  return PodcastDateToLocaleText(date, dateTime);
}

TEpisodeModel::TEpisodeModel(TPodcastDoc& document, QObject* parent)
    : TTableModel(parent), m_document(document)
{
}

int TEpisodeModel::rowCount(const QModelIndex& parent) const
{
  // Cells have no children, as Qt expects of a table.
  return parent.isValid() ? 0 : m_document.ItemCount();
}

int TEpisodeModel::columnCount(const QModelIndex&) const
{
  return 4;
}

QVariant TEpisodeModel::data(const QModelIndex& index, int role) const
{
  const int row = index.row();
  if (!index.isValid() || row < 0 || row >= m_document.ItemCount())
    return QVariant();
  const TPodcastItem& item = m_document.Item(row);
  switch (index.column()) {
  case kItemColumn:
    // Episodes are numbered from the bottom, so the top one has the highest number. With a feed
    // and 3 episodes the count is 4: row 1 shows "Episode 3" and row 3 "Episode 1".
    if (role == Qt::DisplayRole)
      return row == 0 ? QCoreApplication::translate("QFile", "Feed")
                      : QCoreApplication::translate("QFile", "Episode %1").arg(m_document.ItemCount() - row);
    break;
  case kEnabledColumn:
    // The feed gets no check box, in line with flags() and setData().
    if (role == Qt::CheckStateRole && row > 0)
      return item.IsEnabled() ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
      return int(Qt::AlignCenter);
    break;
  case kDateColumn:
    if (role == Qt::DisplayRole)
      return GetItemDateText(m_document, row);
    break;
  case kTitleColumn:
    if (role == Qt::DisplayRole)
      return QString::fromUtf8(item.title);
    break;
  default:
    break;
  }
  return QVariant();
}

bool TEpisodeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  const int row = index.row();
  if (role != Qt::CheckStateRole || index.column() != kEnabledColumn || row < 1 ||
      row >= m_document.ItemCount())
    return false;
  TPodcastItem& item = m_document.Item(row);
  // Anything but Qt::Checked disables, including a partial check.
  const bool disable = value.toInt() != Qt::Checked;
  // An unchanged state is refused here, which is why the toggle below always ends in the requested
  // state and no empty change is posted.
  if (disable == item.HasFlag(kPodcastDisabled))
    return false;
  item.flags ^= kPodcastDisabled;
  emit dataChanged(index, index);
  // The feed's shown date may now come from another episode.
  emit dataChanged(this->index(0, kDateColumn), this->index(0, kDateColumn));
  m_document.Changes().Post(EPodcastChange::kItemChanged, row);
  emit SignalItemsChanged(-1);
  return true;
}

QVariant TEpisodeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal)
    return TTableModel::headerData(section, orientation, role);
  static const char* const kHeaders[] = {
      QT_TRANSLATE_NOOP("QFile", "Item"), QT_TRANSLATE_NOOP("QFile", "Enabled"),
      QT_TRANSLATE_NOOP("QFile", "Date"), QT_TRANSLATE_NOOP("QFile", "Title")};
  if (section < 0 || section > 3)
    return TTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole)
    return QCoreApplication::translate("QFile", kHeaders[section]);
  if (role == Qt::TextAlignmentRole)
    return int(section == kTitleColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  return TTableModel::headerData(section, orientation, role);
}

QStringList TEpisodeModel::mimeTypes() const
{
  return {QString::fromLatin1(TPodcastItemMimeData::kFormat), QStringLiteral("text/plain")};
}

QMimeData* TEpisodeModel::mimeData(const QModelIndexList& indexes) const
{
  if (indexes.isEmpty())
    return nullptr;
  // Only the first index counts: the cells of a selected row share its row number, and a drag
  // carries one item.
  const int row = indexes.first().row();
  if (row < 0 || row >= m_document.ItemCount())
    return nullptr;
  return new TPodcastItemMimeData(&m_document, m_document.Item(row), row);
}

bool TEpisodeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                 const QModelIndex& parent)
{
  if (action == Qt::IgnoreAction)
    return true;
  // The cast refuses data from other programs, even if it bears the same format name.
  const auto* dragged = qobject_cast<const TPodcastItemMimeData*>(data);
  if (!dragged || !data->hasFormat(QString::fromLatin1(TPodcastItemMimeData::kFormat)) || !dragged->item)
    return false;
  // A drop on a cell aims at that cell's row, a drop between rows at the given row. In the empty
  // area both are absent and target is -1, which means the end of the list.
  int target = parent.isValid() ? parent.row() : row;
  const int count = m_document.ItemCount();
  if (dragged->source == &m_document) {
    const int last = count - 1;
    if (dragged->row == 0)
      return last == 0; // the feed stays where it is
    if (dragged->row > last)
      return false;
    // Within one podcast the row count stays the same, so the last row is the furthest target and
    // row 1 the nearest. With 4 items a drop at row 4 lands in row 3, and one at row 0 in row 1.
    target = target < 0 ? last : std::clamp(target, 1, last);
    MoveItem(m_document.items, dragged->row, target);
    m_document.Changes().Post(EPodcastChange::kItemMoved, target);
  } else {
    // An item from another podcast adds a row, so here target may equal count, which appends it.
    target = target < 0 ? count : std::min(target, count);
    const bool isFeed = dragged->item->feedData != nullptr;
    // A feed fits only row 0 and an episode only the rows after it. A feed dropped in the empty
    // area is therefore refused.
    if (isFeed != (target == 0))
      return false;
    if (isFeed) {
      // This podcast keeps its own feed item; only its content changes.
      m_document.Feed() = *dragged->item;
      m_document.Changes().Post(EPodcastChange::kItemChanged, 0);
    } else {
      // Views must be told of a new row before and after the insert. A copy goes in, since the
      // dragged item belongs to the mime data.
      beginInsertRows(QModelIndex(), target, target);
      m_document.items.insert(m_document.items.begin() + target, dragged->item->CreateCopy());
      endInsertRows();
      m_document.Changes().Post(EPodcastChange::kItemInserted, target);
    }
  }
  // The whole table is refreshed, because one move or insert can change the episode numbers of
  // other rows and the feed's date.
  emit dataChanged(index(0, 0), index(m_document.ItemCount() - 1, columnCount() - 1));
  emit SignalItemsChanged(target);
  return true;
}

Qt::ItemFlags TEpisodeModel::flags(const QModelIndex& index) const
{
  // The area outside the cells must accept drops, or nothing could be dropped there to go to the
  // end.
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  if (index.row() >= m_document.ItemCount())
    return Qt::NoItemFlags;
  Qt::ItemFlags flags =
      Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
  if (index.column() == kEnabledColumn && index.row() >= 1)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}
