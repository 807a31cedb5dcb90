// The montage view's status bar: the mouse position, the cursor, range,
// zoom and properties indicators, the master-section bypass button and the
// hint messages of the track area.
#include "engine/montage/MontageRenderStart.h"
#include "foundation/core/NumberTexts.h"
#include "framework/shell/TCommonTexts.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/TStatusIndicatorRow.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/StatusBarHelp.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/WaveViewIcons.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMutexLocker>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMontageView", text);
}

} // namespace

// The families are asked in order and the first one that has the slot runs it; when none has it
// the click has no effect.
void TMontageView::RunIndicatorCommand(const char* slot)
{
  // The indicators' slots are commands of the view's families.
  for (QObject* family : std::as_const(m_commandFamilies))
    if (RunCommandSlot(family, slot))
      return;
}

// The cursor, range, zoom and properties indicators follow one order: the widget, the connections
// that refresh it, then a direct call for its first text, as signals report only later changes.
// The track area, the scroll bars, the headers and the montage must exist before this runs,
// because filling the range button also updates the scroll bars.
void TMontageView::BuildStatusBar()
{
  ProgressControl().Init(m_statusBar);
  // One row of permanent widgets, added to the bar at the end.
  // It never grows past the view: in a narrow view the properties and the
  // zoom indicators go out of sight first, the bypass button never.
  auto* permanent = new TStatusIndicatorRow(m_statusBar);
  m_positionLabel = new QLabel(permanent);
  connect(m_trackArea, &TTrackArea::SignalMouseFramePosition, this,
          &TMontageView::_ChangedMouseFramePosition);

  m_cursorButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("edit_cursor 12")), permanent);
  // The command is looked up by slot name at the time of the click, so the command families need
  // not exist yet while the bar is built.
  connect(m_cursorButton, &TStatusBarLabel::SignalLeftClick, this,
          [this] { RunIndicatorCommand("_ActMoveCursorCustom"); });
  connect(m_cursorButton, &TStatusBarLabel::SignalRightClick, this,
          [this] { RunIndicatorCommand("_ActScrollToCursor"); });
  m_cursorButton->setToolTip(Tr("Audio Information at Edit Cursor"));
  m_cursorButton->setWhatsThis(StatusBarRichText(
      Tr("Displays audio information where the mouse cursor hovers.") +
      Tr("<br><br><b>Left click:</b> %1.<br><br><b>Right click:</b> %2")
          .arg(CommandHelpText("ActMoveCursorCustom"), CommandHelpText("ActScrollToCursor"))));
  // Three things change this text: the position itself, the sample rate that turns frames into
  // time, and the time format.
  connect(m_montage, &TAudioObject::SignalNewCursorPosition, this, &TMontageView::_UpdatedCursorPosition);
  connect(m_montage, &TAudioObject::SignalUpdatedSampleRate, this, &TMontageView::_UpdatedCursorPosition);
  connect(this, &TAudioObjectWidget::SignalNewTimeFormat, this, &TMontageView::_UpdatedCursorPosition);
  _UpdatedCursorPosition();

  m_rangeButton = new TStatusBarLabel(permanent);
  connect(m_rangeButton, &TStatusBarLabel::SignalLeftClick, this,
          [this] { RunIndicatorCommand("_ZoomOutSelectionOrAll"); });
  m_rangeButton->setToolTip(Tr("Audio Range Indicator"));
  m_rangeButton->setWhatsThis(
      StatusBarRichText(Tr("Displays the total audio length or the length of the active clip.") +
                        Tr("<br><br><b>Left click:</b> %1.").arg(Tr("Zoom to range"))));
  // The button can show a selection, a clip or the whole montage, so it listens to what can change
  // which of them applies or how long it is; a source left out would leave an old length in place.
  connect(m_montage, &TAudioObject::SignalUpdatedSelectedRange, this, &TMontageView::_UpdatedSelectionRange);
  connect(m_montage, &TMontage::SignalActiveClip, this, &TMontageView::_UpdatedSelectionRange);
  connect(m_montage, &TAudioObject::SignalNewSize, this, &TMontageView::_UpdatedSelectionRange);
  connect(m_montage, &TAudioObject::SignalUpdatedSampleRate, this, &TMontageView::_UpdatedSelectionRange);
  connect(m_trackArea, &TTrackArea::SignalMontageChanged, this, &TMontageView::_UpdatedSelectionRange);
  connect(this, &TAudioObjectWidget::SignalNewTimeFormat, this, &TMontageView::_UpdatedSelectionRange);
  _UpdatedSelectionRange();

  m_zoomButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("zoom 12")), permanent);
  connect(m_zoomButton, &TStatusBarLabel::SignalLeftClick, this,
          [this] { RunIndicatorCommand("_MontageZoomMenu"); });
  connect(m_zoomButton, &TStatusBarLabel::SignalRightClick, this,
          [this] { RunIndicatorCommand("_ActZoomCustom"); });
  m_zoomButton->setToolTip(Tr("Zoom Indicator"));
  m_zoomButton->setWhatsThis(StatusBarRichText(
      Tr("Displays the zoom factor (pixels: samples)") +
      Tr("<br><br><b>Left click:</b> %1.<br><br><b>Right click:</b> %2")
          .arg(CommandHelpText("ActZoomCustom"), Tr("Menu with various zooming functions."))));
  connect(m_trackArea, &TTrackArea::SignalSceneZoomingX, this, &TMontageView::_UpdatedSceneZoomingX);
  _UpdatedSceneZoomingX();

  m_propertiesButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("info 12")), permanent);
  connect(m_propertiesButton, &TStatusBarLabel::SignalAnyClick, this,
          [this] { RunIndicatorCommand("_ActEditMontageAudioProperties"); });
  m_propertiesButton->setProperty("_zid_CommandKey", QByteArray("ActEditMontageAudioProperties"));
  m_propertiesButton->setToolTip(Tr("Audio Montage Properties"));
  m_propertiesButton->setWhatsThis(StatusBarRichText(
      Tr("Displays the audio properties.") +
      Tr("<br><br><b>Left click:</b> %1").arg(CommandHelpText("ActEditMontageAudioProperties"))));
  connect(m_montage, &TAudioObject::SignalUpdatedSampleRate, this, &TMontageView::_UpdatedAudioProperties);
  connect(m_montage, &TAudioObject::SignalUpdatedChannels, this, &TMontageView::_UpdatedAudioProperties);
  // A montage built from audio files or given another channel layout tells
  // it through its notifications (while this view is the active one).
  _UpdatedAudioProperties();

  BuildBypassButton(permanent);

  // The four indicators side by side as one group, then the bypass button.
  permanent->AddWidget(m_positionLabel, 0, 2);
  // The last number ranks how long a widget stays as the view narrows: properties (0) goes first,
  // then zoom (1), mouse position (2), range (3) and cursor (4).
  permanent->AddWidget(m_cursorButton, TStatusIndicatorRow::kGap, 4);
  permanent->AddWidget(m_rangeButton, 0, 3);
  permanent->AddWidget(m_zoomButton, 0, 1);
  permanent->AddWidget(m_propertiesButton, 0, 0);
  permanent->AddWidget(m_bypassButton, TStatusIndicatorRow::kGap, TStatusIndicatorRow::kNeverDropped);
  permanent->SetTrailingSpace(2);
  m_statusBar->addPermanentWidget(permanent);

  m_statusBar->setProperty("_zid_StopLayoutPropagation", true);
  // This label is a child of the bar but is not added to it, so the bar does not place it;
  // ShowStatusMessage sets its size and position by hand.
  m_statusMessage = new QLabel(m_statusBar);
  m_statusMessage->setTextFormat(Qt::RichText);
  m_statusMessage->hide();
}

