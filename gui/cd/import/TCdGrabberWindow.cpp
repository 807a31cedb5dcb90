/*
 * Shows the disc in the chosen drive as a list of tracks and hands the selected ones to
 * ExtractCdTracks. The drive goes from the combo box through TakeDriveChoice into m_entry,
 * _Refresh reads the disc into m_disc, and RebuildTrackList draws the list from it; m_disc is the
 * truth, and edited names are written back there. A timer watches the drive and refreshes after a
 * disc change. Options live in the shared CdGrabbingSettings, not in the window. The range fields
 * count sample frames while the scroll bar counts sectors, so each slot between them converts.
 */
#include "gui/cd/import/TCdGrabberWindow.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDisplayTexts.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/import/CdDiscContents.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TFileNameList.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/cd/TCdTextDialogRO.h"
#include "gui/cd/device/CdDeviceCombos.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/cd/freedb/FreeDbCommands.h"
#include "gui/cd/import/CdTrackExtraction.h"
#include "gui/cd/import/IsrcScanProgress.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/widgets/TimeTextHelpers.h"
#include "model/audio/TSampleFormat.h"
#include "model/cd/CdImportSettings.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("CdGrabber", text);
}

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

constexpr int kPollMs = 500;
// One second of CD audio in sample frames. A sector holds 1/75 of it, 588 frames, which is the
// factor between the time fields and the scroll bar.
constexpr int kSecondFrames = 44100;
constexpr int kUserRole = Qt::UserRole;

// The one window that commands reuse. As a QPointer it turns null by itself when the window is
// deleted by some other way than closing.
QPointer<TCdGrabberWindow>& WindowPointer()
{
  static QPointer<TCdGrabberWindow> window;
  return window;
}

// The style is read from the settings at each call, so texts already in the list stay in the old
// style until RebuildTrackList runs again.
QString TimeText(int32_t sectors)
{
  char buffer[64];
  return QString::fromLatin1(CdFramesToText(sectors, buffer, CdGrabbingSettings().timeStyle, false));
}

// The drag's data: the names of the files the dragged tracks are saved as,
// which are written when a drop target first asks for them.
class TCddaMimeData : public QMimeData
{
public:
  explicit TCddaMimeData(TCdGrabberWindow* window) : m_window(window) {}

protected:
  QVariant retrieveData(const QString& type, QVariant::Type preferred) const override
  {
    if (type == QLatin1String("text/uri-list") && !m_written) {
      // Set before the extraction, not after: the extraction runs a modal loop in which the target
      // may ask again, and a second request must not start a second reading. It also stays set
      // after a failure, so the tracks are tried once per drag.
      m_written = true;
      // A closed window or a refused extraction hands out nothing.
      if (!m_window || !ExtractCdTracks(*m_window, ECdTrackChoice::kSelected, ECdExtractKind::kSave))
        const_cast<TCddaMimeData*>(this)->setUrls({});
    }
    return QMimeData::retrieveData(type, preferred);
  }

private:
  QPointer<TCdGrabberWindow> m_window;
  mutable bool m_written = false;
};

QCheckBox* Option(QWidget* parent, const char* name, const char* text)
{
  return Named(new QCheckBox(Tr(text), parent), name);
}

} // namespace

TCddaTreeWidget::TCddaTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
  setObjectName(QStringLiteral("m_trackList"));
  // Dragging rows out is how tracks are dropped elsewhere; Qt asks mimeData below when such a drag
  // begins.
  setDragEnabled(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformRowHeights(true);
  setRootIsDecorated(false);
  header()->setDefaultSectionSize(50);
  header()->setMinimumSectionSize(10);
}

QStringList TCddaTreeWidget::mimeTypes() const
{
  return {QStringLiteral("text/uri-list")};
}

QMimeData* TCddaTreeWidget::mimeData(const QList<QTreeWidgetItem*>) const
{
  // A null result means there is nothing to drag. That is also the answer when no row is selected
  // or the destination folder is unusable, and no message appears for either.
  if (!m_owner)
    return nullptr;
  TFileNameList names;
  // The names are those of the panel's format, the same the drop writes.
  if (!ExtractCdTracks(*m_owner, ECdTrackChoice::kSelected, ECdExtractKind::kNamesOnly, &names) ||
      names.isEmpty())
    return nullptr;
  // The caller takes ownership, and Qt's drag deletes the data when it is done. The list itself
  // holds only names; reading the CD waits for retrieveData.
  auto* data = new TCddaMimeData(m_owner);
  QList<QUrl> urls;
  for (const TFileName& name : names)
    urls << QUrl::fromLocalFile(name.qString());
  data->setUrls(urls);
  return data;
}

TCdGrabberWindow::TCdGrabberWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
  setObjectName(QStringLiteral("CdGrabber"));
  setWindowTitle(Tr("Import Audio CD"));
  setAttribute(Qt::WA_DeleteOnClose);
  (void)InitCdKit(); // a kit that did not start lists no drive, which the box shows
  // Counts this window as a user of the kit; the destructor's ReleaseCdKitUser is the counterpart,
  // so the two must stay paired.
  AcquireCdKitUser();
  CdReadSpeed() = std::max(CdReadSpeed(), 1);
  TCdGrabbingSettings& settings = CdGrabbingSettings();
  if (settings.timeStyle == 1)
    settings.timeStyle = int(ECdTimeStyle::kClock);
  // The fallback when no recent format is stored. "CdReader" is the key under which the destructor
  // stores the format and the format dialog is opened, so the three must agree.
  m_format = TAudioFileFormatConfig(TSamplePattern(kFormatInt16LE, 2, true, kSecondFrames), false);
  if (const TAudioFileFormatConfig* recent = FindRecentFormat("CdReader", 0, 0, nullptr, false))
    m_format = *recent;
  BuildForm();
  BuildMenus();
  // The index is a row of m_table, negative when there is no reader. Code that talks to the drive
  // tests m_chosen for that first.
  m_chosen = FillDeviceCombo(m_table, m_deviceCombo, int(ECdUseType::kCdReading));
  if (m_chosen >= 0) {
    // Kit calls work on this copy of the table row, which needs the host callbacks set anew each
    // time it is copied.
    m_entry = m_table[m_chosen];
    m_entry.hostInterface = &CdKitCallbacks();
    UpdateSpeedBox();
  }
  LoadControlsFromSettings();
  // Reads the check box that LoadControlsFromSettings has just set, and would write the wrong
  // style into the settings if it ran before.
  _FrameDisplayStyle();
  m_timer = startTimer(kPollMs, Qt::CoarseTimer);
  // _Refresh does nothing while the window is hidden, and the constructor ends before the caller
  // shows it. The short delay lets the show come first.
  QTimer::singleShot(1, this, &TCdGrabberWindow::_Refresh);
}

