/*
 * Edits the audio file preferences, in a modal dialog or embedded in a page. The constructor fills
 * the controls from the global records; done refuses unusable input and then lets _OnFinished
 * store the options or undo what already took effect. Options otherwise wait in the controls, but
 * display styles and the zoomed-curve option change the program while the dialog is open, so their
 * opening values are kept for a cancel. File name patterns are edited in m_parser, one rule at a
 * time, with _DualMonoSelector and StoreShownPattern moving them between rules and controls.
 */
#include "gui/wavepreferences/TWavePreferencesDialog.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/NotAvailableControl.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/wavepreferences/TFolderPreferencesDialog.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/AudioCorePreferences.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("TWavePreferencesDialog", text);
}

// Both limits are themselves allowed, and the message in done shows them to the user.
constexpr int kLowestDefaultRate = 1000;
constexpr int kHighestDefaultRate = 384000;

// The rate the user typed, without the thousands separators the items
// show; 0 when it is no rate the files can have.
int DefaultRateFromText(QString text)
{
  // "44 100" becomes "44100" and is accepted. "abc" fails the conversion and "500" lies below the
  // limit, so both give 0, which done takes as the sign to refuse.
  text.remove(' ');
  bool ok = false;
  const int rate = text.toInt(&ok, 10);
  return ok && rate >= kLowestDefaultRate && rate <= kHighestDefaultRate ? rate : 0;
}

void EmitStyleChanged()
{
  emit TAppSignals::Instance().SignalUpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
}

} // namespace

// Takes the style list and the file name rules as they are at opening. The first is put back on a
// cancel; the second is the working set, which replaces the program's rules only on acceptance.
TWavePreferencesDialog::TWavePreferencesDialog(QWidget* parent, int page, bool embedded)
    : TDialog(parent, embedded ? Qt::Widget
                               : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint),
      m_embedded(embedded), m_stylesAtOpening(WaveStyleList()), m_parser(FileNameUnionParser())
{
  // Creates the controls from the form, so it has to come before anything that touches them.
  setupUi(this);
  SetLabelsWhatsThis();
  if (m_embedded) {
    m_buttonBox->hide();
    setSizeGripEnabled(false);
  } else {
    m_buttonBox->button(QDialogButtonBox::Ok)->setFocus();
    SetCommonButtonIcons();
  }
  SetupStylePage();

  // Shows the rates with a blank before the last three digits: 6000 as "6 000", 11025 as "11 025".
  // The plain number goes along as item data, while StoreOptions reads the text, because the user
  // may type a rate of their own.
  for (int rate : {6000, 8000, 11025, 16000, 22050, 32000, 44100, 48000}) {
    QString shown = QString::number(rate);
    if (rate >= 10000)
      shown.insert(shown.size() - 3, ' ');
    else
      shown.insert(1, ' ');
    m_fileDefSampleRate->addItem(shown, rate);
  }
  // Runs before the connections below, so filling the controls does not set off these slots. The
  // price is that dependent states must be set by hand, as the two calls after the connections do.
  LoadOptions();

  connect(m_saveWaveSettings, &QCheckBox::toggled, this, &TWavePreferencesDialog::_SaveWaveSettings);
  connect(m_saveWaveSettingsInd, &QCheckBox::toggled, this, &TWavePreferencesDialog::_SaveWaveSettings);
  connect(m_openOverview, &QCheckBox::toggled, m_openWaveWithOverViewInExtraTabGroup, &QWidget::setEnabled);
  connect(m_saveWaveSettingsEditPath, &QPushButton::clicked, this,
          &TWavePreferencesDialog::_EditCompanionFolder);
  connect(m_editPeakPath, &QPushButton::clicked, this, &TWavePreferencesDialog::_EditCompanionFolder);
  connect(m_peakIndependant, &QCheckBox::toggled, m_editPeakPath, &QWidget::setEnabled);
  // The marker boxes and the zoomed-curve box use clicked, which only the user causes. The slots
  // can therefore set a box from code without calling one another or asking the question again.
  connect(m_writeRiffMarkers, &QCheckBox::clicked, this, &TWavePreferencesDialog::_WriteRiffMarkers);
  connect(m_writeBwfMarkers, &QCheckBox::clicked, this, &TWavePreferencesDialog::_WriteBwfMarkers);
  connect(m_writeMrkMarkers, &QCheckBox::clicked, this, &TWavePreferencesDialog::_WriteMrkMarkers);
  connect(m_interpolatedWaveZoomedCurve, &QCheckBox::clicked, this,
          &TWavePreferencesDialog::_InterpolatedWaveZoomedCurve);
  connect(m_dualMonoSelector, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TWavePreferencesDialog::_DualMonoSelector);
  // The first call brings the selected rule into the edits; the second enables the companion
  // folder controls to match the loaded boxes.
  _DualMonoSelector();
  _SaveWaveSettings();
  // A page outside the range leaves the tabs as the form has them.
  if (page >= kPageEditing && page <= kPageStyle)
    m_tabs->setCurrentIndex(page);
}

