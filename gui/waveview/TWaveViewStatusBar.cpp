// The status bar of the audio-file view: the indicators and the
// master-section bypass button.
#include "foundation/core/NumberTexts.h"
#include "foundation/core/TextConstants.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/TStatusIndicatorRow.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/StatusBarHelp.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/WaveViewIcons.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

namespace {

// Looks texts up in the view's translation context, which a free function has to name itself.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TWaveView", text);
}

} // namespace

void TWaveView::BuildStatusBar()
{
  // Made() comes through here on each access to an indicator, so later calls must end at this
  // test.
  if (m_statusBarBuilt)
    return;
  // Set before anything is built: a call that reaches Made() during the build then returns at once
  // instead of starting a second row.
  m_statusBarBuilt = true;
  // The view stops filtering the bar's events here, whether the build was started by the first
  // paint or by an earlier request for an indicator.
  m_statusBar->removeEventFilter(this);
  ProgressControl().Init(m_statusBar);
  // A long operation may have started before.
  ProgressControl().Reset(ProgressControl().IsBusy(), ProgressControl().EditingType());

  // Everything goes into one row added to the bar at the end: the bar lays
  // itself out anew for each widget added, and it is showing by now.
  // It never grows past the view: in a narrow view the key, properties and
  // zoom indicators go out of sight first, the bypass button never.
  auto* permanent = new TStatusIndicatorRow(m_statusBar);
  m_indicatorRow = permanent;
  m_positionLabel = new QLabel(permanent);
  // Both panes feed the one position label. The signal passes its scene along, because the slot
  // formats the position and the level with that scene's own settings.
  for (TWaveScene* scene : {GetMainScene(), GetSecondaryScene()})
    connect(scene, &TWaveScene::SignalMouseFramePosition, this, &TWaveView::_ChangedMouseFramePosition);

  TWaveControl* main = GetMainControl();
  m_cursorButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("edit_cursor 12")), permanent);
  // The control is the connection's context object, so the connection ends with it and the
  // captured pointer is not used afterwards. The command slot is named by text, which the compiler
  // does not check: renaming the slot means changing the text here too.
  connect(m_cursorButton, &TStatusBarLabel::SignalLeftClick, main,
          [main] { RunCommandSlot(main, "_ActMoveCursorCustom"); });
  connect(m_cursorButton, &TStatusBarLabel::SignalRightClick, main,
          [main] { RunCommandSlot(main, "_ActScrollToCursor"); });
  // The shown text depends on the cursor, the sample rate and the time format, so a change of any
  // of the three runs the same slot.
  connect(m_document, &TAudioObject::SignalNewCursorPosition, this, &TWaveView::_UpdatedCursorPosition);
  connect(m_document, &TAudioObject::SignalUpdatedSampleRate, this, &TWaveView::_UpdatedCursorPosition);
  connect(this, &TAudioObjectWidget::SignalNewTimeFormat, this, &TWaveView::_UpdatedCursorPosition);
  m_cursorButton->setToolTip(Tr("Audio Information at Edit Cursor"));
  m_cursorButton->setWhatsThis(StatusBarRichText(
      Tr("Displays audio information where the mouse cursor hovers.") +
      Tr("<br><br><b>Left click:</b> %1.<br><br><b>Right click:</b> %2")
          .arg(CommandHelpText("ActMoveCursorCustom"), CommandHelpText("ActScrollToCursor"))));
  // Fills the button by hand. Changes signalled before this point were not connected, and the slot
  // returns early while the button pointer is null, so the call must come after the button is
  // made.
  _UpdatedCursorPosition();

  // Made without an icon, since _UpdatedSelectionRange picks one according to whether there is a
  // selection.
  m_rangeButton = new TStatusBarLabel(permanent);
  connect(m_rangeButton, &TStatusBarLabel::SignalLeftClick, main,
          [main] { RunCommandSlot(main, "_ZoomOutSelectionOrAll"); });
  connect(m_document, &TAudioObject::SignalUpdatedSelectedRange, this, &TWaveView::_UpdatedSelectionRange);
  // The size matters as well as the selection, because without a selection the indicator shows the
  // length of the whole file.
  connect(m_document, &TAudioObject::SignalNewSize, this, &TWaveView::_UpdatedSelectionRange);
  connect(m_document, &TAudioObject::SignalUpdatedSampleRate, this, &TWaveView::_UpdatedSelectionRange);
  connect(this, &TAudioObjectWidget::SignalNewTimeFormat, this, &TWaveView::_UpdatedSelectionRange);
  m_rangeButton->setToolTip(Tr("Audio Selection Indicator"));
  m_rangeButton->setWhatsThis(
      StatusBarRichText(Tr("Displays the total audio length, or the length of a range, if selected.") +
                        Tr("<br><br><b>Left click:</b> %1.").arg(Tr("Zoom to the range"))));
  _UpdatedSelectionRange();

  m_zoomButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("zoom 12")), permanent);
  connect(m_zoomButton, &TStatusBarLabel::SignalRightClick, main,
          [main] { RunCommandSlot(main, "_ActZoomCustom"); });
  connect(m_zoomButton, &TStatusBarLabel::SignalLeftClick, main,
          [main] { RunCommandSlot(main, "_WaveZoomMenu"); });
  // Only the main scene is followed here; zooming the secondary pane does not change this
  // indicator.
  connect(GetMainScene(), &TWaveScene::SignalSceneZoomingX, this, &TWaveView::_UpdatedSceneZoomingX);
  m_zoomButton->setToolTip(Tr("Zoom Indicator"));
  m_zoomButton->setWhatsThis(StatusBarRichText(
      Tr("Displays the zoom factor (pixels: samples)") +
      Tr("<br><br><b>Left click:</b> %1.<br><br><b>Right click:</b> %2")
          .arg(Tr("Menu with various zooming functions."), CommandHelpText("ActZoomCustom"))));
  _UpdatedSceneZoomingX();

  m_keyButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("sample_attributes 12")), permanent);
  // This request and the one of the properties button go out through the shared signaler, so the
  // view needs no pointer to the main window.
  connect(m_keyButton, &TStatusBarLabel::SignalAnyClick, this,
          [] { emit TWaveViewWindowSignaler::Instance().SignalShowSampleAttributes(); });
  connect(m_document, &TWave::SignalUpdatedMusicKey, this, &TWaveView::_UpdatedMusicKey);
  m_keyButton->setToolTip(Tr("Sampler Key Indicator"));
  m_keyButton->setWhatsThis(StatusBarRichText(
      Tr("Displays the file's musical key.") +
      Tr("<br><br><b>Left click:</b> %1").arg(Tr("Activate the sample attribute window."))));
  _UpdatedMusicKey();

  m_propertiesButton = new TStatusBarLabel(WaveViewIcon(QStringLiteral("info 12")), permanent);
  connect(m_propertiesButton, &TStatusBarLabel::SignalAnyClick, this,
          [] { emit TWaveViewWindowSignaler::Instance().SignalEditWaveProperties(); });
  // The sample rate is part of the properties text too, so it has a connection of its own beside
  // the bit format.
  connect(m_document, &TAudioObject::SignalUpdatedBitFormat, this, &TWaveView::_UpdatedAudioProperties);
  connect(m_document, &TAudioObject::SignalUpdatedSampleRate, this, &TWaveView::_UpdatedAudioProperties);
  m_propertiesButton->setToolTip(Tr("Audio File Properties"));
  m_propertiesButton->setWhatsThis(
      StatusBarRichText(Tr("Displays the audio properties (according to the file header).") +
                        Tr("<br><br><b>Left click:</b> %1").arg(CommandHelpText("ActEditWaveProperties"))));
  _UpdatedAudioProperties();

  m_bypassButton = new QToolButton(permanent);
  m_bypassButton->setIconSize(QSize(12, 12));
  m_bypassButton->setFixedSize(18, 18);
  m_bypassButton->setAutoRaise(true);
  UpdateMasterSectionIndicator(false); // sets its icon
  m_bypassButton->setToolTip(Tr("Bypass Master Section"));
  m_bypassButton->setWhatsThis(
      Tr("If this button is activated, the Master Section is ignored. If the button is "
         "deactivated, the audio is played through the Master Section."));
  // The click goes straight to the document. The button is brought up to date when the document's
  // signal returns through _UseMasterSection, so a toggle made elsewhere reaches it in the same
  // way.
  connect(m_bypassButton, &QToolButton::clicked, m_document, &TAudioObject::_ToggleUseMasterSection);
  // A click does what the bypass command does, so the button stands for it.
  m_bypassButton->setProperty("_zid_CommandKey", QByteArray("ActPlayThoughMasterSection"));
  // Two switches affect the button, the document's own and the one for all playback, and both lead
  // to the same slot.
  connect(m_document, &TAudioObject::SignalUseMasterSection, this, &TWaveView::_UseMasterSection);
  connect(&TWaveViewWindowSignaler::Instance(), &TWaveViewWindowSignaler::SignalMasterSectionOnOff, this,
          &TWaveView::_UseMasterSection);

  // The indicators side by side as one group; what goes first in a narrow
  // view: the key, the properties, the zoom, the mouse position, the range,
  // the cursor.
  permanent->AddWidget(m_positionLabel, 0, 3);
  // The last number ranks what is given up first, lowest first, and is independent of the order of
  // the calls: the key with 0 is added fourth but goes before the properties with 1, while the
  // cursor with 5 stays longest of the six indicators. A new indicator needs a rank that fits into
  // this sequence.
  permanent->AddWidget(m_cursorButton, TStatusIndicatorRow::kGap, 5);
  permanent->AddWidget(m_rangeButton, 0, 4);
  permanent->AddWidget(m_keyButton, 0, 0);
  permanent->AddWidget(m_zoomButton, 0, 2);
  permanent->AddWidget(m_propertiesButton, 0, 1);
  permanent->AddWidget(m_bypassButton, TStatusIndicatorRow::kGap, TStatusIndicatorRow::kNeverDropped);
  permanent->SetTrailingSpace(2);
  m_statusBar->addPermanentWidget(permanent);
  // Editing may have been turned off before the indicators existed, when there was nothing to
  // hide, so that state is applied now.
  if (!IsEditEnabled())
    ShowIndicators(false);
}

