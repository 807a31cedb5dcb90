/*
 * Runs a two-tab tool on the current loop and keeps three things in step: the controls, the
 * settings in m_preset and a picture of the crossfade. LoadData carries the settings into the
 * controls and SaveData carries them back, while Apply hands the stored settings, not the
 * controls, to ApplyLoopUniformizer. Changing a crossfade control repaints the picture, and
 * dragging in the picture writes the control. Apply also passes the address of m_busy, which the
 * slot for wave changes tests before it releases the copy of the unprocessed audio.
 */
#include "gui/loops/TLoopUniformizerDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/loops/LoopDialogSupport.h"
#include "gui/loops/TXFadeEnvelope.h"
#include "gui/loops/TXFadeLooperDialog.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the controls first, then fills and connects them, and leaves what depends on the current
// loop to the end. LoadData and OnTargetChanged are virtual, but called from here they run in this
// class's versions, so overrides in a derived class would not be reached.
TLoopUniformizerDialog::TLoopUniformizerDialog(QWidget* parent)
    : TLoopDialog(parent, QStringLiteral("LoopUniformizer"),
                  QCoreApplication::translate("Audio", "Loop Tone Uniformizer"), ELoopToolOwner::kUniformizer)
{
  auto* layout = new QVBoxLayout;
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("m_tabs"));

  auto* uniformizers = new QWidget(m_tabs);
  uniformizers->setObjectName(QStringLiteral("tab"));
  auto* tabLayout = new QVBoxLayout(uniformizers);
  m_sliceMixingGroupBox = new QGroupBox(tr("Slice Mixing"), uniformizers);
  m_sliceMixingGroupBox->setObjectName(QStringLiteral("m_sliceMixingGroupBox"));
  m_sliceMixingGroupBox->setCheckable(true);
  m_sliceMixingGroupBox->setWhatsThis(
      tr("If this processor is activated, the loop is cut in slices which are then "
         "mixed smartly together to uniformize the sound."));
  auto* sliceForm = new QFormLayout(m_sliceMixingGroupBox);
  // The range starts at 2, since a single slice would leave nothing to mix.
  m_numSliceMixing = LoopNumberControl(m_sliceMixingGroupBox, "m_numSliceMixing", 2, 100, 0);
  m_numSliceMixing->setWhatsThis(tr("The more slices, the more the sound will change."));
  sliceForm->addRow(tr("Number of Slices"), m_numSliceMixing);
  tabLayout->addWidget(m_sliceMixingGroupBox);

  m_chorusSmoothingGroupBox = new QGroupBox(tr("Chorus Smoothing"), uniformizers);
  m_chorusSmoothingGroupBox->setObjectName(QStringLiteral("m_chorusSmoothingGroupBox"));
  m_chorusSmoothingGroupBox->setCheckable(true);
  m_chorusSmoothingGroupBox->setWhatsThis(
      tr("This is no conventional chorus effect: the harmonics are filtered by phase vocoding. It is "
         "recommended "
         "for looping ensemble and choir sounds, and can change the timbre drastically."));
  auto* chorusForm = new QFormLayout(m_chorusSmoothingGroupBox);
  m_timbre = LoopNumberControl(m_chorusSmoothingGroupBox, "m_timbre", 0, 100, 0);
  m_timbre->setWhatsThis(
      tr("This governs the amount by which the timbral characteristics of the sample should be "
         "evened out. The higher the value, the more pronounced the effect."));
  m_chorusing = LoopNumberControl(m_chorusSmoothingGroupBox, "m_chorusing", 0, 100, 0);
  m_chorusing->setWhatsThis(tr("This parameter determines the depth of the chorus effect."));
  m_warmth = new QCheckBox(tr("Enhance Warmth"), m_chorusSmoothingGroupBox);
  m_warmth->setObjectName(QStringLiteral("m_warmth"));
  m_warmth->setWhatsThis(tr("Creates a smoother, warmer sounding effect."));
  m_stereoExpand = new QCheckBox(tr("Stereo Expansion"), m_chorusSmoothingGroupBox);
  m_stereoExpand->setObjectName(QStringLiteral("m_stereoExpand"));
  m_stereoExpand->setWhatsThis(tr("This increases the width of the sample in the stereo sound image."));
  chorusForm->addRow(tr("Timbre"), m_timbre);
  chorusForm->addRow(tr("Chorusing"), m_chorusing);
  chorusForm->addRow(m_warmth);
  chorusForm->addRow(m_stereoExpand);
  tabLayout->addWidget(m_chorusSmoothingGroupBox);
  m_tabs->addTab(uniformizers, tr("Uniformizers"));

  auto* crossfade = new QWidget(m_tabs);
  crossfade->setObjectName(QStringLiteral("tab_2"));
  auto* crossfadeLayout = new QVBoxLayout(crossfade);
  m_xfadeWindow = new TXFadeEnvelope(crossfade);
  m_xfadeWindow->setObjectName(QStringLiteral("m_xfadeWindow"));
  crossfadeLayout->addWidget(m_xfadeWindow, 1);
  m_xfadeGroupBox = new QGroupBox(tr("Crossfade Audio before Loop with Audio of End of Loop"), crossfade);
  m_xfadeGroupBox->setObjectName(QStringLiteral("m_xfadeGroupBox"));
  m_xfadeGroupBox->setCheckable(true);
  // A QGroupBox becomes checked when it is made checkable, so the crossfade is switched off here
  // until LoadData sets the stored state.
  m_xfadeGroupBox->setChecked(false);
  m_xfadeGroupBox->setWhatsThis(
      tr("When this is activated, crossfading is enabled, and will be performed if you click Apply."));
  auto* xfadeForm = new QFormLayout(m_xfadeGroupBox);
  m_xfadeLength = LoopNumberControl(m_xfadeGroupBox, "m_xfadeLength", 0, 100, 3);
  m_xfadeLength->setProperty("suffix", QStringLiteral("%"));
  m_xfadeShape = LoopNumberControl(m_xfadeGroupBox, "m_xfadeShape", 0, 100, 0);
  xfadeForm->addRow(tr("Length"), m_xfadeLength);
  xfadeForm->addRow(tr("Shape (from Equal Gain to Equal Power)"), m_xfadeShape);
  // The label is a child of the page, not of the group box, which disables its children while it
  // is unchecked.
  m_labelXFadeMs = new QLabel(QStringLiteral("-"), crossfade);
  m_labelXFadeMs->setObjectName(QStringLiteral("m_labelXFadeMs"));
  crossfadeLayout->addWidget(m_xfadeGroupBox);
  crossfadeLayout->addWidget(m_labelXFadeMs, 0, Qt::AlignRight);
  m_tabs->addTab(crossfade, tr("Pre-Crossfade"));
  layout->addWidget(m_tabs);
  BuildFrame(layout, m_preset);

  // The envelope keeps the pointers and asks the lambda again when it paints or the mouse is
  // pressed or moved, so a change of loop needs no second Setup. With kBeforeLoop the length is
  // measured leftwards from the loop start, the middle of the picture.
  m_xfadeWindow->Setup(
      &m_host, [this] { return m_host.HasCurrentLoop(); }, m_xfadeGroupBox, m_xfadeLength, m_xfadeShape,
      ELoopCrossfadeMode::kBeforeLoop);
  auto repaint = [this] { m_xfadeWindow->update(); };
  connect(m_xfadeGroupBox, &QGroupBox::toggled, this, repaint);
  connect(m_xfadeLength, &TNumericEditControl::SignalValueChanged, this, repaint);
  connect(m_xfadeShape, &TNumericEditControl::SignalValueChanged, this, repaint);
  connect(m_xfadeGroupBox, &QGroupBox::toggled, this, &TLoopUniformizerDialog::_UpdateXFadeIndicator);
  connect(m_xfadeGroupBox, &QGroupBox::toggled, this, &TLoopUniformizerDialog::_UpdateXfadeIcon);
  connect(m_xfadeLength, &TNumericEditControl::SignalValueChanged, this,
          &TLoopUniformizerDialog::_UpdateXFadeIndicator);
  // A drag writes the control and refreshes the label here, without counting on
  // SignalValueChanged. The repaint comes from the envelope itself, which calls update after
  // emitting and so paints the new length.
  connect(m_xfadeWindow, &TXFadeEnvelope::SignalNewXFadeLenFromMouse, this, [this](double v) {
    m_xfadeLength->SetInitValue(v);
    _UpdateXFadeIndicator();
  });
  connect(m_xfadeWindow, &TXFadeEnvelope::SignalNewXFadeShapeFromMouse, this,
          [this](int v) { m_xfadeShape->SetInitValueInt(v); });

  LoadData();
  // The casts give the braced list one element type, without which the loop would not compile.
  // Watching starts after LoadData, so that filling the controls comes before it.
  for (QObject* control : {static_cast<QObject*>(m_numSliceMixing), static_cast<QObject*>(m_warmth),
                           static_cast<QObject*>(m_stereoExpand), static_cast<QObject*>(m_timbre),
                           static_cast<QObject*>(m_chorusing), static_cast<QObject*>(m_xfadeLength),
                           static_cast<QObject*>(m_xfadeShape)})
    WatchPresetChange(control);
  for (QGroupBox* group : {m_sliceMixingGroupBox, m_chorusSmoothingGroupBox, m_xfadeGroupBox})
    WatchPresetChangeG(group);
  TWaveSignaler& signaler = TWaveSignaler::Instance();
  connect(&signaler, &TWaveSignaler::SignalUpdatedWave, this, &TLoopUniformizerDialog::_UpdateSampleMemory);
  connect(&signaler, &TWaveSignaler::SignalWaveSelectionChanged, this,
          &TLoopUniformizerDialog::_UpdateSampleMemory);
  m_tabs->setCurrentIndex(0);
  // The label still shows its dash and no loop has been looked up by this constructor until this
  // call.
  OnTargetChanged();
  CheckCanApply();
}