void TWavePreferencesDialog::LoadOptions()
{
  const TAudioFilePreferences& file = AudioFilePreferences();
  const TWaveMarkerPreferences& markers = WaveMarkerPreferences();
  const TWaveViewPreferences& view = WaveViewPreferences();
  const TWaveEditorPreferences& editor = WaveEditorPreferences();
  m_saveWaveSettings->setChecked(editor.saveViewSettings);
  m_saveWaveSettingsInd->setChecked(editor.viewSettingsInIndependentFolder);
  m_openOverview->setChecked(view.openWaveWithOverView);
  m_openWaveWithOverViewInExtraTabGroup->setChecked(view.openWaveWithOverViewInExtraTabGroup);
  m_openWaveWithOverViewInExtraTabGroup->setEnabled(view.openWaveWithOverView);
  m_rangeIndicatorOnWaveform->setChecked(view.rangeIndicatorOnWaveform);
  m_interpolatedWaveZoomedCurve->setChecked(editor.interpolatedWaveZoomedCurve);
  // Remembered because the box takes effect at once; _OnFinished compares against it on a cancel.
  m_interpolatedAtOpening = editor.interpolatedWaveZoomedCurve;
  m_autoZoom->setChecked(view.autoZoomOverview);
  m_displayFileExtensions->setChecked(editor.displayFileExtensions);
  // Works in whole seconds: a stored 2.5 is shown as 2000 ms.
  m_displayXSec->SetMs(qint64(view.openWaveSec) * 1000);
  m_displayWholeWave->setChecked(view.displayWholeWave);
  m_displayXSec->setDisabled(view.displayWholeWave);
  m_forceStereoSelection->setChecked(view.forceStereoSelection);
  m_processAllNoSel->setChecked(editor.processAllIfNoSelection);
  m_scrubberPlaytool->setChecked(view.scrubberOnlyForPlayTool);
  m_playBrowserTime->SetMs(view.scrubberDelayMs);
  m_noSnapHyperzoom->setChecked(view.noSnapIfHyperZoom);
  m_zeroCrossingTime->SetMs(editor.snapScanRangeMs);
  // The stored kinds are the positions of the entries, here and in StoreOptions, so reordering the
  // entries would change what a setting means.
  m_zeroCrossingStartKind->setCurrentIndex(ZeroCrossingStartKind());
  m_zeroCrossingEndKind->setCurrentIndex(ZeroCrossingEndKind());

  m_warnMalfHeader->setChecked(file.warnOnMalformedHeader);
  m_rf64->setChecked(file.riff64);
  // Shown without the blank that the list items have; DefaultRateFromText reads both forms.
  m_fileDefSampleRate->setEditText(QString::number(file.defaultSampleRate));
  m_padAudioFiles->setChecked(file.padAudioFiles);
  m_saveFileInBackground->setChecked(editor.backgroundFileSaving);
  m_writeRiffMarkers->setChecked(markers.writeRiffMarkers);
  m_writeBwfMarkers->setChecked(markers.writeBwfMarkers);
  m_writeMrkMarkers->setChecked(markers.writeMrkMarkers);
  m_saveErrorMarkers->setChecked(AudioCorePreferences().SavesErrorMarkers());
  m_peakIndependant->setChecked(PeakFilePreferences().centralFolder);
  m_editPeakPath->setEnabled(PeakFilePreferences().centralFolder);
  m_writePeakFiles->setChecked(PeakFilePreferences().buildWhileWriting);
  m_deletePeakFiles->setChecked(file.deletePeakFiles);
  m_allocDualOpen->setChecked(editor.allowDualMonoOpen);
  // The item data is the index of the rule in m_parser. Rule 0 holds the names of written files,
  // so the numbered patterns begin at 1.
  for (int i = 0; i < m_parser.Rules().size(); ++i)
    m_dualMonoSelector->addItem(i == 0 ? Text("Names of Written Files") : Text("Pattern %1").arg(i), i);
}

