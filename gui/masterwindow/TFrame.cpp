/*
 * Builds the master section window and keeps it in step with the engine's TMasterSection. The
 * constructor builds the form, binds the buttons to registry commands and attaches to the master
 * section; if there is none yet, the display tick tries again. After that the master's signals
 * drive the refresh methods, which update headers, rows and channel strips, and the display tick
 * moves the meters and blinks the mix button. Commands arrive at the _Act methods, which act only
 * when IsExecute agrees. Buttons are looked up by object name, so those names are part of the
 * wiring.
 */
#include "gui/masterwindow/TFrame.h"

#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "engine/processing/TPlugin.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/master/TPresetBox.h"
#include "gui/masterwindow/MeterBallistics.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TKnob.h"
#include "gui/masterwindow/TMeter.h"
#include "gui/masterwindow/TRuler.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TSubFrame.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace MasterSection {

namespace {

Q_LOGGING_CATEGORY(LogMasterFrame, "sonmira.masterwindow")

TMasterSection* Master()
{
  // Fetched anew at each use and null until the program has made its master section, so callers
  // test it.
  return TMasterSection::Global();
}

QString Tr(const char* text)
{
  // Helpers outside the class have no tr() of their own, so the class's translation context is
  // spelled out here.
  return QCoreApplication::translate("MasterSection::TFrame", text);
}

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                        bool checkable)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(tip);
  button->setCheckable(checkable);
  // A click on a button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Shared by every frame: a row taking the focus calls back into the frame.
int s_focusDepth = 0;

} // namespace

TFrame::TFrame(QWidget* parent, TActionRegistry* registry) : QFrame(parent), m_registry(registry)
{
  setObjectName(QStringLiteral("MasterSection"));
  setWindowTitle(QCoreApplication::translate("MasterSection", "Master Section"));
  setMinimumSize(200, 0);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  // The form has to come first: BindButtons and Button find widgets by name, and AttachToMaster
  // reaches into the rows without checking them.
  BuildForm();
  BindButtons();
  AttachToMaster();
  // This emits toggled when the saved state is on, and that signal is what disables the faders.
  Button("m_lockedFaders")->setChecked(TMasterSectionOptions::Instance().lockedFaders);
  // Checked means bypassed, so the button is down when the master section is not used for
  // playback.
  Button("m_ActMsPlayback")->setChecked(!MasterSectionForPlayback());
  ResetPeaks();
  _ChannelChange(false);
  _UpdateControls();
}

void TFrame::showEvent(QShowEvent* event)
{
  QFrame::showEvent(event);
  // By the time a show event arrives, isVisible() already answers true, which UpdateTicking
  // depends on.
  UpdateTicking();
}

void TFrame::UpdateTicking()
{
  // The display wakes the frame only while something on it moves: the
  // meters while the master section asks for them, the mix button while it
  // blinks, and until the frame finds its master section. At rest the
  // window costs the program nothing.
  TMasterSection* master = Master();
  const bool blinking = master && master->MixMode() != 0;
  TDisplayNotifier& notifier = TDisplayNotifier::Instance();
  if (isVisible() && (!m_attached || m_meterTimer.load() || blinking)) {
    notifier.Subscribe(this, TDisplayNotifier::kSlow);
    return;
  }
  notifier.Unsubscribe(this, TDisplayNotifier::kSlow);
  // The blinking may have stopped while the button was down, and no further tick would lift it.
  if (!blinking) {
    QToolButton* mix = Button("m_mixButton");
    const QSignalBlocker blocker(mix);
    mix->setChecked(false);
  }
}

void TFrame::hideEvent(QHideEvent* event)
{
  QFrame::hideEvent(event);
  TDisplayNotifier::Instance().Unsubscribe(this, TDisplayNotifier::kSlow);
}

bool TFrame::AttachToMaster()
{
  TMasterSection* master = Master();
  // Calling this again is harmless: once attached it returns true without connecting the signals a
  // second time, and without a master section it returns false so that the display tick can retry.
  if (m_attached || !master)
    return m_attached;
  m_attached = true;
  // The queued signals are handled later from the event loop of the frame's thread, after the
  // emitting code has gone on. The others use the default connection and run at once when they are
  // emitted on this thread, so their handlers work inside the master section's call.
  connect(master, &TMasterSection::SignalDataChange, this, &TFrame::_UpdateControls, Qt::QueuedConnection);
  connect(master, &TMasterSection::SignalTimerRequest, this, &TFrame::_SetTimer, Qt::QueuedConnection);
  connect(master, &TMasterSection::SignalChannelChange, this, &TFrame::_ChannelChange);
  connect(master, &TMasterSection::SignalLevelChange, this, &TFrame::_LevelChange);
  connect(master, &TMasterSection::SignalMixChange, this, &TFrame::_UpdateMixButtons, Qt::QueuedConnection);
  connect(master, &TMasterSection::SignalEndReorderSlots, this, &TFrame::_AfterReorderingSlot);
  connect(master, &TMasterSection::SignalNeedSlotVisible, this, &TFrame::_EnsureSlotVisible);
  connect(master, &TMasterSection::SignalSampleRateSettingChange, this, [this](qint32 mode, int rate) {
    // setChecked emits no clicked signal, so following the engine here does not call SetResampling
    // again.
    Button("m_resamplingOnOff")->setChecked(mode != kResamplingOff);
    m_resamplingRow->SetSampleRate(rate);
  });
  for (TSlot* row : {m_effectRows[0], m_effectRows[1], m_effectRows[2], m_effectRows[3], m_effectRows[4],
                     m_resamplingRow, m_finalRow, m_playbackRow})
    row->AttachToMaster();
  Button("m_resamplingOnOff")->setChecked(master->ResamplingMode() != kResamplingOff);
  m_resamplingRow->SetSampleRate(-1);
  // A real layout has a channel count other than 0, so _ChannelChange cannot take the first layout
  // for an unchanged one and return early.
  m_lastChannelCount = 0;
  _ChannelChange(false);
  _UpdateControls();
  // With m_attached set, the subscription that was kept just for finding the master section ends
  // here unless the meters or the blinking need it.
  UpdateTicking();
  emit SignalAttached();
  return true;
}

TFrame::~TFrame()
{
  // Ends the tick subscription before the object goes, so that no tick is delivered to a frame
  // being destroyed.
  TDisplayNotifier::Instance().Unsubscribe(this, TDisplayNotifier::kSlow);
  // The lock button can still be read here, because Qt deletes child widgets later, in the base
  // class destructor.
  TMasterSectionOptions::Instance().lockedFaders = Button("m_lockedFaders")->isChecked();
}