TLoopUniformizerDialog::~TLoopUniformizerDialog() = default;

// Copies the preset into the controls. The icon is set explicitly at the end, because toggled is
// not emitted when setChecked leaves the state as it was, for example when the crossfade was off
// and stays off.
void TLoopUniformizerDialog::LoadData()
{
  const TLoopUniformizerSettings& s = m_preset.m_settings;
  m_sliceMixingGroupBox->setChecked(s.sliceMixing);
  m_numSliceMixing->SetInitValueInt(s.slices);
  m_chorusSmoothingGroupBox->setChecked(s.chorusSmoothing);
  m_warmth->setChecked(s.warmth);
  m_stereoExpand->setChecked(s.stereoExpansion);
  m_timbre->SetInitValueInt(s.timbre);
  m_chorusing->SetInitValueInt(s.chorusing);
  m_xfadeGroupBox->setChecked(s.preCrossfade);
  m_xfadeLength->SetInitValue(s.length);
  m_xfadeShape->SetInitValueInt(s.shape);
  _UpdateXfadeIcon();
}

void TLoopUniformizerDialog::SaveData()
{
  // CommitData has to run before the controls are read, so that the values stored below are those
  // the controls hold after it.
  CommitData();
  TLoopUniformizerSettings& s = m_preset.m_settings;
  s.sliceMixing = m_sliceMixingGroupBox->isChecked();
  s.slices = m_numSliceMixing->GetSafeValueInt();
  s.chorusSmoothing = m_chorusSmoothingGroupBox->isChecked();
  s.warmth = m_warmth->isChecked();
  s.stereoExpansion = m_stereoExpand->isChecked();
  s.timbre = m_timbre->GetSafeValueInt();
  s.chorusing = m_chorusing->GetSafeValueInt();
  s.preCrossfade = m_xfadeGroupBox->isChecked();
  s.length = m_xfadeLength->GetSafeValue();
  s.shape = m_xfadeShape->GetSafeValueInt();
}

