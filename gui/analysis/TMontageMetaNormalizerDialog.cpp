/*
 * Builds a fixed-size dialog in code and moves a normalizer preset into its controls and back out.
 * The preset and a three-entry array of stage controls share one index, so loops and handlers
 * treat clips, montage output and master output alike. PresetToDialog fills the controls with most
 * signals blocked and then runs the handler chain once; user edits enter the same chain, from
 * loudness mode to peak list to limit fields and the Apply state. On commit the controls are
 * written to the preset first, and the focused clip is checked only if it serves as the loudness
 * reference. The montage is held by reference and must outlive the dialog.
 */
#include "gui/analysis/TMontageMetaNormalizerDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The values index m_stages and select the part of the preset in PresetStage, and the loops over 0
// to 2 rely on them being contiguous from zero.
enum EStage
{
  kClipStage = 0,
  kMontageStage = 1,
  kMasterStage = 2
};

// Looks the text up in the "MontageMetaNormalizer" translation context, whereas tr() uses the
// context of the class. Moving a text from one to the other loses its existing translation.
QString FormText(const char* text)
{
  return QCoreApplication::translate("MontageMetaNormalizer", text);
}

// The edit accepts levels from -24 to 0. The name becomes the object name as given, so the caller
// keeps it unique per stage.
TAudioLevelEditControl* PeakLimitEdit(QWidget* parent, const char* name)
{
  auto* edit = new TAudioLevelEditControl(parent);
  edit->setObjectName(QLatin1String(name));
  edit->SetMinMax(-24, 0);
  // The label beside it keeps its whole text in the narrow stage groups.
  edit->setMaximumWidth(72);
  return edit;
}

// Reads the value stored with the current row, not the row number. A combo without a current row
// has index -1, and then the fallback is returned, so an empty list cannot turn into a false 0.
int SelectedValue(const QComboBox* combo, int fallback)
{
  return combo->currentIndex() < 0 ? fallback : combo->currentData().toInt();
}

// A value that is not in the list leaves the selection as it was. Callers that need a defined row
// in that case must set one beforehand, as FillPeakCombo does.
void SelectValue(QComboBox* combo, int value)
{
  const int index = combo->findData(value);
  if (index >= 0)
    combo->setCurrentIndex(index);
}

} // namespace

