#pragma once

#include "foundation/core/TFileName.h"
#include "model/audio/TAudioRegion.h"

#include <QTreeWidget>

#include <vector>

class QFileInfo;

// The "Audio Regions" list beside a file browser's file list: the named
// ranges of the selected audio file (regions, loops, CD tracks and the other
// marker ranges) with their lengths. The first cell of a row is a listen
// cell that the browser plays on click; the current row can be dragged into
// the program as an audio range of the file.
class TAudioRegionWidget : public QTreeWidget
{
  Q_OBJECT
public:
  static constexpr int kIndexRole = Qt::UserRole;
  static constexpr int kStartRole = Qt::UserRole + 1;
  static constexpr int kEndRole = Qt::UserRole + 2;

  explicit TAudioRegionWidget(QWidget* parent = nullptr);

  // Lists the ranges of the file; true when at least one is shown. A
  // folder, a file without audio facts and one without ranges answer false
  // and keep the rows of the file shown before.
  bool ShowRegions(const QFileInfo& file);
  // The region of the current row; the whole file (0 to -1) when there is
  // no current row or its region is gone.
  const TAudioRegion& CurrentRegion() const;
  const TFileName& FileName() const { return m_fileName; }
  const std::vector<TAudioRegion>& Regions() const { return m_regions; }

  // "<name>   (<length>)": the length as hours, minutes, seconds and
  // milliseconds at the file's rate.
  static QString RowText(const TAudioRegion& region, int sampleRate);

  // The current row decides what is dragged, not the items.
  QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override;

private:
  TAudioRegion m_defaultRegion;
  TFileName m_fileName;
  std::vector<TAudioRegion> m_regions;
};