QToolButton* TFrame::Button(const char* name) const
{
  // Searches the child tree by object name at each call and gives null for an unknown name.
  // Callers use the result without a check, so renaming a button in BuildForm or BuildChannels
  // means changing each lookup, and also its command binding in BindButtons.
  return findChild<QToolButton*>(QString::fromLatin1(name));
}

// Makes a pane with a header line and a content widget below it, and appends it to the frame's
// layout, so the order of the calls is the order on screen. The content's layout is handed back
// through contentLayout for the caller to fill. The side button is optional and shares the
// header's line.
TSubFrame* TFrame::AddPane(QVBoxLayout* frameLayout, const char* name, const QString& title,
                           QToolButton* side, QBoxLayout*& contentLayout)
{
  auto* pane = new TSubFrame(this);
  pane->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(0);
  auto* header = new TSubFrameHeader(pane);
  header->setText(title);
  top->addWidget(header);
  if (side) {
    // The button was created with the frame as its parent; as a child of the pane it is hidden and
    // shown together with it.
    side->setParent(pane);
    header->AttachSideButton(side);
    top->addWidget(side);
  }
  layout->addLayout(top);
  auto* content = new QWidget(pane);
  contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(4, 4, 4, 4);
  contentLayout->setSpacing(4);
  layout->addWidget(content);
  pane->SetParts(header, content);
  // A folded pane keeps only its header's height; the master pane takes
  // what is left.
  pane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  frameLayout->addWidget(pane);
  return pane;
}

TSlot* TFrame::AddRow(QWidget* parent, QBoxLayout* layout, const QString& name)
{
  auto* row = new TSlot(parent);
  row->setObjectName(name);
  layout->addWidget(row);
  connect(row, &TSlot::SignalShowTab, this, &TFrame::SignalShowTab);
  // Rows report focus here, and _SetFocusedSlot then marks that row and unmarks the others, so
  // exactly one slot is the target of the current-slot commands.
  connect(row, &TSlot::SignalFocusedSlot, this, &TFrame::_SetFocusedSlot);
  return row;
}

void TFrame::BuildForm()
{
  m_frameLayout = new QVBoxLayout(this);
  m_frameLayout->setContentsMargins(4, 4, 4, 4);
  m_frameLayout->setSpacing(8);
  m_frameLayout->setSizeConstraint(QLayout::SetMinimumSize);

  // The bar: on/off, the preset box, reset and settings.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("m_preferenceBox"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->setSpacing(4);
  QToolButton* onOff =
      MakeButton(bar, "m_ActMsPlayback", QStringLiteral("On"), Tr("Bypass Master Section"), true);
  onOff->setWhatsThis(
      Tr("If this is deactivated, the Master Section is ignored during playback. Rendering to "
         "file is still possible."));
  barLayout->addWidget(onOff);
  m_presetBox = new TPresetBox(bar);
  barLayout->addWidget(m_presetBox, 1);
  // A preset saved under a new name gets its command too.
  connect(m_presetBox->Selector(), &::TPresetBox::SignalSavedPreset, this, &TFrame::RegisterPresetCommands);
  // A load passes through intermediate gains: the controllers see only its end.
  connect(m_presetBox, &TPresetBox::SignalApplyingPreset, this, [this] { HoldFaderFeedback(true); });
  connect(m_presetBox, &TPresetBox::SignalPresetApplied, this, &TFrame::SendPresetFeedback);
  QToolButton* reset =
      MakeButton(bar, "m_ActMsReset", QStringLiteral("\u21ba"), Tr("Reset Master Section"), false);
  reset->setWhatsThis(Tr("Remove all plug-ins and reset the master leveling."));
  barLayout->addWidget(reset);
  QToolButton* settings = MakeButton(bar, "m_settings", QStringLiteral("\u2699"), Tr("Settings"), false);
  settings->setWhatsThis(Tr("Open a setting menu."));
  settings->setPopupMode(QToolButton::InstantPopup);
  settings->setProperty("_zid_ForceNoPopupMenuArrow", true);
  barLayout->addWidget(settings);
  m_frameLayout->addWidget(bar);

  // Effects.
  QBoxLayout* contents = nullptr;
  QToolButton* bypassAll =
      MakeButton(this, "m_ActMsBypassAll", QStringLiteral("B"), Tr("Bypass All Effects"), true);
  bypassAll->setWhatsThis(Tr("If this is activated, any kind of processing in this panel is bypassed during "
                             "playback, but <b>not</b> for a rendering operation."));
  m_effectBox = AddPane(m_frameLayout, "m_effectBox", Tr("Effects"), bypassAll, contents);
  m_effectBox->Header()->setObjectName(QStringLiteral("m_ActMsCollapseEffectPanel"));
  for (int i = 0; i < kEffectSlotCount; ++i)
    m_effectRows[size_t(i)] =
        AddRow(m_effectBox->Content(), contents, QStringLiteral("m_effectSlot%1").arg(i + 1));

  // Resampling.
  QToolButton* resampling =
      MakeButton(this, "m_resamplingOnOff", QStringLiteral("R"), Tr("Resampling"), true);
  m_resamplingBox = AddPane(m_frameLayout, "m_resamplingBox", Tr("Resampling"), resampling, contents);
  m_resamplingBox->Header()->setObjectName(QStringLiteral("m_ActMsCollapseResamplingPanel"));
  m_resamplingBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  m_resamplingRow = AddRow(m_resamplingBox->Content(), contents, QStringLiteral("m_resamplingSlot"));
  // Uses clicked, not toggled, so a state set by the program from SignalSampleRateSettingChange
  // does not come back as a new setting. The rate is passed through unchanged; a click switches
  // between off and follow.
  connect(resampling, &QToolButton::clicked, m_resamplingRow, [this](bool on) {
    if (TMasterSection* master = Master())
      master->SetResampling(on ? kResamplingFollow : kResamplingOff, master->SampleRate());
  });

  // Master level.
  m_masterBox = AddPane(m_frameLayout, "m_masterBox", Tr("Master Level"), nullptr, contents);
  m_masterBox->Header()->setObjectName(QStringLiteral("m_ActMsCollapseMasterPanel"));
  m_masterBox->Header()->setCheckable(false);
  m_masterBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The cast holds because AddPane creates each content layout as a QVBoxLayout.
  BuildChannels(static_cast<QVBoxLayout*>(contents));

  // Final effect / dithering.
  QToolButton* bypassFinal =
      MakeButton(this, "m_bypassFinalProcessing", QStringLiteral("B"), Tr("Bypass All Effects"), true);
  m_finalBox =
      AddPane(m_frameLayout, "m_finalProcessingBox", Tr("Final Effect / Dithering"), bypassFinal, contents);
  m_finalBox->Header()->setObjectName(QStringLiteral("m_ActMsCollapseDitheringPanel"));
  m_finalRow = AddRow(m_finalBox->Content(), contents, QStringLiteral("m_finalProcessingSlot1"));

  // Playback processing: built, hidden for good.
  QToolButton* bypassPlayback =
      MakeButton(this, "m_bypassPlaybackProcessing", QStringLiteral("B"), Tr("Bypass All Effects"), true);
  m_playbackBox =
      AddPane(m_frameLayout, "m_playbackProcessingBox", Tr("Playback Processing"), bypassPlayback, contents);
  m_playbackBox->Header()->setObjectName(QStringLiteral("CollapsePlaybackProcessingPanel"));
  m_playbackRow = AddRow(m_playbackBox->Content(), contents, QStringLiteral("m_playbackProcessingSlot1"));
  // Although hidden, the pane and its row must exist: _UpdateControls, _SetFocusedSlot and the
  // reading and writing of pane states use them without a check.
  m_playbackBox->HideForGood();

  // Speaker configuration: built with its gain knob, hidden for good.
  m_speakerBox = AddPane(m_frameLayout, "m_speakerBox", Tr("Speaker Configuration"), nullptr, contents);
  m_speakerBox->Header()->setObjectName(QStringLiteral("CollapseSpeakerPanel"));
  m_speakerBox->setWhatsThis(
      Tr("In this section, you can select the desired speaker configuration.\n\nSpeaker configurations are "
         "edited in the \"QBX Audio Connections\" dialog."));
  auto* speakerRow = new QHBoxLayout;
  speakerRow->addStretch(1);
  m_speakerGain = new TKnob(m_speakerBox->Content());
  speakerRow->addWidget(m_speakerGain);
  contents->addLayout(speakerRow);
  m_speakerBox->HideForGood();

  // Render.
  auto* render = MakeButton(this, "m_ActMsRender", Tr("Render"), Tr("Rendering Functions"), false);
  render->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // A held press (or the arrow) opens the other render commands.
  render->setPopupMode(QToolButton::DelayedPopup);
  render->setWhatsThis(Tr("Render the audio signal to a file. Right-click to open a menu with additional "
                          "functions."));
  auto* renderLayout = new QHBoxLayout;
  renderLayout->addStretch(1);
  renderLayout->addWidget(render);
  renderLayout->addStretch(1);
  m_frameLayout->addLayout(renderLayout);
  // The master pane takes the height the others leave; the spacer only
  // what remains when it is folded.
  m_frameLayout->addStretch(0);
  // Item 3 is the master pane: the bar is item 0, effects 1 and resampling 2. Anything inserted
  // before it shifts this index, which ReadPaneStates and _ActMsCollapseMasterPanel use as well.
  m_frameLayout->setStretch(3, 1);

  // Slot indexes, rows and the outside bypass buttons.
  for (int i = 0; i < kEffectSlotCount; ++i) {
    m_effectRows[size_t(i)]->SetSlotIndex(i);
    // The rows start hidden; ApplyVisibleRows shows as many as are needed once a master section
    // can be read.
    m_effectRows[size_t(i)]->hide();
  }
  m_resamplingRow->SetSlotIndex(kResamplingSlot);
  m_finalRow->SetSlotIndex(kFinalSlot);
  m_finalRow->SetExternalBypassButton(bypassFinal);
  // One past kFinalSlot, so _SetFocusedSlot treats it as out of range and falls back to the final
  // slot.
  m_playbackRow->SetSlotIndex(kFinalSlot + 1);
  m_playbackRow->SetExternalBypassButton(bypassPlayback);

  // Panes and their visibility menu.
  m_paneMenu = new QMenu(QCoreApplication::translate("MasterSection::TFrame", "Pane Visibility"), this);
  m_paneMenu->setObjectName(QStringLiteral("PaneVisibility"));
  m_effectBox->SetExpanded(true);
  SetupPaneVisibility(m_effectBox, Tr("Effects"));
  m_resamplingBox->SetExpanded(true);
  SetupPaneVisibility(m_resamplingBox, Tr("Resampling"));
  m_masterBox->SetExpanded(true);
  m_finalBox->SetExpanded(false);
  SetupPaneVisibility(m_finalBox, Tr("Final Effect / Dithering"));
  m_playbackBox->SetExpanded(false);
  m_speakerBox->SetExpanded(false);
  for (TSubFrame* pane : {m_effectBox, m_resamplingBox, m_masterBox, m_finalBox})
    pane->SetPaneVisible(true);
}