// The panels are built first, because the tab order, the connections and PresetToDialog all
// dereference the controls they create. Whether the montage has selected clips is asked once here
// and kept for the life of the dialog.
TMontageMetaNormalizerDialog::TMontageMetaNormalizerDialog(QWidget* parent, TMontage& montage,
                                                           QWidget* logWindow)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_montage(montage), m_hasSelectedClips(montage.Selection().HasSelectedClips(true))
{
  setObjectName(QStringLiteral("MontageMetaNormalizer"));
  setWindowTitle(FormText("Loudness Meta Normalizer"));
  setProperty("WhatsThisButton", QStringLiteral("topRight"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(BuildStagePanel(), 0, 0, 1, 2);
  grid->addWidget(BuildOptions(), 1, 0);
  auto* buttons = new QWidget(this);
  auto* buttonsGrid = new QGridLayout(buttons);
  buttonsGrid->setContentsMargins(0, 0, 0, 0);
  buttonsGrid->addItem(new QSpacerItem(288, 2, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0, 1, 2);
  m_presetBox = new TPresetBox(buttons);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  m_presetBox->setProperty("TempPresetsAllowed", true);
  buttonsGrid->addWidget(m_presetBox, 1, 0);
  m_buttonBox = new QDialogButtonBox(
      QDialogButtonBox::Apply | QDialogButtonBox::Cancel | QDialogButtonBox::Help, buttons);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  buttonsGrid->addWidget(m_buttonBox, 1, 1);
  grid->addWidget(buttons, 1, 1);
  QPushButton* apply = m_buttonBox->button(QDialogButtonBox::Apply);
  // A button box does not emit accepted() for a button with the Apply role, so the click is
  // connected to accept() directly. Cancel has the reject role and arrives through rejected().
  connect(apply, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetApplyButton(apply);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // The tab chain is linked pairwise, each call continuing from the widget the previous one ended
  // with, so the order of the calls matters.
  setTabOrder(m_stages[kClipStage].group, m_stages[kMontageStage].group);
  setTabOrder(m_stages[kMontageStage].group, m_stages[kMasterStage].group);
  setTabOrder(m_stages[kMasterStage].group, m_excludeEffects);
  setTabOrder(m_excludeEffects, m_normalizeOnlySelectedClips);
  setTabOrder(m_normalizeOnlySelectedClips, m_buttonBox);

  connect(m_loudnessTarget, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMontageMetaNormalizerDialog::_LoudnessMode);
  for (int stage = 0; stage < 3; ++stage) {
    // The lambda captures the stage by value because the signal itself carries only the combo's
    // new row, not which of the three combos changed.
    connect(m_stages[stage].peakType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, stage] { _PeakType(stage); });
    connect(m_stages[stage].group, &QGroupBox::toggled, this, &TMontageMetaNormalizerDialog::_SectionChanged);
    WatchPresetChangeG(m_stages[stage].group);
    WatchPresetChange(m_stages[stage].peakType);
    WatchPresetChange(m_stages[stage].peakLimit);
  }
  // The casts give the braced list a single element type; with a mix of QCheckBox and QComboBox
  // pointers it could not be deduced.
  for (QObject* control :
       {static_cast<QObject*>(m_forceEqualLoudness), static_cast<QObject*>(m_loudnessTarget),
        static_cast<QObject*>(m_excludeEffects), static_cast<QObject*>(m_normalizeOnlySelectedClips)})
    WatchPresetChange(control);
  // The two hidden options travel together: a test run always shows its log.
  connect(m_testOnly, &QCheckBox::toggled, this, [this](bool on) {
    if (on)
      m_showLog->setChecked(true);
  });
  // Turning the log off also ends test mode, while turning it on leaves test mode alone. The two
  // handlers cannot chase each other, since toggled is emitted only when the state really changes.
  connect(m_showLog, &QCheckBox::toggled, this, [this](bool on) {
    if (!on)
      m_testOnly->setChecked(false);
  });
  m_presetBox->Init(this, m_preset, true);
  // Runs after the connections are made, so the closing handler calls and the check box signals
  // find everything in place.
  PresetToDialog();
  setFixedSize(686, 263);
  if (logWindow) {
    // The holder is a child of this dialog and takes over the log window through setParent, so
    // both are destroyed with the dialog at the latest.
    auto* holder = new QDialog(this);
    holder->setWindowTitle(logWindow->windowTitle());
    auto* layout = new QGridLayout(holder);
    logWindow->setParent(holder);
    layout->addWidget(logWindow, 0, 0);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, holder);
    connect(close, &QDialogButtonBox::rejected, holder, &QDialog::reject);
    layout->addWidget(close, 1, 0);
    holder->resize(logWindow->size());
    // Changing the parent of a widget hides it, so the log has to be shown again explicitly.
    logWindow->show();
    // open() returns at once, unlike exec(), so the constructor can finish while the log is on
    // screen.
    holder->open();
  }
}

TMontageMetaNormalizerDialog::~TMontageMetaNormalizerDialog() = default;

// Lays the stages out in processing order: clips in column 0, montage output in 2, master output
// in 4, with the arrows in 1 and 3. The clip group spans both rows, and the spacer below the two
// shorter output groups takes up the difference in height.
QWidget* TMontageMetaNormalizerDialog::BuildStagePanel()
{
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(BuildClipGroup(), 0, 0, 2, 1);
  for (int column : {1, 3}) {
    auto* arrow = new QLabel(panel);
    arrow->setObjectName(column == 1 ? QStringLiteral("label") : QStringLiteral("label_2"));
    arrow->setPixmap(Pixmap(QStringLiteral("arrow_nav_right 16")));
    grid->addWidget(arrow, 0, column);
  }
  grid->addWidget(BuildOutputGroup(kMontageStage, FormText("Audio Montage Output")), 0, 2);
  grid->addWidget(BuildOutputGroup(kMasterStage, FormText("Master Section Output")), 0, 4);
  grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 2, 1, 3);
  return panel;
}

// Creates the clip controls and registers the shared ones in m_stages. What is selected here is
// provisional: PresetToDialog sets the mode and refills the peak list to match it.
QGroupBox* TMontageMetaNormalizerDialog::BuildClipGroup()
{
  auto* group = new QGroupBox(FormText("Clips"), this);
  group->setObjectName(QStringLiteral("m_clips"));
  group->setCheckable(true);
  group->setWhatsThis(
      FormText("When this is activated, the gain settings of all clips in the audio montage are "
               "adjusted individually so that all clips play back at equal loudness."));
  auto* grid = new QGridLayout(group);
  m_loudnessTarget = new QComboBox(group);
  m_loudnessTarget->setObjectName(QStringLiteral("m_loudnessTarget"));
  m_loudnessTarget->setWhatsThis(FormText("Here, you select the loudness reference."));
  {
    const QSignalBlocker blocker(m_loudnessTarget);
    // Each row carries its mode as item data, and reading and selecting go through that data, so
    // rows can be reordered or reworded without changing what a preset means.
    m_loudnessTarget->addItem(tr("Do Not Change Loudness"), TMetaNormalizeStage::kNoLoudnessChange);
    m_loudnessTarget->addItem(tr("Match Loudest Clip"), TMetaNormalizeStage::kMatchLoudestClip);
    m_loudnessTarget->addItem(tr("Match Loudness of Active Clip"), TMetaNormalizeStage::kMatchFocusedClip);
    m_loudnessTarget->addItem(tr("Equalize Peak Levels"), TMetaNormalizeStage::kEqualizePeaks);
  }
  grid->addWidget(m_loudnessTarget, 0, 0, 1, 2);
  TStageControls& clips = m_stages[kClipStage];
  clips.group = group;
  clips.peakType = new QComboBox(group);
  clips.peakType->setObjectName(QStringLiteral("m_peakType"));
  clips.peakType->setWhatsThis(
      FormText("Select here whether you want to apply limiting to the clips. Usually, "
               "this setting is deactivated for clips."));
  grid->addWidget(clips.peakType, 3, 0, 1, 2);
  clips.peakLimitLabel = new QLabel(FormText("Maximum Peak"), group);
  clips.peakLimitLabel->setObjectName(QStringLiteral("m_labPeakLimit"));
  clips.peakLimitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The full text width becomes the minimum, so the layout cannot cut the label short when the
  // group gets narrow.
  clips.peakLimitLabel->setMinimumWidth(clips.peakLimitLabel->sizeHint().width());
  clips.peakLimit = PeakLimitEdit(group, "m_peakLimit");
  clips.peakLimit->setWhatsThis(FormText("The maximum peak value not to be exceeded."));
  clips.peakLimitLabel->setBuddy(clips.peakLimit);
  grid->addWidget(clips.peakLimitLabel, 4, 0);
  grid->addWidget(clips.peakLimit, 4, 1);
  m_forceEqualLoudness = new QCheckBox(FormText("Force Equal Loudness"), group);
  m_forceEqualLoudness->setObjectName(QStringLiteral("m_forceEqualLoudness"));
  m_forceEqualLoudness->setWhatsThis(FormText(
      "When peak limiting is selected, some clip can't be applied the gain required to reach the reference "
      "loudness. In that case, if this option is selected, $APP_NAME$ reduces the loudness of the clip used "
      "as a "
      "reference, just enough so that equal loudness can be achieved accross all clips."));
  m_forceEqualLoudness->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(m_forceEqualLoudness, 5, 0, 1, 2);
  FillPeakCombo(clips.peakType, true, m_preset.clips.peakHandling);
  return group;
}

// Meant for the montage and master stages only; the clip stage has extra controls and its own
// builder. The group starts unchecked until PresetToDialog applies the preset's active flag.
QGroupBox* TMontageMetaNormalizerDialog::BuildOutputGroup(int stage, const QString& title)
{
  // The suffix is the stage plus one: the montage stage, 1, gives "_2" and the master stage, 2,
  // gives "_3". The names passed for the peak limit edits further down follow the same numbering
  // and must stay in step.
  const QString suffix = QStringLiteral("_%1").arg(stage + 1);
  auto* group = new QGroupBox(title, this);
  group->setObjectName(stage == kMontageStage ? QStringLiteral("m_montageOutput")
                                              : QStringLiteral("m_masterSection"));
  group->setCheckable(true);
  group->setChecked(false);
  const QString notModified =
      QLatin1String("<br><br>") + tr("The audio montage itself is not modified by this "
                                     "operation.");
  // The + binds more tightly than the ?:, so the closing note that the montage is not modified is
  // added to the master text alone. The montage stage does change the montage's gain.
  group->setWhatsThis(
      stage == kMontageStage
          ? tr("If this option is activated, the general gain setting of the audio montage is "
               "modified so that no clipping occurs in the audio montage mixdown.")
          : tr("If this option is activated, the Master Section gain is adjusted so that no "
               "clipping occurs when the audio montage mixdown is processed through all Master "
               "Section plug-ins.") +
                notModified);
  auto* grid = new QGridLayout(group);
  TStageControls& controls = m_stages[stage];
  controls.group = group;
  controls.peakType = new QComboBox(group);
  controls.peakType->setObjectName(QStringLiteral("m_peakType") + suffix);
  controls.peakType->setWhatsThis(FormText("Specify here if you want to apply limiting to the samples."));
  grid->addWidget(controls.peakType, 3, 0, 1, 2);
  controls.peakLimitLabel = new QLabel(FormText("Maximum Peak"), group);
  controls.peakLimitLabel->setObjectName(QStringLiteral("m_labPeakLimit") + suffix);
  controls.peakLimitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  controls.peakLimitLabel->setMinimumWidth(controls.peakLimitLabel->sizeHint().width());
  controls.peakLimit = PeakLimitEdit(group, stage == kMontageStage ? "m_peakLimit_2" : "m_peakLimit_3");
  controls.peakLimit->setWhatsThis(FormText("The maximum peak value not to get over."));
  controls.peakLimitLabel->setBuddy(controls.peakLimit);
  grid->addWidget(controls.peakLimitLabel, 4, 0);
  grid->addWidget(controls.peakLimit, 4, 1);
  FillPeakCombo(controls.peakType, true, PresetStage(stage).peakHandling);
  return group;
}

QWidget* TMontageMetaNormalizerDialog::BuildOptions()
{
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
  // Creates one check box and places it in the grid. The texts arrive untranslated and go through
  // FormText here.
  auto box = [panel, grid](const char* name, const char* text, const char* whatsThis, int row, int column) {
    auto* check = new QCheckBox(FormText(text), panel);
    check->setObjectName(QLatin1String(name));
    check->setWhatsThis(FormText(whatsThis));
    check->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(check, row, column);
    return check;
  };
  m_excludeEffects =
      box("m_excludeEffects", "Exclude Audio Montage Effects",
          "If this option is activated, audio montage effects will not be taken into account by the "
          "Loudness Meta Normalizer audio analysis.",
          1, 0);
  m_showLog = box("m_showLog", "Show Log",
                  "If this option is activated, a log window opens at the end, to show what was done.", 1, 1);
  m_normalizeOnlySelectedClips =
      box("m_normalizeOnlySelectedClips", "Only Selected Clips",
          "If this option is activated, only selected clips are processed with the Loudness Meta Normalizer.",
          2, 0);
  m_testOnly =
      box("m_testOnly", "Test Only",
          "If this option is activated, no change is applied, but the log window displays what would "
          "happen.",
          2, 1);
  // Hidden boxes take no room in the layout but still hold their state: PresetToDialog sets them
  // and DialogToPreset reads them, so they must exist even though the user never sees them.
  m_showLog->hide();
  m_testOnly->hide();
  return panel;
}

// Returns a reference into m_preset, so writing to the result edits the preset. Any index other
// than the clip or montage stage yields the master section.
TMetaNormalizeStage& TMontageMetaNormalizerDialog::PresetStage(int index)
{
  return index == kClipStage      ? m_preset.clips
         : index == kMontageStage ? m_preset.montageOutput
                                  : m_preset.masterSection;
}

// Rebuilds the list and selects the row whose data equals current, or the first row if there is
// none. Without the ignore entry, a current value of kNoPeakControl is not found, findData returns
// -1, and row 0, "Limit Digital Peaks", is selected.
void TMontageMetaNormalizerDialog::FillPeakCombo(QComboBox* combo, bool offerIgnore, int current)
{
  // Clearing and refilling move the current row several times, and each move would run _PeakType
  // on a half-built list. As the final selection is silent too, a caller that depends on it must
  // update the other controls itself.
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (offerIgnore)
    combo->addItem(tr("Ignore Peaks"), TMetaNormalizeStage::kNoPeakControl);
  combo->addItem(tr("Limit Digital Peaks"), TMetaNormalizeStage::kSamplePeaks);
  const int index = combo->findData(current);
  combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Changes the controls from the preset, and also the preset itself in one case: without selected
// clips the "Only Selected Clips" option is switched off there, as the box is disabled and the
// user could not clear it.
void TMontageMetaNormalizerDialog::PresetToDialog()
{
  const TSuspendChanges suspended(*this);
  if (!m_hasSelectedClips)
    m_preset.onlySelectedClips = false;
  m_normalizeOnlySelectedClips->setEnabled(m_hasSelectedClips);
  for (int stage = 0; stage < 3; ++stage) {
    const TMetaNormalizeStage& settings = PresetStage(stage);
    TStageControls& controls = m_stages[stage];
    // With signals live, checking the first group would run _SectionChanged while the later stages
    // still show their old values. The blockers end with each pass of the loop.
    const QSignalBlocker blockGroup(controls.group);
    const QSignalBlocker blockPeak(controls.peakType);
    controls.group->setChecked(settings.active);
    if (stage == kClipStage) {
      const QSignalBlocker blockMode(m_loudnessTarget);
      SelectValue(m_loudnessTarget, settings.mode);
      // The list has to be rebuilt before the peak value is selected, since the mode decides
      // whether "Ignore Peaks" is in it.
      FillPeakCombo(controls.peakType, settings.mode != TMetaNormalizeStage::kEqualizePeaks,
                    settings.peakHandling);
    }
    SelectValue(controls.peakType, settings.peakHandling);
    controls.peakLimit->SetGain(settings.maxPeak, -1);
    const bool limited = settings.peakHandling != TMetaNormalizeStage::kNoPeakControl && settings.active;
    controls.peakLimit->setEnabled(limited);
    controls.peakLimitLabel->setEnabled(limited);
  }
  m_excludeEffects->setChecked(m_preset.excludeEffects);
  m_normalizeOnlySelectedClips->setChecked(m_preset.onlySelectedClips);
  m_forceEqualLoudness->setChecked(m_preset.forceEqualLoudness);
  const bool log = m_preset.showLog;
  // These two are not blocked, so the linked handlers run. With testOnly true and showLog false in
  // the preset, the first call checks both boxes, and the second clears the log and with it the
  // test box.
  m_testOnly->setChecked(m_preset.testOnly);
  m_showLog->setChecked(log);
  // Makes up for the signals blocked above and settles combinations the preset leaves open. For
  // equalized peaks with kNoPeakControl the loop disables the limit field, but the combo already
  // shows "Limit Digital Peaks", so this call enables the field if the clip group is checked. It
  // comes after the "Force Equal Loudness" box is set, so that the box is cleared again where it
  // does not apply.
  _LoudnessMode();
  CheckCanApply();
}

void TMontageMetaNormalizerDialog::DialogToPreset()
{
  for (int stage = 0; stage < 3; ++stage) {
    TMetaNormalizeStage& settings = PresetStage(stage);
    const TStageControls& controls = m_stages[stage];
    settings.active = controls.group->isChecked();
    // Only the clip stage has a control for its mode; the modes of the output stages are left as
    // the preset had them.
    if (stage == kClipStage)
      settings.mode = SelectedValue(m_loudnessTarget, settings.mode);
    settings.peakHandling = SelectedValue(controls.peakType, settings.peakHandling);
    settings.maxPeak = float(controls.peakLimit->GetGain());
  }
  m_preset.excludeEffects = m_excludeEffects->isChecked();
  m_preset.onlySelectedClips = m_normalizeOnlySelectedClips->isChecked();
  m_preset.forceEqualLoudness = m_forceEqualLoudness->isChecked();
  m_preset.testOnly = m_testOnly->isChecked();
  m_preset.showLog = m_showLog->isChecked();
}

// A stage counts when its group is checked and it either changes loudness or limits peaks; one
// such stage is enough. A checked montage output with kNoLoudnessChange and "Ignore Peaks" has
// nothing to do, but choosing "Limit Digital Peaks" there makes it count.
bool TMontageMetaNormalizerDialog::CanApply() const
{
  auto hasWork = [this](int stage, int mode) {
    const TStageControls& controls = m_stages[stage];
    return controls.group->isChecked() &&
           (mode != TMetaNormalizeStage::kNoLoudnessChange ||
            SelectedValue(controls.peakType, TMetaNormalizeStage::kNoPeakControl) !=
                TMetaNormalizeStage::kNoPeakControl);
  };
  // The output stages' modes are not edited here: the preset's count.
  return hasWork(kClipStage, SelectedValue(m_loudnessTarget, m_preset.clips.mode)) ||
         hasWork(kMontageStage, m_preset.montageOutput.mode) ||
         hasWork(kMasterStage, m_preset.masterSection.mode);
}

// The preset is updated before the focus checks, so it holds the dialog's values even when one of
// them fails and false is returned. The checks matter only if the clip stage is active and takes
// the focused clip as its reference.
bool TMontageMetaNormalizerDialog::CommitData()
{
  if (!TDialog::CommitData())
    return false;
  DialogToPreset();
  if (!m_preset.clips.active || m_preset.clips.mode != TMetaNormalizeStage::kMatchFocusedClip)
    return true;
  const TClip* focused = m_montage.GetFocusedClip();
  const QString matchActive = QLatin1Char('"') + tr("Match active clip") + QLatin1Char('"');
  if (!focused) {
    StopMessage(tr("No audio clip has the focus. ") + matchActive + tr(" cannot be applied."));
    return false;
  }
  // When only selected clips are processed, the reference has to be one of them; a focused clip
  // outside the selection is refused just like a missing one.
  if (m_preset.onlySelectedClips && !focused->IsSelected()) {
    StopMessage(tr("None of the selected clips has the focus. The options ") + matchActive + tr(" and ") +
                QLatin1Char('"') + tr("Only selected clips") + QLatin1Char('"') + tr(" cannot be applied."));
    return false;
  }
  return true;
}

// Adapts the peak list to the loudness mode, keeping the current choice where the new list still
// has it. After a switch to equalized peaks and back, "Ignore Peaks" is offered again, but
// limiting stays selected.
void TMontageMetaNormalizerDialog::_LoudnessMode()
{
  UpdateForceEqualLoudness();
  const int mode = SelectedValue(m_loudnessTarget, TMetaNormalizeStage::kNoLoudnessChange);
  QComboBox* peaks = m_stages[kClipStage].peakType;
  int current = SelectedValue(peaks, TMetaNormalizeStage::kNoPeakControl);
  // Equal peaks are always limited.
  if (mode == TMetaNormalizeStage::kEqualizePeaks && current == TMetaNormalizeStage::kNoPeakControl)
    current = TMetaNormalizeStage::kSamplePeaks;
  FillPeakCombo(peaks, mode != TMetaNormalizeStage::kEqualizePeaks, current);
  // FillPeakCombo changes the selection silently, so the fields that depend on it are updated by
  // this direct call.
  _PeakType(kClipStage);
}

void TMontageMetaNormalizerDialog::_PeakType(int stage)
{
  const TStageControls& controls = m_stages[stage];
  // The group's state has to be part of the condition: an unchecked group box disables its
  // children at the moment it is toggled, and a later setEnabled(true) would make the field
  // editable inside an inactive stage.
  const bool limited = SelectedValue(controls.peakType, TMetaNormalizeStage::kNoPeakControl) !=
                           TMetaNormalizeStage::kNoPeakControl &&
                       controls.group->isChecked();
  controls.peakLimit->setEnabled(limited);
  controls.peakLimitLabel->setEnabled(limited);
  CheckCanApply();
  if (stage == kClipStage)
    UpdateForceEqualLoudness();
}

// Runs for a toggle of any group and refreshes all three stages, so it does not need to know which
// one changed.
void TMontageMetaNormalizerDialog::_SectionChanged()
{
  for (int stage = 0; stage < 3; ++stage)
    _PeakType(stage);
  _LoudnessMode();
}

// The option applies only if peaks are limited and the clips are matched to a reference clip.
// "Match Loudest Clip" with "Limit Digital Peaks" enables it; changing either to "Equalize Peak
// Levels" or "Ignore Peaks" disables it.
void TMontageMetaNormalizerDialog::UpdateForceEqualLoudness()
{
  const int peaks = SelectedValue(m_stages[kClipStage].peakType, TMetaNormalizeStage::kNoPeakControl);
  const int mode = SelectedValue(m_loudnessTarget, TMetaNormalizeStage::kNoLoudnessChange);
  const bool enabled =
      peaks != TMetaNormalizeStage::kNoPeakControl &&
      (mode == TMetaNormalizeStage::kMatchLoudestClip || mode == TMetaNormalizeStage::kMatchFocusedClip);
  m_forceEqualLoudness->setEnabled(enabled);
  // A disabled box is also cleared, so DialogToPreset cannot store an option that does not apply.
  // The tick is not remembered: going back to a matching mode enables the box but leaves it
  // unchecked.
  if (!enabled)
    m_forceEqualLoudness->setChecked(false);
}