void TMontageView::BuildBypassButton(QWidget* parent)
{
  m_bypassButton = new QToolButton(parent);
  m_bypassButton->setObjectName(QStringLiteral("m_bypassButton"));
  m_bypassButton->setIconSize(QSize(12, 12));
  m_bypassButton->setFixedSize(18, 18);
  m_bypassButton->setAutoRaise(true);
  UpdateMasterSectionIndicator(false); // sets its icon and enabled state
  m_bypassButton->setToolTip(Tr("Bypass Master Section"));
  m_bypassButton->setWhatsThis(
      Tr("If this button is activated, the Master Section is bypassed. If the button is deactivated, the "
         "audio is played through the Master Section."));
  // The click toggles the setting in the montage, and the button's look follows from the signals
  // below, so a change that does not start at this button shows here too.
  connect(m_bypassButton, &QToolButton::clicked, m_montage, &TAudioObject::_ToggleUseMasterSection);
  connect(m_montage, &TAudioObject::SignalUseMasterSection, this, &TMontageView::_UseMasterSection);
  connect(&TWaveViewWindowSignaler::Instance(), &TWaveViewWindowSignaler::SignalMasterSectionOnOff, this,
          &TMontageView::_UseMasterSection);
}

void TMontageView::_UseMasterSection()
{
  UpdateMasterSectionIndicator(false);
}