// Ties a pane and its menu entry together in both directions. The entry's toggle shows or hides
// the pane, and a change of the pane from elsewhere, such as restored states, is copied back to
// the entry with its signals blocked, so the two do not call each other in a circle.
void TFrame::SetupPaneVisibility(TSubFrame* pane, const QString& title)
{
  QAction* show =
      m_paneMenu->addAction(QCoreApplication::translate("MasterSection::TFrame", "Show %1").arg(title));
  show->setCheckable(true);
  show->setChecked(true);
  connect(show, &QAction::toggled, pane, &TSubFrame::SetPaneVisible);
  connect(pane, &TSubFrame::SignalVisible, show, [show](bool visible) {
    const QSignalBlocker blocker(show);
    show->setChecked(visible);
  });
  pane->Header()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu on each header lists all the panes set up here, so a hidden pane can be brought back
  // from the header of another one. The master pane has no entry and so cannot be hidden this way.
  connect(pane->Header(), &QWidget::customContextMenuRequested, this,
          [this, pane](const QPoint& at) { RunPopupMenu(*m_paneMenu, pane->Header()->mapToGlobal(at)); });
}

// Takes the parts of each strip and spreads them over four layouts: faders with their rulers,
// meters, gain labels and peak labels. That puts all faders side by side and all meters side by
// side instead of pairing them, with one long scale at either end of the box.
void TFrame::BuildChannels(QVBoxLayout* masterLayout)
{
  auto* labels = new QHBoxLayout;
  auto* gainLayout = new QHBoxLayout;
  auto* levelLayout = new QHBoxLayout;
  labels->addStretch(1);
  labels->addLayout(gainLayout, 1);
  labels->addSpacing(5);
  labels->addLayout(levelLayout, 1);
  labels->addStretch(1);
  masterLayout->addLayout(labels);

  auto* sliderBox = new QFrame(m_masterBox->Content());
  sliderBox->setObjectName(QStringLiteral("m_sliderBox"));
  auto* boxLayout = new QHBoxLayout(sliderBox);
  boxLayout->setContentsMargins(1, 1, 1, 1);
  m_sliderLayout = new QHBoxLayout;
  m_meterLayout = new QHBoxLayout;
  m_meterLayout->setSpacing(11);
  boxLayout->addStretch(1);
  m_levelScales[0] = new TRuler(sliderBox, true, TRuler::kTicksRight);
  boxLayout->addWidget(m_levelScales[0]);
  boxLayout->addLayout(m_sliderLayout);
  boxLayout->addLayout(m_meterLayout);
  // Eight strips are made whatever the channel layout is. _ChannelChange then shows the first
  // ChannelCount of them, so a new layout creates and deletes no widgets and the pointers in
  // m_channels stay valid.
  for (int i = 0; i < 8; ++i) {
    auto* channel = new TChannel(sliderBox, i);
    m_channels[size_t(i)] = channel;
    m_sliderLayout->addWidget(channel->Fader());
    m_sliderLayout->addWidget(channel->Ruler());
    m_meterLayout->addWidget(channel->Meter());
    // The label layouts already belong to the pane's content widget, so Qt moves the two labels
    // out of sliderBox to that parent.
    gainLayout->addWidget(channel->GainLabel());
    levelLayout->addWidget(channel->PeakLabel());
    // Goes through the command instead of calling ResetPeaks, so without a registry a press on a
    // meter does nothing.
    connect(channel, &TChannel::SignalResetPeaksRequested, this, [this] {
      if (m_registry)
        m_registry->TriggerAction("ActMsMixResetPeaks");
    });
  }
  m_levelScales[1] = new TRuler(sliderBox, true, TRuler::kTicksLeft);
  boxLayout->addWidget(m_levelScales[1]);
  boxLayout->addStretch(1);
  sliderBox->setMinimumHeight(160);
  masterLayout->addWidget(sliderBox, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QToolButton* mix =
      MakeButton(m_masterBox->Content(), "m_mixButton", Tr("Default"), Tr("Audio Channel Monitoring"), true);
  mix->setWhatsThis(Tr("Options to mix, filter or decode audio channels."));
  mix->setPopupMode(QToolButton::InstantPopup);
  mix->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QToolButton* unlink =
      MakeButton(m_masterBox->Content(), "m_ActMsMixUnlink", Tr("Unlink"), Tr("Unlink Faders"), true);
  unlink->setWhatsThis(Tr("When activated, faders move independently from one another."));
  QToolButton* lock =
      MakeButton(m_masterBox->Content(), "m_lockedFaders", Tr("Lock"), Tr("Lock Faders"), true);
  lock->setWhatsThis(Tr("If this is activated, the fader settings cannot be changed with the mouse. Other "
                        "editing methods are still possible, for example via remote control or shortcuts."));
  buttons->addWidget(mix);
  buttons->addWidget(unlink);
  buttons->addWidget(lock);
  buttons->addStretch(1);
  masterLayout->addLayout(buttons);
  for (TChannel* channel : m_channels) {
    // The lock uses toggled, which also fires when the program sets the button, so the saved state
    // reaches the faders. Unlink uses clicked, which does not, so code that changes that button
    // must emit SignalLinkSliders itself, as _ChannelChange does for mono.
    connect(lock, &QToolButton::toggled, channel, &TChannel::SignalFadersLocked);
    connect(unlink, &QToolButton::clicked, channel, &TChannel::SignalLinkSliders);
  }
}

void TFrame::BindButtons()
{
  // Without a registry the frame still shows its state, but it has no menus and its command
  // buttons do nothing.
  if (!m_registry)
    return;
  // The commands of the frame's own menus.
  for (const char* key : {"ActMsRender", "ActMsRenderInPlace", "ActMsRenderDirect"})
    if (TAction* action = m_registry->Find(key))
      Button("m_ActMsRender")->addAction(action);
  QMenu* settings = new QMenu(this);
  for (const char* key : {"ActMsHidePluginsWithMs", "ActMsPluginControlsInWin", "ActMsPluginChainWindow",
                          "ActMsMovePluginsWithMs", "ActMsRestoreConfigAsStartup"})
    if (TAction* action = m_registry->Find(key))
      settings->addAction(action);
  settings->addMenu(m_paneMenu);
  settings->addSeparator();
  for (const char* key : {"ActMsRearrange", "ActHelpAboutWindow"})
    if (TAction* action = m_registry->Find(key))
      settings->addAction(action);
  Button("m_settings")->setMenu(settings);

  // The first two entries form an exclusive group. The checks of all eight are set from the
  // master's mix mode in _UpdateMixButtons, which is what keeps the entries outside the group
  // right.
  m_mixGroup = new QActionGroup(this);
  QMenu* mixMenu = new QMenu(this);
  for (const char* key : {"ActMsNoMix", "ActMsMixMono"})
    if (TAction* action = m_registry->Find(key)) {
      mixMenu->addAction(action);
      m_mixGroup->addAction(action);
    }
  mixMenu->addSeparator();
  for (const char* key : {"ActMsMixMonoInvert", "ActMsLeftChannel", "ActMsRightChannel", "ActMsMidChannel",
                          "ActMsSideChannel", "ActMsMixStereo"})
    if (TAction* action = m_registry->Find(key))
      mixMenu->addAction(action);
  Button("m_mixButton")->setMenu(mixMenu);

  auto* sliderBox = findChild<QFrame*>(QStringLiteral("m_sliderBox"));
  // With this policy Qt builds the right-click menu from the widget's own actions, so adding the
  // actions is enough.
  sliderBox->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const char* key : {"ActMsMixResetPeaks", "ActMsMixResetSliders"})
    if (TAction* action = m_registry->Find(key))
      sliderBox->addAction(action);

  // Buttons named "m_" and a command run that command.
  for (QToolButton* button : findChildren<QToolButton*>()) {
    // The name is the binding: "m_ActMsRender" finds the command "ActMsRender". Buttons without a
    // matching command are skipped, and the property lets a button opt out.
    const QString name = button->objectName();
    if (!name.startsWith(QLatin1String("m_")) || button->property("_zid_NoActionToConnect").toBool())
      continue;
    TAction* action = m_registry->Find(name.mid(2).toLatin1());
    if (!action)
      continue;
    connect(button, &QToolButton::clicked, action, [button, action] {
      // The click has already flipped the button, and trigger() is going to flip the action.
      // Setting the action to the opposite first makes both end alike: a button just pressed down
      // is checked, the action is set unchecked, and trigger() checks it and runs the command.
      if (action->isCheckable())
        action->setChecked(!button->isChecked());
      action->trigger();
    });
    // The other direction: a command changed from a menu or by a shortcut updates the button.
    // setChecked emits no clicked signal, so the command does not run a second time.
    connect(action, &QAction::changed, button, [button, action] {
      button->setEnabled(action->isEnabled());
      if (button->isCheckable() && action->isCheckable())
        button->setChecked(action->isChecked());
    });
  }
  m_registry->ConnectActions(this);
  RegisterPresetCommands();
  m_registry->UpdateAllActions();
}