// The counterpart of LoadOptions: an option added to one needs its line in the other, or it is
// shown but lost, or overwritten with the control's initial state.
void TWavePreferencesDialog::StoreOptions()
{
  TAudioFilePreferences& file = AudioFilePreferences();
  TWaveMarkerPreferences& markers = WaveMarkerPreferences();
  TWaveViewPreferences& view = WaveViewPreferences();
  TWaveEditorPreferences& editor = WaveEditorPreferences();
  editor.saveViewSettings = m_saveWaveSettings->isChecked();
  editor.viewSettingsInIndependentFolder = m_saveWaveSettingsInd->isChecked();
  view.openWaveWithOverView = m_openOverview->isChecked();
  view.openWaveWithOverViewInExtraTabGroup = m_openWaveWithOverViewInExtraTabGroup->isChecked();
  view.rangeIndicatorOnWaveform = m_rangeIndicatorOnWaveform->isChecked();
  editor.interpolatedWaveZoomedCurve = m_interpolatedWaveZoomedCurve->isChecked();
  view.autoZoomOverview = m_autoZoom->isChecked();
  editor.displayFileExtensions = m_displayFileExtensions->isChecked();
  view.openWaveSec = double(m_displayXSec->GetMs() / 1000);
  view.displayWholeWave = m_displayWholeWave->isChecked();
  view.forceStereoSelection = m_forceStereoSelection->isChecked();
  editor.processAllIfNoSelection = m_processAllNoSel->isChecked();
  view.scrubberOnlyForPlayTool = m_scrubberPlaytool->isChecked();
  view.scrubberDelayMs = int(m_playBrowserTime->GetMs());
  view.noSnapIfHyperZoom = m_noSnapHyperzoom->isChecked();
  editor.snapScanRangeMs = int(m_zeroCrossingTime->GetMs());
  ZeroCrossingKinds() = {m_zeroCrossingStartKind->currentIndex(), m_zeroCrossingEndKind->currentIndex()};

  file.warnOnMalformedHeader = m_warnMalfHeader->isChecked();
  file.riff64 = m_rf64->isChecked();
  // On the way through done, a text that gives 0 has already been turned away, so the rate lies
  // within the limits.
  file.defaultSampleRate = DefaultRateFromText(m_fileDefSampleRate->currentText());
  file.padAudioFiles = m_padAudioFiles->isChecked();
  editor.backgroundFileSaving = m_saveFileInBackground->isChecked();
  markers.writeRiffMarkers = m_writeRiffMarkers->isChecked();
  markers.writeBwfMarkers = m_writeBwfMarkers->isChecked();
  markers.writeMrkMarkers = m_writeMrkMarkers->isChecked();
  AudioCorePreferences().SetSavesErrorMarkers(m_saveErrorMarkers->isChecked());
  PeakFilePreferences().centralFolder = m_peakIndependant->isChecked();
  PeakFilePreferences().buildWhileWriting = m_writePeakFiles->isChecked();
  file.deletePeakFiles = m_deletePeakFiles->isChecked();
  editor.allowDualMonoOpen = m_allocDualOpen->isChecked();
}