// The indicators' slots do nothing before the status bar is made: it is
// made showing the state of that moment.
void TWaveView::_ChangedMouseFramePosition(TWaveScene* scene, frame_t iFrame, int y)
{
  if (!m_positionLabel)
    return;
  // Stays as the text when the frame is negative or there is no scene, which clears the previous
  // reading.
  QString text = g_space;
  if (iFrame >= 0 && scene) {
    text = scene->GetTimeFormat().FormatPosition(iFrame, true, 0);
    // The level is added only where the scene has a text for this height; otherwise the position
    // stands alone, without a trailing separator.
    const QString level = scene->LevelTextAt(y);
    if (!level.isEmpty())
      text += g_commaEx + level;
  }
  m_positionLabel->setText(text);
}

void TWaveView::_UpdatedCursorPosition()
{
  if (!m_cursorButton)
    return;
  // Uses the main scene's time format, whichever pane the cursor was moved in.
  m_cursorButton->setText(GetMainScene()->GetTimeFormat().FormatPosition(m_document->GetCursor(), true, 0));
}

void TWaveView::_UpdatedSelectionRange()
{
  if (!m_rangeButton)
    return;
  const TTimeFormat& format = GetMainScene()->GetTimeFormat();
  // The icon changes together with the text to tell the two meanings apart: in a file of 480000
  // frames the ruler icon stands beside the length of 480000, and once 48000 of them are selected
  // the selection icon stands beside the length of 48000.
  if (!m_document->HasSelection()) {
    m_rangeButton->setIcon(WaveViewIcon(QStringLiteral("horizontal_ruler 12")));
    m_rangeButton->setText(format.FormatLength(m_document->GetLength()));
  } else {
    m_rangeButton->setIcon(WaveViewIcon(QStringLiteral("wave_selection 12")));
    m_rangeButton->setText(format.FormatLength(m_document->GetSelectionLength()));
  }
}