void TFrame::RegisterPresetCommands()
{
  if (m_registry && m_presetBox)
    m_registry->RegisterSpecificCustomActions("ActExplicitAudioQueuePreset",
                                              m_presetBox->Preset().GetRootFolder());
}

bool TFrame::IsExecute(const TActionRegistry* r, bool enabled, bool checked) const
{
  // Each command asks here before it acts. A null registry means a direct call, which goes ahead.
  // Otherwise the registry receives the enabled and checked state and its answer decides whether
  // the command runs, so callers must work out both states before asking and must change nothing
  // until it has agreed.
  return !r || r->IsExecuteContext(enabled, checked);
}

// ---------------------------------------------------------------------------
// Rows, focus and panes

TSlot* TFrame::SlotRow(slotIndex_t slot) const
{
  // The playback row is not reachable here, and other indexes give null, so callers must test the
  // result.
  if (slot >= 0 && slot < kEffectSlotCount)
    return m_effectRows[size_t(slot)];
  if (slot == kResamplingSlot)
    return m_resamplingRow;
  if (slot == kFinalSlot)
    return m_finalRow;
  return nullptr;
}

slotIndex_t TFrame::ActivePluginWindowSlot() const
{
  // An active plug-in window wins over the focused row, so a command given while an editor is in
  // front acts on the slot of that plug-in. When its plug-in sits in no valid slot, or another
  // window is active, the focused row counts.
  if (auto* window = qobject_cast<TPluginWindow*>(QApplication::activeWindow()))
    if (TMasterSection* master = Master())
      if (const slotIndex_t slot = master->SlotIndexOf(window->GetCurrentPlugin()); IsValidSlot(slot))
        return slot;
  return m_focusedSlot;
}