void TWavePreferencesDialog::_EditCompanionFolder()
{
  EditFolderPreferences(this);
}

// Writes the edits back into the rule they were filled from. Until this runs, the user's changes
// exist only in the controls, so it must come before they are refilled, checked or saved.
void TWavePreferencesDialog::StoreShownPattern()
{
  // With no valid rule on show there is nothing to write to, and the index below would be out of
  // range.
  if (m_shownPattern < 0 || m_shownPattern >= m_parser.Rules().size())
    return;
  // Changes a copy of the list and hands it back whole, so the parser learns of the change through
  // SetRules.
  QList<TFileNameUnionRule> rules = m_parser.Rules();
  TFileNameUnionRule& rule = rules[m_shownPattern];
  rule.left = m_leftId->text();
  rule.right = m_rightId->text();
  rule.advanced = m_dualMonoAdvanced->isChecked();
  rule.pattern = m_dualMonoPattern->text();
  m_parser.SetRules(rules);
}

void TWavePreferencesDialog::_DualMonoSelector()
{
  // Must be first: it still uses the old m_shownPattern, while the selector already stands on the
  // new entry. Later, the old edits would be written into the newly chosen rule.
  StoreShownPattern();
  // An empty selector has no current entry and falls back to rule 0.
  const int index = m_dualMonoSelector->currentIndex() >= 0 ? m_dualMonoSelector->currentData().toInt() : 0;
  QList<TFileNameUnionRule> rules = m_parser.Rules();
  // Makes sure rules[index] exists: with no rules and index 0, one default rule is added.
  while (rules.size() <= index)
    rules.append(TFileNameUnionRule());
  m_parser.SetRules(rules);
  // Set only after the old rule was stored; from here on the edits belong to the new one.
  m_shownPattern = index;
  // The names of written files are plain suffixes.
  m_dualMonoAdvanced->setEnabled(index > 0);
  const TFileNameUnionRule& rule = rules[index];
  m_leftId->setText(rule.left);
  m_rightId->setText(rule.right);
  (rule.advanced ? m_dualMonoAdvanced : m_dualMonoSuffix)->setChecked(true);
  m_dualMonoPattern->setText(rule.pattern);
  m_dualMonoPattern->setEnabled(rule.advanced);
}

// Keeps at least one kind of marker switched on. If this was the last, m_writeMrkMarkers is
// switched on in its place; _WriteBwfMarkers does the same for its box.
void TWavePreferencesDialog::_WriteRiffMarkers(bool state)
{
  if (!state && !m_writeBwfMarkers->isChecked() && !m_writeMrkMarkers->isChecked())
    m_writeMrkMarkers->setChecked(true);
}

void TWavePreferencesDialog::_WriteBwfMarkers(bool state)
{
  if (!state && !m_writeRiffMarkers->isChecked() && !m_writeMrkMarkers->isChecked())
    m_writeMrkMarkers->setChecked(true);
}

// Unlike its two neighbours, this one asks before it lets go, and it falls back on
// m_writeRiffMarkers if no other kind is left.
void TWavePreferencesDialog::_WriteMrkMarkers(bool state)
{
  if (state)
    return;
  if (!YesNo(Text("It is recommended to keep this option activated.\n\nDo you want to deactivate this option "
                  "anyway?"))) {
    // The click has already cleared the box, so a "no" has to check it again.
    m_writeMrkMarkers->setChecked(true);
    return;
  }
  if (!m_writeRiffMarkers->isChecked() && !m_writeBwfMarkers->isChecked())
    m_writeRiffMarkers->setChecked(true);
}

// Connected to both boxes, as the edit button depends on the two together: with saving off it is
// disabled even if the independent folder is checked. Controls marked as not available keep their
// state.
void TWavePreferencesDialog::_SaveWaveSettings()
{
  const bool companion = m_saveWaveSettings->isChecked();
  if (!IsMarkedNotAvailable(m_saveWaveSettingsInd))
    m_saveWaveSettingsInd->setEnabled(companion);
  if (!IsMarkedNotAvailable(m_saveWaveSettingsEditPath))
    m_saveWaveSettingsEditPath->setEnabled(companion && m_saveWaveSettingsInd->isChecked());
}