TCdGrabberWindow::~TCdGrabberWindow()
{
  (void)AddRecentFormat("CdReader", m_format);
  TCdGrabbingSettings& settings = CdGrabbingSettings();
  // The roll times have no slot of their own that saves them, so closing the window stores them.
  settings.prerollMs = PrerollMs();
  settings.postrollMs = PostrollMs();
  if (m_timer)
    killTimer(m_timer);
  // With true only the reader's name is written to the settings; m_entry is left alone this close
  // to the end.
  TakeDriveChoice(true);
  ReleaseCdKitUser();
}

void TCdGrabberWindow::BuildForm()
{
  auto* layout = new QVBoxLayout(this);
  m_menuBar = Named(new QMenuBar(this), "m_menuBar");
  layout->setMenuBar(m_menuBar);
  auto* drives = new QHBoxLayout;
  m_deviceCombo = Named(new QComboBox(this), "m_deviceCombo");
  m_speedCombo = Named(new QComboBox(this), "m_speedCombo");
  m_refreshCd = Named(new QPushButton(Tr("Refresh"), this), "m_refreshCd");
  m_eject = Named(new QPushButton(Tr("Eject"), this), "m_eject");
  drives->addWidget(new QLabel(Tr("Drive:"), this));
  drives->addWidget(m_deviceCombo, 1);
  drives->addWidget(new QLabel(Tr("Speed:"), this));
  drives->addWidget(m_speedCombo);
  drives->addWidget(m_refreshCd);
  drives->addWidget(m_eject);
  layout->addLayout(drives);

  m_trackList = new TCddaTreeWidget(this);
  m_trackList->SetOwner(this);
  SetUpTrackColumns();
  m_trackList->setMinimumHeight(180); // a disc's first tracks at least
  layout->addWidget(m_trackList, 1);

  m_range = Named(new QGroupBox(Tr("Range"), this), "m_range");
  auto* range = new QGridLayout(m_range);
  m_trackStart = Named(new TTimeEditControl(m_range), "m_trackStart");
  m_trackLength = Named(new TTimeEditControl(m_range), "m_trackLength");
  m_rangeBar = Named(new TScrollBar(Qt::Horizontal, m_range), "m_rangeBar");
  m_rangeBar->SetRangeResizable(true); // its slider's ends set the range's start and end
  range->addWidget(new QLabel(Tr("Start:"), m_range), 0, 0);
  range->addWidget(m_trackStart, 0, 1);
  range->addWidget(new QLabel(Tr("Length:"), m_range), 0, 2);
  range->addWidget(m_trackLength, 0, 3);
  range->addWidget(m_rangeBar, 1, 0, 1, 4);
  // Enabled by _NewTrackSelection once exactly one row is selected, because a range is relative to
  // one track.
  m_range->setEnabled(false);
  layout->addWidget(m_range);

  auto* options = new QGroupBox(Tr("Options"), this);
  auto* grid = new QGridLayout(options);
  m_trimSilence = Option(options, "m_trimSilence", "Trim Silence");
  m_autoRefresh = Option(options, "m_autoRefresh", "Automatically Refresh on CD Change");
  m_autoISRC = Option(options, "m_autoISRC", "Automatically Extract ISRC Codes");
  m_autoCdText = Option(options, "m_autoCdText", "Automatically Extract CD-Text");
  m_autoCddb = Option(options, "m_autoCddb", "Automatically Search Track Names on the Internet");
  m_japaneseCdText = Option(options, "m_japaneseCdText", "Use a Japanese CD-Text Decoder");
  m_createPeakFile = Option(options, "m_createPeakFile", "Create Peak File");
  m_grabPause0 = Option(options, "m_grabPause0", "Grab Pause before First Track (If Available)");
  m_playThroughMasterSection = Option(options, "m_playThroughMasterSection", "Play through Master Section");
  m_titleToAttr = Option(options, "m_titleToAttr", "Convert Titles and CD-Text to Meta-Data");
  m_timesWithCdFrames = Option(options, "m_timesWithCdFrames", "Show Times with CD Frame Units");
  m_ultraSafeMode = Option(options, "m_ultraSafeMode", "Ultra-Safe Mode (Slow)");
  m_ultraPasses = Named(new QSpinBox(options), "m_ultraPasses");
  m_ultraPasses->setRange(TCdGrabbingSettings::kMinUltraPasses, TCdGrabbingSettings::kMaxUltraPasses);
  QCheckBox* boxes[] = {m_trimSilence,    m_autoRefresh,       m_autoISRC,
                        m_autoCdText,     m_autoCddb,          m_japaneseCdText,
                        m_createPeakFile, m_grabPause0,        m_playThroughMasterSection,
                        m_titleToAttr,    m_timesWithCdFrames, m_ultraSafeMode};
  // Fills two columns row by row: box 5 lands in row 2, column 1. Twelve boxes take rows 0 to 5,
  // which is why the line with the passes and roll times goes into row 6. Another pair of boxes
  // would have to move it.
  for (int i = 0; i < 12; ++i)
    grid->addWidget(boxes[i], i / 2, i % 2);
  auto* passes = new QHBoxLayout;
  passes->addWidget(new QLabel(Tr("Identical readings:"), options));
  passes->addWidget(m_ultraPasses);
  m_preroll = Named(new TTimeEditControl(options), "m_preroll");
  m_postroll = Named(new TTimeEditControl(options), "m_postroll");
  for (TTimeEditControl* roll : {m_preroll, m_postroll}) {
    roll->SetFormat(TTimeEditControl::k_clock_ms);
    roll->SetMinMilliseconds(0);
    roll->SetMaxMilliseconds(TCdGrabbingSettings::kMaxRollMs);
  }
  passes->addWidget(new QLabel(Tr("Before Track:"), options));
  passes->addWidget(m_preroll);
  passes->addWidget(new QLabel(Tr("After Track:"), options));
  passes->addWidget(m_postroll);
  passes->addStretch();
  grid->addLayout(passes, 6, 0, 1, 2);
  layout->addWidget(options);

  auto* output = new QHBoxLayout;
  m_outFolder = Named(new QLineEdit(this), "m_outFolder");
  m_formatButton = Named(new QToolButton(this), "m_outputFormat");
  output->addWidget(new QLabel(Tr("Destination folder:"), this));
  output->addWidget(m_outFolder, 1);
  output->addWidget(new QLabel(Tr("Format:"), this));
  output->addWidget(m_formatButton);
  layout->addLayout(output);
  UpdateFormatButton();

  auto* buttons = new QHBoxLayout;
  m_selectAll = Named(new QPushButton(Tr("Select All"), this), "m_selectAll");
  m_play = Named(new QPushButton(Tr("Play"), this), "m_play");
  m_save = Named(new QPushButton(Tr("Save"), this), "m_save");
  buttons->addWidget(m_selectAll);
  buttons->addWidget(m_play);
  buttons->addStretch();
  buttons->addWidget(m_save);
  layout->addLayout(buttons);

  connect(m_deviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TCdGrabberWindow::_NewCdReader);
  connect(m_speedCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &TCdGrabberWindow::_NewSpeed);
  connect(m_trackList, &QTreeWidget::itemSelectionChanged, this, &TCdGrabberWindow::_NewTrackSelection);
  // Queued, so the editor opens after the list has finished handling the click or key that
  // activated the row.
  connect(m_trackList, &QTreeWidget::activated, this, &TCdGrabberWindow::_EditItem, Qt::QueuedConnection);
  connect(m_trackList, &QTreeWidget::itemChanged, this, &TCdGrabberWindow::_ItemChanged);
  connect(m_selectAll, &QPushButton::clicked, this, &TCdGrabberWindow::_SelectAll);
  connect(m_play, &QPushButton::clicked, this, &TCdGrabberWindow::_Play);
  connect(m_save, &QPushButton::clicked, this, &TCdGrabberWindow::_Save);
  connect(m_refreshCd, &QPushButton::clicked, this, &TCdGrabberWindow::_Refresh);
  connect(m_eject, &QPushButton::clicked, this, &TCdGrabberWindow::_Eject);
  connect(m_trackStart, &TTimeEditControl::SignalValueChanged, this, &TCdGrabberWindow::_NewStart);
  connect(m_trackLength, &TTimeEditControl::SignalValueChanged, this, &TCdGrabberWindow::_NewLength);
  connect(m_rangeBar, &TScrollBar::SignalNewScrollPosition, this, &TCdGrabberWindow::_RangeStart);
  connect(m_rangeBar, &TScrollBar::SignalResizedRange, this, &TCdGrabberWindow::_ResizedRange);
  connect(m_formatButton, &QToolButton::clicked, this, &TCdGrabberWindow::_EditOutputFormat);
  // Connected to clicked, which setChecked does not emit, so loading the settings into the boxes
  // does not save them back. The boxes for CD frames and for the Internet search are missing here
  // because they have slots of their own.
  for (QCheckBox* box :
       {m_trimSilence, m_autoISRC, m_autoCdText, m_createPeakFile, m_titleToAttr, m_playThroughMasterSection,
        m_autoRefresh, m_grabPause0, m_japaneseCdText, m_ultraSafeMode})
    connect(box, &QCheckBox::clicked, this, &TCdGrabberWindow::_SaveOptions);
  // Unlike clicked, valueChanged also fires when code sets the value, which is why
  // LoadControlsFromSettings blocks this box.
  connect(m_ultraPasses, qOverload<int>(&QSpinBox::valueChanged), this, &TCdGrabberWindow::_SaveOptions);
  connect(m_timesWithCdFrames, &QCheckBox::clicked, this, &TCdGrabberWindow::_FrameDisplayStyle);
  connect(m_autoCddb, &QCheckBox::clicked, this, &TCdGrabberWindow::_AutoCddb);
}