TSlot* TFrame::CurrentRow() const
{
  return SlotRow(ActivePluginWindowSlot());
}

void TFrame::_SetFocusedSlot(slotIndex_t i)
{
  // SetFocused on a row can report focus back to this method. The guard drops such a nested call,
  // which would otherwise change m_focusedSlot halfway through the loop.
  if (s_focusDepth > 0)
    return;
  ++s_focusDepth;
  // The unsigned comparison catches both ends at once: -1 becomes 4294967295 and is above
  // kFinalSlot. A negative index then falls back to slot 0, one that is too high to the final
  // slot.
  if (quint32(i) > quint32(kFinalSlot)) {
    qCWarning(LogMasterFrame) << "Wrong slot index (_SetFocusedSlot)" << i;
    i = i < 0 ? 0 : kFinalSlot;
  }
  m_focusedSlot = i;
  for (int k = 0; k < kEffectSlotCount; ++k)
    m_effectRows[size_t(k)]->SetFocused(k == i);
  m_resamplingRow->SetFocused(i == kResamplingSlot);
  m_finalRow->SetFocused(i == kFinalSlot);
  m_playbackRow->SetFocused(false);
  --s_focusDepth;
}

void TFrame::_LoadLastPreset()
{
  if (m_presetBox)
    m_presetBox->LoadStartupPreset();
}

void TFrame::_ActExplicitAudioQueuePreset(const TActionRegistry* r)
{
  const QString file = ExtractActionPresetFileName(r);
  // A preset that does not load leaves the section as it was.
  if (IsExecute(r, m_presetBox != nullptr) && m_presetBox && !file.isEmpty())
    (void)m_presetBox->LoadPresetFile(file);
}

// Unfolds the pane that holds the slot. For an effect slot it also shows the rows before it, so
// that no gap appears: index 3 shows rows 0 to 3. An index that fits no slot merely unfolds the
// effect pane.
void TFrame::_EnsureSlotVisible(slotIndex_t i)
{
  if (i == kResamplingSlot) {
    if (!m_resamplingBox->IsExpanded())
      m_resamplingBox->SetExpanded(true);
  } else if (i == kFinalSlot) {
    if (!m_finalBox->IsExpanded())
      m_finalBox->SetExpanded(true);
  } else {
    if (!m_effectBox->IsExpanded())
      m_effectBox->SetExpanded(true);
    if (i >= 0 && i < kEffectSlotCount)
      for (int k = 0; k <= i; ++k)
        m_effectRows[size_t(k)]->show();
  }
}

void TFrame::_AfterReorderingSlot(bool, int iHotSlot)
{
  TMasterSection* master = Master();
  if (master && iHotSlot >= 0 && iHotSlot < kEffectSlotCount && master->GetSlotInfo(iHotSlot))
    m_effectRows[size_t(iHotSlot)]->SetWindowWasVisible(true);
}

// Shows the rows up to the highest occupied slot and one free row after it for adding, but at
// least three. With slot 2 as the highest occupied one, rows becomes 4 and the row at index 3 is
// the add row; with just slot 0 occupied it stays 3. When the last slot is occupied, rows is one
// more than there are slots, so every row shows and none is an add row.
void TFrame::ApplyVisibleRows()
{
  TMasterSection* master = Master();
  int rows = 3;
  for (int slot = kEffectSlotCount - 1; slot >= 2 && master; --slot)
    if (master->GetSlotElement(slot)) {
      rows = slot + 2;
      break;
    }
  // An unchanged count leaves the rows alone, so those opened by _EnsureSlotVisible stay open
  // until the count changes.
  if (rows == m_visibleRows)
    return;
  m_visibleRows = rows;
  TMasterSectionOptions::Instance().visibleSlots = rows;
  for (int k = 0; k < kEffectSlotCount; ++k) {
    m_effectRows[size_t(k)]->setVisible(k < rows);
    m_effectRows[size_t(k)]->SetRowState(k == rows - 1 ? TSlot::kAddRow : TSlot::kNormalRow);
  }
}

void TFrame::WritePaneStates(TTaggedOutputStream& stream) const
{
  // The tags are the stored format and case counts, as in "Cmp". They must match those in
  // ReadPaneStates, or the reader falls back to its defaults.
  stream.SetValue(m_effectBox->IsExpanded(), "cep");
  stream.SetValue(m_masterBox->IsExpanded(), "Cmp");
  stream.SetValue(m_resamplingBox->IsExpanded(), "crp");
  stream.SetValue(m_finalBox->IsExpanded(), "cdp");
  stream.SetValue(m_playbackBox->IsExpanded(), "cpp");
  // The speaker pane is never shown, so its two values are written as constants and ReadPaneStates
  // does not ask for them.
  stream.SetValue(false, "csp");
  stream.SetValue(m_effectBox->IsPaneVisible(), "Vep");
  stream.SetValue(m_resamplingBox->IsPaneVisible(), "Vrp");
  stream.SetValue(m_finalBox->IsPaneVisible(), "Vdp");
  stream.SetValue(m_playbackBox->IsPaneVisible(), "Vpp");
  stream.SetValue(false, "Vsp");
  stream.SetValue(Button("m_ActMsPlayback")->isChecked(), "off");
}