void TMontageView::_UpdatedAudioProperties()
{
  if (!m_propertiesButton)
    return;
  const int channels = m_montage->GetChannelCount();
  QString channelText = CommonTexts().stereo;
  // Montage mode 0 reads as stereo whatever the channel count. In other modes one channel gives
  // "Mono" and six give "6 ch".
  if (m_montage->GetOptions().montageMode != 0)
    channelText = channels == 1 ? Tr("Mono") : Tr("%1 ch").arg(channels);
  m_propertiesButton->setText(channelText + QLatin1Char(' ') +
                              QStringFromSampleRate(m_montage->GetSampleRate()));
}

void TMontageView::_UpdatedSelectionRange()
{
  if (!m_rangeButton)
    return;
  // Lengths in the ruler's format, without its offset.
  const TTimeFormat& format = m_montage->GetRulerFormat();
  const TClip* focused = m_montage->GetFocusedClip(false);
  // The most specific range wins: a time selection hides the focused clip's length, and the clip
  // hides the montage's.
  if (m_montage->HasSelection()) {
    m_rangeButton->setIcon(WaveViewIcon(QStringLiteral("wave_selection 12")));
    m_rangeButton->setText(format.FormatLength(m_montage->GetSelectionLength()));
  } else if (focused) {
    m_rangeButton->setIcon(WaveViewIcon(QStringLiteral("clip 12")));
    m_rangeButton->setText(format.FormatLength(focused->GetLength()));
  } else {
    // The length a rendering of the whole montage writes: the time that
    // merely belongs to the last clip after its end is not audio.
    m_rangeButton->setIcon(WaveViewIcon(QStringLiteral("horizontal_ruler 12")));
    // The montage stays locked while its render length is worked out; the lock ends with this
    // block, before the scroll bars are updated.
    QMutexLocker lock(m_montage->GetMutex());
    m_rangeButton->setText(format.FormatLength(WholeMontageRenderLength(*m_montage)));
  }
  // Needed in all three cases, because a change of size or clips can also alter the extent that
  // the time bar covers.
  UpdateScrollBars();
}

void TMontageView::_UpdatedCursorPosition()
{
  // The button is used without a test, so this slot may be connected only after the button is
  // made.
  m_cursorButton->setText(m_montage->GetRulerFormat().FormatPosition(m_montage->GetCursor(), true));
  m_trackArea->RequestRepaint(false);
}

void TMontageView::_UpdatedSceneZoomingX()
{
  m_zoomButton->setText(m_trackArea->GetZoom().GetZoomText());
}

void TMontageView::_ChangedMouseFramePosition(TTrackArea*, frame_t frame, int)
{
  // A negative frame means there is no position to show; a single space blanks the label without
  // making its text empty.
  m_positionLabel->setText(frame < 0 ? QStringLiteral(" ")
                                     : m_montage->GetRulerFormat().FormatPosition(frame, true));
}

void TMontageView::ShowStatusMessage(const QString& text)
{
  // Tested before the busy state, so a message can be cleared while an operation runs.
  if (text.isEmpty()) {
    m_statusMessage->hide();
    return;
  }
  // A message that arrives while progress is shown is dropped, not kept for later.
  if (ProgressControl().IsBusy())
    return;
  m_statusMessage->setText(text);
  // It ends before the mouse-position label leaves room for the montage's
  // length in the current time format.
  const QString longest = m_montage->GetRulerFormat().FormatPosition(m_montage->GetLength(), true);
  // The label sits inside the indicator row, so its own x would count from the row; mapTo gives
  // its left edge in the bar's coordinates.
  const int labelX = m_positionLabel->mapTo(m_statusBar, QPoint(0, 0)).x();
  const int room = labelX - m_positionLabel->fontMetrics().horizontalAdvance(longest);
  // Asked after the text is set, as the hint depends on it.
  const QSize hint = m_statusMessage->sizeHint();
  // With the label at 500 and a longest position 80 wide the room is 420: a hint of 600 is cut to
  // 420, one of 300 stays 300. A narrow view can make the room negative, which becomes width 0.
  m_statusMessage->resize(std::max(0, std::min(room, hint.width())), hint.height());
  // Centred vertically: a bar 24 high and a message 15 high give y = 5, the odd pixel going above.
  m_statusMessage->move(4, (m_statusBar->height() - hint.height() + 1) / 2);
  // Put beneath its siblings, so that the permanent widgets are drawn over the message where they
  // overlap.
  m_statusMessage->lower();
  m_statusMessage->show();
}