void TCdGrabberWindow::BuildMenus()
{
  QMenu* cd = m_menuBar->addMenu(Tr("&CD"));
  cd->setObjectName(QStringLiteral("MenuCdGrabber"));
  // Creates an action, gives it its object name and connects it to a slot of this window; the
  // pointer is returned though no call here uses it.
  auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add(cd, "ActCddaRefresh", Tr("Refresh"), &TCdGrabberWindow::_Refresh);
  add(cd, "ActCddaInfo", Tr("CD Info..."), &TCdGrabberWindow::_ActCddaInfo);
  add(cd, "ActCddaISRC", Tr("Extract ISRC Codes"), &TCdGrabberWindow::_ActCddaISRC);
  add(cd, "ActExtractCDText", Tr("Extract CD-Text"), &TCdGrabberWindow::_ActExtractCDText);
  add(cd, "ActExamineCDText", Tr("Examine CD-Text..."), &TCdGrabberWindow::_ActExamineCDText);
  cd->addSeparator();
  add(cd, "ActConvertToMontage", Tr("Convert CD to Audio Montage"), &TCdGrabberWindow::_ActConvertToMontage);
  add(cd, "ActConvertToMontageSel", Tr("Convert Selected Tracks to Audio Montage"),
      &TCdGrabberWindow::_ActConvertToMontageSel);
  cd->addSeparator();
  add(cd, "ActCddaEject", Tr("Eject"), &TCdGrabberWindow::_Eject);
  QMenu* names = m_menuBar->addMenu(Tr("&Track Names"));
  names->setObjectName(QStringLiteral("MenuCdTrackNames"));
  struct TPattern
  {
    const char* name;
    const char* text;
    const char* pattern;
    bool before;
  };
  // Has to be static: the lambdas connected below keep references to these rows and run long after
  // this function has returned. The %s is replaced with the row's number, and the last field puts
  // it before the name.
  static const TPattern kPatterns[] = {
      {"ActRenameCdTrack_XX", "Name XX", " %s", false},
      {"ActRenameCdTrack__XX", "Name_XX", "_%s", false},
      {"ActRenameCdTrack_PXXP", "Name (XX)", " (%s)", false},
      {"ActRenameCdTrackXX_", "XX Name", "%s ", true},
      {"ActRenameCdTrackXX__", "XX_Name", "%s_", true},
      {"ActRenameCdTrackPXXP_", "(XX) Name", "(%s) ", true},
  };
  for (const TPattern& pattern : kPatterns) {
    QAction* action = names->addAction(Tr(pattern.text));
    action->setObjectName(QLatin1String(pattern.name));
    connect(action, &QAction::triggered, this,
            [this, &pattern] { Renumber(QString::fromLatin1(pattern.pattern), pattern.before); });
  }
  QMenu* freeDb = m_menuBar->addMenu(Tr("&FreeDB"));
  freeDb->setObjectName(QStringLiteral("MenuFreeDb"));
  add(freeDb, "ActCddbLookup", Tr("Search Track Names on the Internet..."),
      &TCdGrabberWindow::_ActFreeDbLookup);
  add(freeDb, "ActCddbSubmit", Tr("Submit Track Names..."), &TCdGrabberWindow::_ActFreeDbSubmit);
}