void TFrame::ReadPaneStates(TTaggedInputStream& stream)
{
  // The second argument applies when the stream lacks the tag: the master pane is then open, the
  // others are folded but visible, and the playback button is up.
  m_effectBox->SetExpanded(stream.GetValue(false, "cep"));
  m_resamplingBox->SetExpanded(stream.GetValue(false, "crp"));
  m_masterBox->SetExpanded(stream.GetValue(true, "Cmp"));
  m_finalBox->SetExpanded(stream.GetValue(false, "cdp"));
  m_playbackBox->SetExpanded(stream.GetValue(false, "cpp"));
  // The stretch has to follow the fold state, or a folded master pane would still claim the spare
  // height.
  m_frameLayout->setStretch(3, m_masterBox->IsExpanded() ? 1 : 0);
  m_effectBox->SetPaneVisible(stream.GetValue(true, "Vep"));
  m_resamplingBox->SetPaneVisible(stream.GetValue(true, "Vrp"));
  m_finalBox->SetPaneVisible(stream.GetValue(true, "Vdp"));
  m_playbackBox->SetPaneVisible(stream.GetValue(true, "Vpp"));
  // This runs no command, because commands hang on clicked; the colour depends on the button and
  // is refreshed by hand.
  Button("m_ActMsPlayback")->setChecked(stream.GetValue(false, "off"));
  UpdateOnOffColour();
}

void TFrame::ResetPreset()
{
  m_presetBox->ResetPreset();
}

bool TFrame::ShowSlotPluginMenu(slotIndex_t slot, const QRect& place)
{
  TSlot* row = SlotRow(slot);
  if (!row)
    return false;
  row->ShowPluginMenu(place);
  return true;
}

bool TFrame::ShowSlotPresetMenu(slotIndex_t slot, const QRect& place)
{
  TSlot* row = SlotRow(slot);
  if (!row)
    return false;
  row->ShowPresetMenu(place);
  return true;
}

void TFrame::SetResamplingSampleRate(int rate)
{
  m_resamplingRow->SetSampleRate(rate);
}

// ---------------------------------------------------------------------------
// Status display

void TFrame::SetGroupColour(QToolButton* button, int colour, bool forced)
{
  // The colour is kept as a property because UpdateOnOffColour reads it back from the bypass
  // buttons to learn whether their panels are active.
  button->setProperty("_zid_GroupColor", colour);
  button->setProperty("_zid_GroupForcedColor", forced);
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, GroupColour(colour));
  button->setPalette(palette);
  // Colour 1 is the resting state and leaves the button unfilled; the other colours need the fill
  // to show.
  button->setAutoFillBackground(colour != 1);
  button->update();
}

// The full refresh after a change of the section's data: it rereads panel states, row count,
// bypass buttons and rows from the master section instead of tracking what changed. It can be
// called at any time and does nothing while there is no master section.
void TFrame::_UpdateControls()
{
  TMasterSection* master = Master();
  if (!master)
    return;
  m_effectBox->Header()->SetState(master->GetEffectPanelState());
  ApplyVisibleRows();
  m_masterBox->Header()->SetState(master->GetMasterLevelState());
  m_resamplingBox->Header()->SetState(master->GetResamplingState());
  m_finalBox->Header()->SetState(master->GetFinalPanelState());
  m_playbackBox->Header()->SetState(master->GetPlaybackPanelState());
  bool anyEffect = false;
  for (int slot = 0; slot < kEffectSlotCount; ++slot)
    anyEffect = anyEffect || master->GetSlotElement(slot);
  QToolButton* bypassAll = Button("m_ActMsBypassAll");
  // The order matters, as Qt ignores setChecked on a button that is not checkable. Without a
  // loaded effect there is nothing to bypass, so the button cannot stay down.
  bypassAll->setCheckable(anyEffect);
  bypassAll->setChecked(anyEffect && master->AreAllEffectsBypassed());
  NotifyBypassChanged();
  TPlugin* final = master->GetSlotElement(kFinalSlot);
  QToolButton* bypassFinal = Button("m_bypassFinalProcessing");
  bypassFinal->setCheckable(final != nullptr);
  bypassFinal->setChecked(final && master->QuerySlotFlag(kFinalSlot));
  QToolButton* bypassPlayback = Button("m_bypassPlaybackProcessing");
  bypassPlayback->setChecked(false);
  bypassPlayback->setCheckable(false);
  for (TSlot* row : m_effectRows)
    row->_UpdateControls();
  m_resamplingRow->_UpdateControls();
  m_finalRow->_UpdateControls();
  if (m_registry)
    m_registry->UpdateAllActions();
  // Comes last because it reads button states and colours that the steps above may have changed.
  UpdateOnOffColour();
}

void TFrame::NotifyBypassChanged()
{
  // The controllers' bypass keys light as the button does.
  g_shellRemoteServices->NotifyParameterChanged(QStringLiteral("Global"),
                                                QStringLiteral("MasterSectionBypass"), 0);
}

// Calls come in pairs: true when a preset starts to load, false in SendPresetFeedback once it is
// applied.
void TFrame::HoldFaderFeedback(bool held)
{
  for (TChannel* channel : m_channels)
    channel->Fader()->HoldFeedback(held);
}

void TFrame::SendPresetFeedback()
{
  // The hold has to end before the values are sent. Each fader is then set to the value it already
  // has, purely for the notification, since the changes made during the load were held back.
  HoldFaderFeedback(false);
  NotifyBypassChanged();
  for (TChannel* channel : m_channels)
    channel->Fader()->SetValueAndNotify(channel->Fader()->value());
}

void TFrame::UpdateOnOffColour()
{
  QToolButton* onOff = Button("m_ActMsPlayback");
  // Bypassed gives colour 4 whatever else is set. Otherwise colour 3 shows that something is at
  // work: a bypass button in colour 3, an active master level or resampling switched on. With none
  // of these it is colour 1. A button whose property was never set reads as 0 and counts as
  // inactive.
  if (onOff->isChecked()) {
    SetGroupColour(onOff, 4, false);
    return;
  }
  TMasterSection* master = Master();
  const auto colourOf = [this](const char* name) {
    return Button(name)->property("_zid_GroupColor").toInt();
  };
  const bool active = colourOf("m_ActMsBypassAll") == 3 || colourOf("m_bypassFinalProcessing") == 3 ||
                      colourOf("m_bypassPlaybackProcessing") == 3 ||
                      (master && master->GetMasterLevelState() == TMasterSection::kPanelActive) ||
                      Button("m_resamplingOnOff")->isChecked();
  SetGroupColour(onOff, active ? 3 : 1, active);
}