// Needs an active file, a current loop and at least one of the three processors. A file with four
// channels is refused even with all three checked; a stereo file with a loop and just the
// crossfade checked passes.
bool TLoopUniformizerDialog::CanApply() const
{
  // The processing measures and restores at most two channels.
  TWave* wave = ActiveWave();
  return wave && wave->GetChannelCount() <= 2 && m_host.HasCurrentLoop() &&
         (m_sliceMixingGroupBox->isChecked() || m_chorusSmoothingGroupBox->isChecked() ||
          m_xfadeGroupBox->isChecked());
}

void TLoopUniformizerDialog::Apply()
{
  if (!BeginApply())
    return;
  // m_busy is handed over so that _UpdateSampleMemory can tell notifications arriving during the
  // processing from later ones, and does not release the copy while it is non-zero.
  ApplyLoopUniformizer(m_host, m_preset.m_settings, &m_busy);
  m_xfadeWindow->update();
}

void TLoopUniformizerDialog::OnTargetChanged()
{
  // The loop is looked up first, because the label and the picture below depend on it.
  FindCurrentLoop();
  _UpdateXFadeIndicator();
  m_xfadeWindow->update();
}

void TLoopUniformizerDialog::_UpdateSampleMemory()
{
  // The file's own change notifications of an Apply may arrive after it
  // ended: the copy goes only when the file has changed since, which its
  // undo state tells.
  TWave* wave = ActiveWave();
  // The null test comes before the stamps are read, as both take the wave by reference. Equal
  // stamps mean that the last change was this tool's own, and the copy stays.
  if (m_busy == 0 && wave && GetLoopToolStamp(*wave) != CurrentUndoStamp(*wave))
    ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer);
}

void TLoopUniformizerDialog::_UpdateXfadeIcon()
{
  // Index 1 is the crossfade page, by the order of the addTab calls in the constructor; a page
  // inserted before it would get the icon instead. An empty QIcon removes the icon.
  m_tabs->setTabIcon(1, m_xfadeGroupBox->isChecked()
                            ? QIcon(QStringLiteral(":/icons/crossfade_sinus_right 16.png"))
                            : QIcon());
}

void TLoopUniformizerDialog::_UpdateXFadeIndicator()
{
  UpdateXFadeIndicator(*m_xfadeGroupBox, *m_xfadeLength, *m_labelXFadeMs);
}

void ShowLoopUniformizerDialog(QWidget* mainWindow)
{
  // The message does not stop anything: the dialog opens even without a loop, and CanApply then
  // keeps returning false until there is one.
  WarnIfNoLoop();
  ShowToolDialog<TLoopUniformizerDialog>(mainWindow, QStringLiteral("LoopUniformizer"));
}