void TCdGrabberWindow::LoadControlsFromSettings()
{
  // Setting the value below would otherwise run _SaveOptions, which copies all the controls into
  // the settings while they are still being loaded from there.
  const QSignalBlocker blockPasses(m_ultraPasses);
  const TCdGrabbingSettings& settings = CdGrabbingSettings();
  m_outFolder->setText(settings.TrackFolder().qString());
  m_trimSilence->setChecked(settings.trimSilence);
  m_autoRefresh->setChecked(settings.autoRefresh);
  m_autoISRC->setChecked(settings.autoReadIsrc);
  m_autoCdText->setChecked(settings.autoReadCdText);
  m_autoCddb->setChecked(settings.autoCddb);
  m_japaneseCdText->setChecked(settings.japaneseCdText);
  m_createPeakFile->setChecked(settings.createPeakFile);
  m_grabPause0->setChecked(settings.extractPause0);
  m_playThroughMasterSection->setChecked(settings.playThroughMaster);
  m_titleToAttr->setChecked(settings.titlesToMetadata);
  m_timesWithCdFrames->setChecked(settings.timeStyle == int(ECdTimeStyle::kCdFrames));
  m_ultraSafeMode->setChecked(settings.ultraSafe);
  m_ultraPasses->setValue(settings.ultraPasses);
  m_preroll->SetMs(settings.prerollMs);
  m_postroll->SetMs(settings.postrollMs);
}

