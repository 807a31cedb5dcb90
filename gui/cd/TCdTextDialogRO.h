#pragma once

// The CD-Text browser: the CD-Text read from a disc, a page for the whole
// disc ("Album") and one for each track, shown read-only.

#include "gui/appkit/TDialog.h"
#include "model/montage/TCdTrackInfo.h"

#include <QList>

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;

class TCdTextDialogRO : public TDialog
{
  Q_OBJECT
public:
  // start: the record shown first, 0 the album.
  TCdTextDialogRO(QWidget* parent, const QList<TCdTextInfo>& records, int start);

  int CurrentRecord() const { return m_record; }
  QLineEdit* Edit(int field) const { return m_edits[size_t(field)]; }
  QLabel* Legend() const { return m_legend; }
  QScrollBar* ScrollBar() const { return m_scrollBar; }

public slots:
  void _NewScrollValue(int value);
  void _PrevTrack();
  void _NextTrack();
  void _FirstTrack();
  void _LastTrack();

private:
  void ShowRecord(int request);

  QList<TCdTextInfo> m_records;
  int m_record = 0;
  QLabel* m_legend = nullptr;
  std::array<QLabel*, 7> m_labels{};
  std::array<QLineEdit*, 7> m_edits{};
  QScrollBar* m_scrollBar = nullptr;
};

void RunCdTextBrowser(QWidget* parent, const QList<TCdTextInfo>& records, int start);
