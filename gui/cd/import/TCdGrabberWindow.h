#pragma once
// The "Import Audio CD" window: the drive and its reading speed, the tracks
// of the disc with their names, times, flags, ISRC codes and CD-Text, the
// range of a single track with its preview, the options of ripping, the
// destination folder and format, and the commands that save the tracks as
// files or build a montage of them. One window at a time; while it exists
// it counts as a CD user, so the opened drives stay open. Main thread.
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/import/TCddaDiscInfo.h"
#include "gui/appkit/TScrollBar.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QTreeWidget>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCdGrabberWindow;
class TTimeEditControl;

// The track list: rows can be renamed, selected and dragged out; a drag
// hands out the files the tracks are saved as, written when dropped.
class TCddaTreeWidget : public QTreeWidget
{
  Q_OBJECT
public:
  explicit TCddaTreeWidget(QWidget* parent = nullptr);
  void SetOwner(TCdGrabberWindow* owner) { m_owner = owner; }

protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override;

private:
  TCdGrabberWindow* m_owner = nullptr;
};

class TCdGrabberWindow : public QWidget
{
  Q_OBJECT
public:
  explicit TCdGrabberWindow(QWidget* parent = nullptr);
  ~TCdGrabberWindow() override;

  // What the extraction reads of the window.
  bool HasDrive() const { return m_chosen >= 0; }
  const TCdrEntry& Drive() const { return m_entry; }
  const TCddaDiscInfo& Disc() const { return m_disc; }
  int RowCount() const;
  std::vector<int> SelectedRows() const;
  QString DestinationFolder() const;
  // Valid and writable; otherwise, when asked, the message and the focus.
  bool CheckDestinationFolder(bool showMessage);
  const TAudioFileFormatConfig& OutputFormat() const { return m_format; }
  int64_t RangeStartFrames() const;
  int64_t RangeLengthFrames() const;
  int PrerollMs() const;
  int PostrollMs() const;
  int MediumFlags() const { return m_mediumFlags; }
  void SetReading(bool reading) { m_reading = reading; }
  // Takes the drive box's choice into the chosen record and the settings.
  void TakeDriveChoice(bool keep);
  void RebuildTrackList(int column = -1);

  // The controls, for the window's scenarios.
  QComboBox* DeviceCombo() const { return m_deviceCombo; }
  QComboBox* SpeedCombo() const { return m_speedCombo; }
  TCddaTreeWidget* TrackList() const { return m_trackList; }
  QLineEdit* FolderField() const { return m_outFolder; }
  TTimeEditControl* StartControl() const { return m_trackStart; }
  TTimeEditControl* LengthControl() const { return m_trackLength; }
  QGroupBox* RangeGroup() const { return m_range; }
  TScrollBar* RangeBar() const { return m_rangeBar; }
  QPushButton* SaveButton() const { return m_save; }
  QPushButton* PlayButton() const { return m_play; }
  QPushButton* SelectAllButton() const { return m_selectAll; }
  QCheckBox* TrimSilenceBox() const { return m_trimSilence; }
  QCheckBox* CdFramesBox() const { return m_timesWithCdFrames; }
  QMenuBar* MenuBar() const { return m_menuBar; }

public slots:
  void _Refresh();
  void _NewCdReader();
  void _NewSpeed();
  void _NewTrackSelection();
  void _SelectAll();
  void _Play();
  void _Save();
  void _Eject();
  void _SaveOptions();
  void _FrameDisplayStyle();
  void _AutoCddb();
  void _EditItem(const QModelIndex& index);
  void _ItemChanged(QTreeWidgetItem* item, int column);
  void _RangeStart(qint64 position);
  void _ResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction);
  void _NewStart(double samples);
  void _NewLength(double samples);
  void _EditOutputFormat();
  // The window's commands.
  void _ActConvertToMontage();
  void _ActConvertToMontageSel();
  void _ActCddaISRC();
  void _ActExtractCDText();
  void _ActCddaInfo();
  void _ActExamineCDText();
  void _ActFreeDbLookup();
  void _ActFreeDbSubmit();

protected:
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  void BuildForm();
  void BuildMenus();
  void LoadControlsFromSettings();
  void UpdateSpeedBox();
  void SetUpTrackColumns();
  void SetRangeLimits(int32_t sectors);
  void SetRangeBar(int32_t start, int32_t length);
  void UpdateFormatButton();
  void Renumber(const QString& pattern, bool before);
  void ExtractToMontage(bool selectedOnly);

  TCdrEntry m_table[kCdrTableSize]{};
  int m_chosen = -1;
  TCdrEntry m_entry{};
  TCddaDiscInfo m_disc;
  // What FreeDB said of this disc, kept between its look-ups and submissions.
  Cddb::DiscInfo m_freeDbDisc;
  TAudioFileFormatConfig m_format;
  int m_mediumFlags = 0;
  int m_lastDriveState = -1;
  int m_timer = 0;
  bool m_updating = false;
  bool m_reading = false;
  bool m_pollingAllowed = true;

  QMenuBar* m_menuBar = nullptr;
  QComboBox* m_deviceCombo = nullptr;
  QComboBox* m_speedCombo = nullptr;
  QPushButton* m_refreshCd = nullptr;
  QPushButton* m_eject = nullptr;
  TCddaTreeWidget* m_trackList = nullptr;
  QGroupBox* m_range = nullptr;
  TTimeEditControl* m_trackStart = nullptr;
  TTimeEditControl* m_trackLength = nullptr;
  TScrollBar* m_rangeBar = nullptr;
  QCheckBox* m_trimSilence = nullptr;
  QCheckBox* m_autoRefresh = nullptr;
  QCheckBox* m_autoISRC = nullptr;
  QCheckBox* m_autoCdText = nullptr;
  QCheckBox* m_autoCddb = nullptr;
  QCheckBox* m_japaneseCdText = nullptr;
  QCheckBox* m_createPeakFile = nullptr;
  QCheckBox* m_grabPause0 = nullptr;
  QCheckBox* m_playThroughMasterSection = nullptr;
  QCheckBox* m_titleToAttr = nullptr;
  QCheckBox* m_timesWithCdFrames = nullptr;
  QCheckBox* m_ultraSafeMode = nullptr;
  QSpinBox* m_ultraPasses = nullptr;
  TTimeEditControl* m_preroll = nullptr;
  TTimeEditControl* m_postroll = nullptr;
  QLineEdit* m_outFolder = nullptr;
  QToolButton* m_formatButton = nullptr;
  QPushButton* m_selectAll = nullptr;
  QPushButton* m_play = nullptr;
  QPushButton* m_save = nullptr;
};

// Shows the window, made on first use, raised while it exists.
TCdGrabberWindow* ShowCdGrabberWindow(QWidget* parent = nullptr);
// The window while it exists, else none.
TCdGrabberWindow* CdGrabberWindow();