// Applied at once, so the open views can show the effect while the dialog is still up; a cancel
// takes it back in _OnFinished.
void TWavePreferencesDialog::_InterpolatedWaveZoomedCurve(bool state)
{
  WaveEditorPreferences().interpolatedWaveZoomedCurve = state;
  EmitStyleChanged();
}

void TWavePreferencesDialog::done(int result)
{
  // Any result but Rejected counts as acceptance and is checked. Returning without TDialog::done
  // keeps the dialog open, on the page and field to correct; a cancel passes whatever the fields
  // hold.
  if (result != Rejected && !m_finished && DefaultRateFromText(m_fileDefSampleRate->currentText()) == 0) {
    // A rate of 0 would reach every file without a header.
    m_tabs->setCurrentWidget(m_filePage);
    InfoMessage(Text("The default sample rate must be a whole number of Hz between %1 and %2.")
                    .arg(kLowestDefaultRate)
                    .arg(kHighestDefaultRate));
    m_fileDefSampleRate->setFocus();
    return;
  }
  if (result != Rejected && !m_finished) {
    // A pattern that does not compile would recognise no file at all.
    StoreShownPattern();
    // Goes through every rule, not just the one on show, since an earlier selection may have left
    // a bad pattern behind. Plain suffix rules have no pattern to check.
    for (int i = 0; i < m_parser.Rules().size(); ++i) {
      const TFileNameUnionRule& rule = m_parser.Rules()[i];
      const QString error = rule.advanced ? TFileNameUnionRule::PatternError(rule.pattern) : QString();
      if (error.isEmpty())
        continue;
      m_tabs->setCurrentWidget(m_filePage);
      m_dualMonoSelector->setCurrentIndex(m_dualMonoSelector->findData(i));
      InfoMessage(Text("The pattern \"%1\" cannot be used: %2").arg(rule.pattern, error));
      m_dualMonoPattern->setFocus();
      return;
    }
  }
  // Stores or undoes before the base class closes the dialog, so whoever waits for the result
  // finds the preferences settled.
  _OnFinished(result);
  TDialog::done(result);
}

void TWavePreferencesDialog::_OnFinished(int result)
{
  // Lets the work happen once: a second call must not store again or undo what was just accepted.
  if (m_finished)
    return;
  m_finished = true;
  if (result == Rejected) {
    if (m_stylesChanged) {
      // The list is put back before the signals go out, so a listener that reads it finds the old
      // styles.
      WaveStyleList() = m_stylesAtOpening;
      emit TAppSignals::Instance().SignalUpdatedWaveStyleCondition();
      EmitStyleChanged();
    }
    // Signals only if the value really differs, so a cancel with nothing changed causes no update.
    if (WaveEditorPreferences().interpolatedWaveZoomedCurve != m_interpolatedAtOpening) {
      WaveEditorPreferences().interpolatedWaveZoomedCurve = m_interpolatedAtOpening;
      EmitStyleChanged();
    }
    return;
  }
  // Brings in the rule still on show, whose last edits no change of selection has stored.
  StoreShownPattern();
  FileNameUnionParser() = m_parser;
  // Styles are written only if they were changed, and a failure to write is shown without holding
  // up the other options.
  if (m_stylesChanged)
    ShowIfFailed(SaveWaveStyles());
  StoreOptions();
  // Comes last, so the titles are renewed with the options just stored, among them the one for
  // file extensions.
  TDocManager::Instance().UpdateAllViewTitles();
}

void ShowWavePreferences(QWidget* parent, int page)
{
  TWavePreferencesDialog dialog(parent, page, false);
  RunModalDialog(dialog);
}

// For embedding: created without a window frame and with its buttons hidden. The parent deletes
// it; without a parent that falls to the caller.
TWavePreferencesDialog* NewWavePreferencesDialog(QWidget* parent, int page)
{
  return new TWavePreferencesDialog(parent, page, true);
}