void TCdGrabberWindow::SetUpTrackColumns()
{
  m_trackList->setColumnCount(7);
  // The order is shared with RebuildTrackList, which fills the cells by column number, and with
  // _ItemChanged, which takes column 0 for the name. The two untitled columns carry an icon and a
  // tool tip instead.
  m_trackList->setHeaderLabels({CdTrackWord(), Tr("Start"), Tr("Length"), QString(), QString(),
                                QStringLiteral("ISRC"), Tr("CD-Text")});
  m_trackList->headerItem()->setToolTip(3, Tr("Copy protected"));
  m_trackList->headerItem()->setToolTip(4, Tr("Pre-emphasis"));
  m_trackList->headerItem()->setIcon(3, Icon(QStringLiteral("locked_itemviewheader 12")));
  m_trackList->headerItem()->setIcon(4, Icon(QStringLiteral("cd_emphasis 16")));
  QHeaderView* header = m_trackList->header();
  header->setSectionResizeMode(0, QHeaderView::Interactive);
  // Times, marks and ISRC fit themselves to their contents; the name and CD-Text columns on either
  // side stay at the width the user gives them.
  for (int column = 1; column < 6; ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(6, QHeaderView::Interactive);
  header->resizeSection(0, 220);
}

// Reads the drive from the combo box. With keep false, m_chosen and m_entry are replaced by the
// box's choice; with keep true they stay as they are. Either way the settings receive the reader's
// name if a drive is chosen.
void TCdGrabberWindow::TakeDriveChoice(bool keep)
{
  TCdGrabbingSettings& settings = CdGrabbingSettings();
  const QVariant data = m_deviceCombo->currentData();
  const int chosen = data.isValid() ? data.toInt() : 0;
  if (!keep) {
    m_chosen = chosen;
    if (m_chosen >= 0 && m_chosen < kCdrTableSize) {
      m_entry = m_table[m_chosen];
      m_entry.hostInterface = &CdKitCallbacks();
    } else {
      // A choice outside the table clears the entry too, so no data of the former drive stays
      // behind the index -1.
      m_chosen = -1;
      m_entry = TCdrEntry{};
    }
  }
  if (m_chosen >= 0) {
    const TCdrEntry& drive = m_table[m_chosen];
    // Drives with bus addresses are stored with them, so that two of the same model can be told
    // apart: vendor V, name N, adapter 1 and target 0 give "V N (1:0:0)". If either address is
    // negative, the bare name is stored.
    settings.reader = drive.hostAdapterId < 0 || drive.targetId < 0
                          ? QByteArray(drive.name)
                          : QStringLiteral("%1 %2 (%3:%4:0)")
                                .arg(QString::fromLatin1(drive.vendor), QString::fromLatin1(drive.name))
                                .arg(drive.hostAdapterId)
                                .arg(drive.targetId)
                                .toLatin1();
  }
}

void TCdGrabberWindow::_NewCdReader()
{
  TakeDriveChoice(false);
  if (m_chosen >= 0) {
    RememberedCdDeviceId(int(ECdUseType::kCdReading)) = ComputeCdDeviceId(m_table[m_chosen]);
    UpdateSpeedBox();
  }
  // The disc is read from the event loop, once the combo box has finished its own change, and not
  // inside its signal.
  QTimer::singleShot(1, this, &TCdGrabberWindow::_Refresh);
}

void TCdGrabberWindow::UpdateSpeedBox()
{
  const TScopedWaitCursor wait;
  TCdrInfo info{};
  const bool failed = GetDriveInfo(m_entry, info) != 0;
  // Kept for the extraction, which passes the flags to the sector reader.
  m_mediumFlags = info.mediumFlags;
  // Refilling the box changes its current row, and without the blocker _NewSpeed would store each
  // passing value as the user's speed.
  const QSignalBlocker blocker(m_speedCombo);
  // The user's speed is saved before the rows are replaced, so that it can be handed to the new
  // list as the speed to keep.
  if (m_speedCombo->count() > 0 && m_speedCombo->currentData().isValid())
    CdReadSpeed() = m_speedCombo->currentData().toInt();
  FillWriteSpeedCombo(m_speedCombo, info, failed, CdReadSpeed(), 0);
}

void TCdGrabberWindow::_NewSpeed()
{
  if (m_speedCombo->currentData().isValid())
    CdReadSpeed() = m_speedCombo->currentData().toInt();
}

void TCdGrabberWindow::_Refresh()
{
  if (!isVisible())
    return;
  m_disc.Clear();
  // The FreeDB record belongs to the former disc; its titles and category must not reach a look-up
  // or a submission for the new one.
  m_freeDbDisc = Cddb::DiscInfo();
  bool autoIsrc = false;
  if (m_chosen >= 0) {
    const TScopedWaitCursor wait;
    if (ReadTableOfContents(m_entry, m_disc)) {
      // The current state is noted, so that the next poll does not take the disc just read for a
      // change and read it a second time.
      int state = 0;
      if (ReadDriveState(m_entry, state, true))
        m_lastDriveState = state;
      const TCdGrabbingSettings& settings = CdGrabbingSettings();
      if (settings.autoReadCdText && m_disc.TrackCount() > 0)
        (void)ReadCdText(m_entry, m_disc, settings.japaneseCdText);
      autoIsrc = settings.autoReadIsrc && m_disc.TrackCount() > 0;
    }
  }
  // Posted, not called, because the scan opens a progress window of its own; the list is rebuilt
  // before the event loop can reach it.
  if (autoIsrc)
    QTimer::singleShot(0, this, &TCdGrabberWindow::_ActCddaISRC);
  RebuildTrackList();
  // Runs after the list is filled, so the user sees the tracks under their present names while the
  // request is waiting.
  if (m_disc.TrackCount() > 0 && CdGrabbingSettings().autoCddb)
    _ActFreeDbLookup();
  // The speeds and medium flags are asked again with each refresh, since the medium may have
  // changed too.
  if (m_chosen >= 0)
    UpdateSpeedBox();
}

void TCdGrabberWindow::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_timer) {
    QWidget::timerEvent(event);
    return;
  }
  // The drive is left in peace while an extraction or an ISRC scan uses it. Both run under modal
  // windows whose event loops keep this timer firing, so the two flags are what holds the poll
  // back.
  if (!isVisible() || !m_pollingAllowed || !CdGrabbingSettings().autoRefresh || m_reading || m_chosen < 0)
    return;
  int state = 0;
  if (!ReadDriveState(m_entry, state, false))
    return;
  // Only a change between "ready" and "no disc" reads the disc again.
  if ((state == 0 || state == 1) && state != m_lastDriveState) {
    // Stored before the refresh, which notes the state only when it could read the disc. For an
    // empty drive it does not, and the same change would then trigger a refresh at every poll.
    m_lastDriveState = state;
    _Refresh();
  }
}

void TCdGrabberWindow::closeEvent(QCloseEvent* event)
{
  // The window still exists after this call, since WA_DeleteOnClose deletes it later. Until then
  // the QPointer would go on returning it, and a new command would raise a window that is about to
  // vanish.
  QWidget::closeEvent(event);
  // A closed window goes; the next command makes a new one.
  if (event->isAccepted() && WindowPointer() == this)
    WindowPointer() = nullptr;
}

int TCdGrabberWindow::RowCount() const
{
  return m_trackList->topLevelItemCount();
}

std::vector<int> TCdGrabberWindow::SelectedRows() const
{
  std::vector<int> rows;
  // Walks the list from top to bottom, so the rows come in disc order, whatever order they were
  // clicked in.
  for (int row = 0; row < RowCount(); ++row)
    if (m_trackList->topLevelItem(row)->isSelected())
      rows.push_back(row);
  return rows;
}

