#pragma once

// The table behind a podcast's item list: row 0 the feed, then the
// episodes as the document lists them (the newest at the top), with their
// number, enabled state, shown date and title. The user switches episodes
// on and off in it and moves or copies items by dragging, within one
// podcast or into another. It keeps no rows of its own: every answer is
// read from the document.

#include "framework/appkit/TTableModel.h"

#include <QMimeData>
#include <QPointer>

#include <memory>

class TPodcast;
class TPodcastDoc;
class TPodcastItem;

// The drag data of one item: a copy of it (with a GUID of its own), the
// row it came from and the podcast it left; only meaningful inside the
// running program, so the format "PodcastEpisodeIndex" carries no bytes.
class TPodcastItemMimeData : public QMimeData
{
  Q_OBJECT
public:
  static constexpr char kFormat[] = "PodcastEpisodeIndex";

  TPodcastItemMimeData(TPodcastDoc* source, const TPodcastItem& item, int row);
  ~TPodcastItemMimeData() override;

  QPointer<TPodcastDoc> source;
  std::unique_ptr<TPodcastItem> item;
  int row;
};

class TEpisodeModel : public TTableModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kItemColumn = 0,
    kEnabledColumn = 1,
    kDateColumn = 2,
    kTitleColumn = 3,
  };

  TEpisodeModel(TPodcastDoc& document, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
  // An episode was switched on or off, or a drop changed the list; the
  // row to make current after a drop, -1 otherwise.
  void SignalItemsChanged(int currentRow);

private:
  TPodcastDoc& m_document;
};

// The date a row shows: the feed that follows its newest enabled episode
// shows that one's; the parsed date in the locale's short form, and the
// date-time itself when asked (now for an empty date).
QString GetItemDateText(const TPodcast& podcast, int row, QDateTime* dateTime = nullptr);