void TWaveView::_UpdatedAudioProperties()
{
  if (!m_propertiesButton)
    return;
  // A bit rate of 320000 in the header adds " [320 kbps]" to the description and sample rate. The
  // division drops the remainder, so 127999 shows as 127, and a rate of 0 adds nothing.
  QString text =
      m_document->GetDescription(true) + g_space + QStringFromSampleRate(m_document->GetSampleRate());
  // Encoded files also show the bit rate their header gives.
  if (const uint32_t bitRate = m_document->GetFileType().properties.bitRate)
    text += QString::asprintf(" [%d kbps]", int(bitRate / 1000));
  m_propertiesButton->setText(text);
}

void TWaveView::_UpdatedSceneZoomingX()
{
  if (!m_zoomButton)
    return;
  // The text comes from the zoom object itself, so the slot needs no argument and can also be
  // called directly during the build.
  m_zoomButton->setText(GetMainScene()->GetZoom().GetZoomText());
}

void TWaveView::_UpdatedMusicKey()
{
  if (!m_keyButton)
    return;
  m_keyButton->setText(m_document ? TWaveMetadataServices::GetMusicKeyText(*m_document, g_A3Pitch)
                                  : QString());
}

void TWaveView::_UseMasterSection()
{
  // Neither signal passes a state on to this slot; it runs the same update that sets the icon when
  // the button is made.
  UpdateMasterSectionIndicator(false);
}