// Draws the whole list anew from m_disc. This drops the selection, and with it the range, so
// callers must not count on rows staying selected. A column of 0 or more is also fitted to its
// contents.
void TCdGrabberWindow::RebuildTrackList(int column)
{
  // Without it each text set below would reach _ItemChanged as if the user had edited it. The
  // change of selection is silenced as well, which is why _NewTrackSelection is called by hand at
  // the end.
  const QSignalBlocker blocker(m_trackList);
  m_trackList->clear();
  for (int k = 0; k < m_disc.TrackCount(); ++k) {
    const TCddaTrackEntry& track = m_disc.tracks[size_t(k)];
    auto* row = new QTreeWidgetItem(m_trackList);
    row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    // value() gives an empty text when there are fewer names than tracks, where an index would be
    // out of range.
    row->setText(0, m_disc.names.value(k));
    row->setText(1, TimeText(track.first));
    row->setText(2, TimeText(track.Length()));
    // The track's index, by which _ItemChanged finds the name to change.
    row->setData(0, kUserRole, k);
    static const QIcon check = Icon(QStringLiteral("check 12"));
    row->setIcon(3, track.copyProtected ? check : QIcon());
    row->setIcon(4, track.preEmphasis ? check : QIcon());
    row->setText(5, QString::fromLatin1(track.isrc));
    // Joins the texts that are present and skips empty ones, so "A" and "B" with nothing between
    // them read "A / B".
    QStringList summary;
    for (int text = 1; text <= 5; ++text)
      if (!track.cdText.texts[size_t(text)].isEmpty())
        summary << track.cdText.texts[size_t(text)];
    row->setText(6, summary.join(QStringLiteral(" / ")));
  }
  if (column >= 0)
    m_trackList->resizeColumnToContents(column);
  _NewTrackSelection();
}

void TCdGrabberWindow::_EditItem(const QModelIndex& index)
{
  // Activating any cell of a row edits its name, the one column that is written back.
  if (QTreeWidgetItem* row = m_trackList->topLevelItem(index.row()))
    m_trackList->editItem(row, 0);
}

void TCdGrabberWindow::_ItemChanged(QTreeWidgetItem* item, int column)
{
  if (column != 0 || !item)
    return;
  const int track = item->data(0, kUserRole).toInt();
  // The name goes straight into m_disc, so later extractions, look-ups and rebuilds use it.
  if (track >= 0 && track < m_disc.names.size())
    m_disc.names[track] = item->text(0);
}

void TCdGrabberWindow::_SelectAll()
{
  m_trackList->selectAll();
  m_trackList->setFocus();
  _NewTrackSelection();
}

void TCdGrabberWindow::_NewTrackSelection()
{
  // Set while the range controls are being filled below, so that a signal coming back here does
  // not start over.
  if (m_updating)
    return;
  const std::vector<int> rows = SelectedRows();
  m_range->setEnabled(rows.size() == 1);
  if (rows.size() == 1) {
    m_updating = true;
    const int32_t sectors = m_disc.tracks[size_t(rows.front())].Length();
    {
      // The start returns to 0 before the limits are set, because SetRangeLimits works out the
      // greatest length from the start it finds. The length follows last, since the limits of the
      // former track could cut it short.
      const QSignalBlocker start(m_trackStart);
      m_trackStart->SetMs(0);
    }
    SetRangeLimits(sectors);
    {
      const QSignalBlocker length(m_trackLength);
      m_trackLength->SetInitValueInt64(int64_t(sectors) * kCdFramesPerSector);
    }
    SetRangeBar(0, sectors);
    m_updating = false;
  }
  // Any selection also stores the folder as it is typed now, as the edit field has no slot that
  // does so.
  if (!rows.empty())
    CdGrabbingSettings().trackFolder = TFileName(DestinationFolder());
  m_selectAll->setEnabled(RowCount() > 0 && int(rows.size()) < RowCount());
  m_play->setEnabled(rows.size() == 1);
  m_save->setEnabled(!rows.empty());
}

// Allows a start up to one second before the track's end, and a length from one second up to the
// rest, rounded up to whole seconds. A track of 100 sectors has 58800 frames: the start may reach
// 14700, and the length from start 0 may reach 88200. Rounding up also keeps the maximum from
// falling below the minimum on a track shorter than a second.
void TCdGrabberWindow::SetRangeLimits(int32_t sectors)
{
  const QSignalBlocker start(m_trackStart);
  const QSignalBlocker length(m_trackLength);
  const int64_t frames = int64_t(sectors) * kCdFramesPerSector;
  m_trackStart->SetMinMax(0, double(std::max<int64_t>(frames - kSecondFrames, 0)));
  const int64_t startSectors = int64_t(m_trackStart->Value()) / kCdFramesPerSector;
  const int64_t rest = (sectors - startSectors) * kCdFramesPerSector;
  m_trackLength->SetMinMax(kSecondFrames, double((rest + kSecondFrames - 1) / kSecondFrames * kSecondFrames));
}

void TCdGrabberWindow::SetRangeBar(int32_t start, int32_t length)
{
  const std::vector<int> rows = SelectedRows();
  if (rows.size() != 1)
    return;
  const int32_t total = m_disc.tracks[size_t(rows.front())].Length();
  const QSignalBlocker blocker(m_rangeBar);
  // The length field may exceed the track because its maximum is rounded up, so the slider is cut
  // to the track. The last value, a twentieth of the length, is kept from becoming 0 on short
  // ranges.
  m_rangeBar->SetMetrics(start, total, std::min(length, total), std::max(1, length / 20));
}

void TCdGrabberWindow::_RangeStart(qint64 position)
{
  {
    // Moving the slider keeps the length. Without the blocker _NewStart would run and might
    // shorten it.
    const QSignalBlocker blocker(m_trackStart);
    m_trackStart->SetInitValueInt64(int64_t(position) * kCdFramesPerSector);
  }
  SetRangeBar(position, int32_t(m_trackLength->Value() / kCdFramesPerSector));
}