void TFrame::_ChannelChange(bool)
{
  TMasterSection* master = Master();
  if (!master)
    return;
  const quint32 map = master->ChannelMapWord();
  const int count = master->ChannelCount();
  // Laying out eight strips again is skipped when neither the map nor the count changed. Both are
  // remembered before the work below, so a call that comes back in with the same layout returns
  // here.
  if (map == m_lastChannelMap && count == m_lastChannelCount)
    return;
  m_lastChannelMap = map;
  m_lastChannelCount = count;
  if (count == 1) {
    // Through the command, which the button follows.
    if (TAction* unlink = m_registry ? m_registry->Find("ActMsMixUnlink") : nullptr)
      unlink->setChecked(false);
    Button("m_ActMsMixUnlink")->setChecked(false);
    // setChecked on the button fires no clicked signal, so the faders must be told here that they
    // are linked again.
    for (TChannel* channel : m_channels)
      emit channel->SignalLinkSliders(false);
    // Both channels then hold one gain, although mono shows just the first strip.
    master->SetChannelGain(1, master->ChannelGain(0));
  }
  m_sliderLayout->setSpacing(count <= 2 ? 0 : 6);
  m_meterLayout->setSpacing(count <= 2 ? 11 : 21);
  for (int i = 0; i < 8; ++i) {
    TChannel* channel = m_channels[size_t(i)];
    // The last visible strip gets its ticks on the right: with two channels that is index 1. The
    // loop covers the hidden strips as well, so they are up to date when a later layout shows
    // them.
    channel->Ruler()->SetAlignment(i + 1 == count ? TRuler::kTicksRight : TRuler::kCentred);
    channel->setVisible(i < count);
    channel->UpdateFromMasterSection();
  }
  _UpdateMixButtons();
}

void TFrame::_UpdateMixButtons()
{
  TMasterSection* master = Master();
  if (!master || !m_registry)
    return;
  // The mix button blinks for as long as the mode is not 0, so a change of mode can start or stop
  // the need for ticks.
  UpdateTicking();
  const int mode = master->MixMode();
  const int channels = master->ChannelCount();
  // Setting an action's check does not trigger it, so showing the current mode does not set it
  // again. The left, right, mid, side and inverted entries need exactly two channels and the
  // stereo mix more than two; a check is shown even on a disabled entry.
  const auto set = [this](const char* key, bool checked, bool enabled) {
    if (TAction* action = m_registry->Find(key)) {
      action->setChecked(checked);
      action->setEnabled(enabled);
    }
  };
  set("ActMsNoMix", mode == 0, true);
  set("ActMsMixMono", mode == 1, true);
  set("ActMsMixMonoInvert", mode == 11, channels == 2);
  set("ActMsLeftChannel", mode == 2, channels == 2);
  set("ActMsRightChannel", mode == 3, channels == 2);
  set("ActMsMidChannel", mode == 4, channels == 2);
  set("ActMsSideChannel", mode == 5, channels == 2);
  set("ActMsMixStereo", mode == 6, channels > 2);
  // The button takes the short text of the checked entry, and keeps the default when the mode
  // matches none of them.
  QString text = Tr("Default");
  for (const char* key : {"ActMsNoMix", "ActMsMixMono", "ActMsMixMonoInvert", "ActMsLeftChannel",
                          "ActMsRightChannel", "ActMsMidChannel", "ActMsSideChannel", "ActMsMixStereo"})
    if (TAction* action = m_registry->Find(key); action && action->isChecked())
      text = action->ShortText();
  Button("m_mixButton")->setText(text);
  if (TAction* unlink = m_registry->Find("ActMsMixUnlink"))
    unlink->setEnabled(channels >= 2);
  Button("m_ActMsMixUnlink")->setEnabled(channels >= 2);
  m_masterBox->Header()->SetState(master->GetMasterLevelState());
  UpdateOnOffColour();
}

void TFrame::_LevelChange()
{
  for (TChannel* channel : m_channels)
    channel->SyncFaderToGain();
  // The faders follow above with their signals blocked; the header and the On button are refreshed
  // as well, since both show whether the level stage is active.
  if (TMasterSection* master = Master())
    m_masterBox->Header()->SetState(master->GetMasterLevelState());
  UpdateOnOffColour();
}

void TFrame::_SetTimer(bool start)
{
  // Peaks are left out on purpose of the reset: they stay until ResetPeaks, also when playback
  // metering stops and starts again.
  const auto dropLevels = [this] {
    for (TMeterValues& meter : m_meters)
      meter.level = meter.hold = 0;
  };
  if (start) {
    dropLevels();
    m_meterTimer.exchange(1);
  } else if (m_meterTimer.load()) {
    // The zeros are pushed to the meters here because no tick will do it once the flag is down. A
    // stop without a running timer skips this.
    m_meterTimer.exchange(0);
    dropLevels();
    for (size_t i = 0; i < m_channels.size(); ++i)
      m_channels[i]->UpdateMeter(0, 0);
  }
  UpdateTicking();
}

void TFrame::_OnOff(bool on)
{
  for (TSlot* row : m_effectRows)
    row->_OnOff(on);
  m_resamplingRow->_OnOff(on);
  m_finalRow->_OnOff(on);
  UpdateOnOffColour();
}