void TCdGrabberWindow::_ResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction)
{
  // An empty bar has no track behind it, and a fraction of nothing gives no length.
  const qint64 total = m_rangeBar->GetMetrics().total;
  if (total <= 0)
    return;
  // All in sectors from here. With start 100, length 200 and a total of 1000, dragging the start
  // edge to a fraction of 0.25 leaves a room of 300 and a length of 250; the end stays at 300, so
  // the new start is 50.
  qint64 start = qint64(m_trackStart->Value()) / kCdFramesPerSector;
  const qint64 oldLength = qint64(m_trackLength->Value()) / kCdFramesPerSector;
  // Never below a second, never past either end of the track.
  const qint64 room = fixedEdge == TScrollBar::kFixedEnd ? start + oldLength : total - start;
  // The room is applied last and wins over the one-second minimum, so on a very short track the
  // range ends at the track's edge.
  const qint64 length =
      std::min(std::max<qint64>(std::llround(fraction * double(total)), kCdSectorsPerSecond),
               std::max<qint64>(room, 1));
  if (fixedEdge == TScrollBar::kFixedEnd) {
    start = std::max<qint64>(start + oldLength - length, 0);
    const QSignalBlocker blocker(m_trackStart);
    m_trackStart->SetInitValueInt64(start * kCdFramesPerSector);
  }
  {
    const QSignalBlocker blocker(m_trackLength);
    m_trackLength->SetInitValueInt64(length * kCdFramesPerSector);
  }
  SetRangeBar(int32_t(start), int32_t(length));
}

void TCdGrabberWindow::_NewStart(double samples)
{
  const int64_t start = int64_t(samples) / kCdFramesPerSector;
  int64_t length = int64_t(m_trackLength->Value()) / kCdFramesPerSector;
  // Sectors left between the range's end and the length field's maximum; negative when the new
  // start pushes the end beyond it. With a maximum of 300, start 100 and length 250 the room is
  // -50, and the length becomes 250 - 50 - 75 = 125, though it is not cut below 75.
  const int64_t room = int64_t(m_trackLength->Maximum()) / kCdFramesPerSector - (start + length);
  if (room < kCdSectorsPerSecond) {
    length = std::max<int64_t>(length + room - kCdSectorsPerSecond, kCdSectorsPerSecond);
    const QSignalBlocker blocker(m_trackLength);
    m_trackLength->SetInitValueInt64(length * kCdFramesPerSector);
  }
  SetRangeBar(int32_t(start), int32_t(length));
}

void TCdGrabberWindow::_NewLength(double samples)
{
  // Only the bar follows a new length; the start stays where it is.
  SetRangeBar(int32_t(int64_t(m_trackStart->Value()) / kCdFramesPerSector),
              int32_t(int64_t(samples) / kCdFramesPerSector));
}

// Frames are sample frames here, 44100 a second, not the CD's frames of 75 a second.
int64_t TCdGrabberWindow::RangeStartFrames() const
{
  return int64_t(m_trackStart->Value());
}

int64_t TCdGrabberWindow::RangeLengthFrames() const
{
  return int64_t(m_trackLength->Value());
}

int TCdGrabberWindow::PrerollMs() const
{
  return int(m_preroll->GetMs());
}

int TCdGrabberWindow::PostrollMs() const
{
  return int(m_postroll->GetMs());
}

QString TCdGrabberWindow::DestinationFolder() const
{
  return m_outFolder->text().trimmed();
}

bool TCdGrabberWindow::CheckDestinationFolder(bool showMessage)
{
  const TFileName folder(DestinationFolder());
  bool valid = !folder.IsEmpty() && folder.HasGoodFormat();
  if (valid) {
    try {
      // The check takes the path of a file, so a made-up name in the folder stands in for the
      // tracks to come. A failure arrives as an exception and counts as an invalid folder.
      TFile::EnsureWritablePath(TFileName(QDir(folder.qString()).filePath(QStringLiteral("x"))));
    } catch (const TException&) {
      valid = false;
    }
  }
  if (!valid && showMessage) {
    ExclamMessage(
        Tr("You must specify a valid destination folder at the bottom of the dialog.\nCD tracks will "
           "be saved to this location."));
    m_outFolder->setFocus();
  }
  return valid;
}

void TCdGrabberWindow::_SaveOptions()
{
  // Whichever control was used, all of them are copied, so each must already show its setting when
  // this runs. The time style is left to _FrameDisplayStyle.
  TCdGrabbingSettings& settings = CdGrabbingSettings();
  settings.trimSilence = m_trimSilence->isChecked();
  settings.autoReadIsrc = m_autoISRC->isChecked();
  settings.autoReadCdText = m_autoCdText->isChecked();
  settings.autoCddb = m_autoCddb->isChecked();
  settings.japaneseCdText = m_japaneseCdText->isChecked();
  settings.createPeakFile = m_createPeakFile->isChecked();
  settings.extractPause0 = m_grabPause0->isChecked();
  settings.playThroughMaster = m_playThroughMasterSection->isChecked();
  settings.ultraSafe = m_ultraSafeMode->isChecked();
  settings.ultraPasses = m_ultraPasses->value();
  settings.titlesToMetadata = m_titleToAttr->isChecked();
  settings.autoRefresh = m_autoRefresh->isChecked();
}

void TCdGrabberWindow::_FrameDisplayStyle()
{
  const bool frames = m_timesWithCdFrames->isChecked();
  CdGrabbingSettings().timeStyle = int(frames ? ECdTimeStyle::kCdFrames : ECdTimeStyle::kClock);
  // Samples at the CD's rate, shown as CD frames (75 a second) or as clock time.
  TTimeMetrics metrics(kSecondFrames);
  // The unit below a second: 75 CD frames, or 1000 milliseconds for clock time.
  metrics.m_framesPerSecond = frames ? kCdSectorsPerSecond : 1000;
  const ETimeFormat format = frames ? kTimeFormatCdTimecode : kTimeFormatClockSeconds;
  m_trackStart->_SetTimeFormat(format, metrics);
  m_trackLength->_SetTimeFormat(format, metrics);
  // The list's times are finished texts and have to be written again in the new style; the
  // selection is lost with them.
  RebuildTrackList();
}

void TCdGrabberWindow::_AutoCddb()
{
  CdGrabbingSettings().autoCddb = m_autoCddb->isChecked();
}

void TCdGrabberWindow::_Eject()
{
  if (m_chosen >= 0)
    ToggleDriveTray(m_entry, false);
}

void TCdGrabberWindow::_Save()
{
  (void)ExtractCdTracks(*this, ECdTrackChoice::kSelected, ECdExtractKind::kSave);
}

void TCdGrabberWindow::_Play()
{
  const std::vector<int> rows = SelectedRows();
  // A preview plays the plan's single range, so it needs one row and a drive.
  if (rows.size() != 1 || m_chosen < 0)
    return;
  (void)ExtractCdTracks(*this, ECdTrackChoice::kSelected, ECdExtractKind::kPreview);
}

void TCdGrabberWindow::ExtractToMontage(bool selectedOnly)
{
  (void)ExtractCdTracks(*this, selectedOnly ? ECdTrackChoice::kSelected : ECdTrackChoice::kAll,
                        ECdExtractKind::kMontage);
}

void TCdGrabberWindow::_ActConvertToMontage()
{
  ExtractToMontage(false);
}

void TCdGrabberWindow::_ActConvertToMontageSel()
{
  ExtractToMontage(true);
}

void TCdGrabberWindow::_ActCddaISRC()
{
  if (m_chosen < 0 || m_disc.TrackCount() == 0)
    return;
  // The progress window runs the event loop while the scan's thread uses the drive, so the poll
  // must keep away until the scan is over.
  m_pollingAllowed = false;
  {
    // A drive's scan is bounded by its own timeouts. The record is touched
    // only after the thread ended.
    TScanCD scan(m_entry, m_disc);
    (void)RunIsrcScan(this, scan);
  }
  m_pollingAllowed = true;
  RebuildTrackList();
}

void TCdGrabberWindow::_ActExtractCDText()
{
  if (m_chosen < 0)
    return;
  {
    // The block ends the wait cursor before the list is rebuilt.
    const TScopedWaitCursor wait;
    (void)ReadCdText(m_entry, m_disc, CdGrabbingSettings().japaneseCdText);
  }
  RebuildTrackList();
}

void TCdGrabberWindow::_ActCddaInfo()
{
  QString catalog;
  if (m_chosen >= 0)
    catalog = FormatCatalogNumber(ReadCatalogNumber(m_entry, m_disc));
  // Adds up the tracks alone, so gaps between them are not counted. The division drops the part of
  // a second: 60000 sectors give 800 seconds.
  int64_t sectors = 0;
  for (const TCddaTrackEntry& track : m_disc.tracks)
    sectors += track.Length();
  InfoMessage(Tr("Number of Tracks: %1\nTotal Length: %2\nMedia Catalog Number (EAN): %3")
                  .arg(m_disc.TrackCount())
                  .arg(DurationToText(sectors / kCdSectorsPerSecond))
                  .arg(catalog.isEmpty() ? Tr("Not Available") : catalog));
}

void TCdGrabberWindow::_ActExamineCDText()
{
  if (m_chosen < 0)
    return;
  (void)ReadCdText(m_entry, m_disc, CdGrabbingSettings().japaneseCdText);
  RebuildTrackList();
  // The album's texts come first, so the entry at index n belongs to track n, and the browser
  // opens on the album at 0.
  QList<TCdTextInfo> texts{m_disc.albumCdText};
  for (const TCddaTrackEntry& track : m_disc.tracks)
    texts << track.cdText;
  RunCdTextBrowser(window(), texts, 0);
}

void TCdGrabberWindow::_ActFreeDbLookup()
{
  // The names are passed by reference and changed in place, which is why the list is rebuilt
  // whatever the outcome. The record stays in m_freeDbDisc, where a later submission takes it up.
  LookUpFreeDb(this, TableOfContentsOf(m_disc), m_freeDbDisc, m_disc.names);
  RebuildTrackList();
}

void TCdGrabberWindow::_ActFreeDbSubmit()
{
  // The track word lets the submission recognise names that were never changed from "Track 01" and
  // the like, and refuse them.
  SubmitToFreeDb(this, TableOfContentsOf(m_disc), m_freeDbDisc, m_disc.names, CdTrackWord());
}

void TCdGrabberWindow::Renumber(const QString& pattern, bool before)
{
  // Renames all tracks, not just the selected ones, since the digits to trim are recognised by
  // comparing every name.
  m_disc.names = RenumberTrackNames(m_disc.names, pattern, before);
  RebuildTrackList();
}

void TCdGrabberWindow::UpdateFormatButton()
{
  m_formatButton->setText(m_format.GetDisplayTitle(true, true));
}

void TCdGrabberWindow::_EditOutputFormat()
{
  // The selection points at m_format itself, so the dialog's choice lands there and only the
  // button's text is left to update.
  TAudioFileFormatSelection selection(&m_format, false);
  const TSamplePattern pattern(kFormatInt16LE, 2, true, kSecondFrames);
  if (EditAudioFileFormat(this, "CdReader", selection, &pattern, 1, {}))
    UpdateFormatButton();
}

TCdGrabberWindow* ShowCdGrabberWindow(QWidget* parent)
{
  // A reference to the shared pointer, so that the assignment below is remembered for the next
  // command. The parent matters only when a window is created; an open one keeps its own.
  QPointer<TCdGrabberWindow>& window = WindowPointer();
  if (!window)
    window = new TCdGrabberWindow(parent);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

TCdGrabberWindow* CdGrabberWindow()
{
  // Null while no window is open.
  return WindowPointer();
}