// One tick of the display: it first looks for the master section if need be, then blinks the mix
// button, and goes on to the meters only while _SetTimer has them running. The early returns keep
// a tick for the blinking alone cheap.
void TFrame::OnDisplayNotification(int)
{
  // The window may open before the program has made its master section.
  if (!m_attached && !AttachToMaster())
    return;
  TMasterSection* master = Master();
  // The counter runs from 0 to 13, a cycle of 14 ticks: the button is up for 0 to 7 and down for 8
  // to 13, so eight ticks off and six on.
  m_blinkCounter = m_blinkCounter == 13 ? 0 : m_blinkCounter + 1;
  QToolButton* mix = Button("m_mixButton");
  const bool blinkOn = master && master->MixMode() != 0 && m_blinkCounter > 7;
  if (mix->isChecked() != blinkOn) {
    const QSignalBlocker blocker(mix);
    mix->setChecked(blinkOn);
  }
  if (!m_meterTimer.load() || !master)
    return;
  TPlugin* element = master->MonitoredElement();
  float values[8] = {};
  float overs[8] = {};
  const int channels = master->ChannelCount();
  // A result of 0, or no monitored element, means there are no new values in this tick.
  const bool fresh = element && element->Dispatch(kOpGetOutputPeaks, values, channels) != 0;
  if (element)
    element->Dispatch(kOpGetOutputOvers, overs, channels);
  // Kept between 0 and 8, the size of the arrays and of m_channels: 10 gives 8 and -1 gives 0.
  const int shown = std::min(8, std::max(master->DisplayChannelCount(), 0));
  for (int i = 0; i < shown; ++i) {
    const size_t c = size_t(i);
    // Without fresh values the meter's own level is fed back in. It is not lower than itself, so
    // the level stands still instead of falling toward 0, while the hold line goes on counting
    // down and sinking. The label is rewritten only when the peak rose.
    if (StepMeterValues(m_meters[c], fresh ? values[c] : m_meters[c].level))
      m_channels[c]->SetPeakText(m_meters[c].peak);
  }
  // Mono measures one channel; the copy gives the second meter the same values, its hold countdown
  // included.
  if (channels == 1)
    m_meters[1] = m_meters[0];
  for (size_t c = 0; c < m_channels.size(); ++c)
    m_channels[c]->UpdateMeter(m_meters[c].level, m_meters[c].hold);
}

void TFrame::ResetPeaks()
{
  TMasterSection* master = Master();
  const int shown = master ? std::min(8, master->DisplayChannelCount()) : 8;
  for (int i = 0; i < shown; ++i) {
    // The level is kept, so the bar does not jump. With hold at 0 the next value above it sets a
    // new hold line and restarts its countdown.
    m_meters[size_t(i)].peak = 0;
    m_meters[size_t(i)].hold = 0;
  }
  for (TChannel* channel : m_channels)
    channel->SetPeakText(0);
}

// ---------------------------------------------------------------------------
// Commands

void TFrame::_ActMsCollapseEffectPanel(const TActionRegistry* r)
{
  if (IsExecute(r))
    m_effectBox->SetExpanded(!m_effectBox->IsExpanded());
}

void TFrame::_ActMsCollapseResamplingPanel(const TActionRegistry* r)
{
  if (IsExecute(r))
    m_resamplingBox->SetExpanded(!m_resamplingBox->IsExpanded());
}

void TFrame::_ActMsCollapseMasterPanel(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  m_masterBox->SetExpanded(!m_masterBox->IsExpanded());
  // Folded, the pane gives up its stretch, and the spacer at the end takes the free height.
  m_frameLayout->setStretch(3, m_masterBox->IsExpanded() ? 1 : 0);
}

void TFrame::_ActMsCollapseDitheringPanel(const TActionRegistry* r)
{
  if (IsExecute(r))
    m_finalBox->SetExpanded(!m_finalBox->IsExpanded());
}

void TFrame::_ActMsCurrSlotShadePlug(const TActionRegistry* r)
{
  if (IsExecute(r))
    if (TSlot* row = CurrentRow())
      row->ToggleWindowShading();
}

void TFrame::_ActMsCurrSlotClear(const TActionRegistry* r)
{
  if (IsExecute(r))
    if (TSlot* row = CurrentRow())
      row->RemovePlugin();
}

void TFrame::_ActMsCurrSlotBypass(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t slot = ActivePluginWindowSlot();
  // The command is a toggle: it reads the slot's flag and hands the row the opposite. The slot is
  // determined once, so the row and the flag belong together even if the active window were to
  // change.
  if (TSlot* row = SlotRow(slot); row && Master())
    row->_Bypass(!Master()->QuerySlotFlag(slot));
}

void TFrame::_ActMsCurrSlotSolo(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t slot = ActivePluginWindowSlot();
  // The row is used without a null check, which relies on IsEffectSlot admitting only indexes that
  // SlotRow knows. Solo therefore does nothing for the resampling and final slots.
  if (IsEffectSlot(slot) && Master())
    SlotRow(slot)->_Solo(!Master()->IsSoloSlot(slot));
}

void TFrame::_ActMsCurrSlotMonitor(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t slot = ActivePluginWindowSlot();
  // Asks for monitoring unless this slot is the monitored one already, in which case it is
  // switched off.
  if (TSlot* row = SlotRow(slot); row && Master())
    row->_Monitor(Master()->MonitoredSlot() != slot);
}

void TFrame::_ActMsCurrSlotShowPlug(const TActionRegistry* r)
{
  if (IsExecute(r))
    if (TSlot* row = CurrentRow())
      row->_Show();
}

void TFrame::_ActMsCurrSlotLock(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t slot = ActivePluginWindowSlot();
  if (TSlot* row = SlotRow(slot); row && Master())
    row->_Lock(!Master()->IsSlotLocked(slot));
}

void TFrame::_ActMsCurrSlotActive(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t slot = ActivePluginWindowSlot();
  if (TSlot* row = SlotRow(slot); row && Master())
    row->_Activate(!Master()->IsSlotActive(slot));
}

void TFrame::_ActMsCurrSlotPluginMenu(const TActionRegistry* r)
{
  if (IsExecute(r))
    if (TSlot* row = CurrentRow())
      row->ShowPluginMenu();
}

void TFrame::_ActMsCurrSlotPresetMenu(const TActionRegistry* r)
{
  if (IsExecute(r))
    if (TSlot* row = CurrentRow())
      row->ShowPresetMenu();
}

void TFrame::_ActMsBypassAll(const TActionRegistry* r)
{
  TMasterSection* master = Master();
  bool anyEffect = false;
  // The state is worked out before IsExecute because the registry needs it to show the command.
  // Without a master section the loop does not run, so anyEffect stays false, the next line does
  // not touch the null pointer and the command is reported as disabled.
  for (int slot = 0; master && slot < kEffectSlotCount; ++slot)
    anyEffect = anyEffect || master->GetSlotElement(slot);
  const bool allBypassed = anyEffect && master->AreAllEffectsBypassed();
  if (!IsExecute(r, anyEffect, allBypassed) || !master)
    return;
  master->BypassAllEffects(!allBypassed);
}

void TFrame::_ActMsMixResetPeaks(const TActionRegistry* r)
{
  if (IsExecute(r))
    ResetPeaks();
}

void TFrame::_ActMsMixResetSliders(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  // Resets all eight faders, the hidden ones included, so a later layout with more channels does
  // not bring back an old position.
  for (TChannel* channel : m_channels)
    channel->Fader()->_ResetSlider();
}

} // namespace MasterSection
