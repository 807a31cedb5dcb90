/*
 * Keeps one form in step with the sample attributes of one focused wave. A focus change or the
 * button leads to Refresh(), which fills the controls from the wave. A user's change in a control
 * leads to _SaveData(), which writes the form back through TWaveLiveEdits. m_refreshDepth
 * separates the two directions, so that filling the form does not count as editing it.
 * _DetectPitch() sets the controls from the measured pitch and lets the same saving path store the
 * result.
 */
#include "gui/sampleattributes/TSampleAttributesControl.h"

#include "foundation/core/Notes.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/sampleattributes/SampleAttributesForm.h"
#include "gui/waveview/WaveEditorFunctions.h"
#include "gui/widgets/MidiNoteCombo.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWaveLiveEdits.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/file/TSamplerInfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {

TContent SampleAttributesContent()
{
  // Without a registered description of the panel, one for the "Wave" kind of content is made
  // here, so the base class still gets a usable name.
  const TContent content = FindTabPanelContent("SampleAttributesWindow");
  return content.IsEmpty() ? TContent(QSet<QByteArray>{"Wave"}, "SampleAttributesWindow") : content;
}

// An empty combo, or one without a selection, has no number as its data; ok is then false and the
// caller's fallback stands.
int SelectedNote(const QComboBox* combo, int fallback)
{
  bool ok = false;
  const int note = combo->currentData().toInt(&ok);
  return ok ? note : fallback;
}

} // namespace

TSampleAttributesControl::TSampleAttributesControl(QWidget* parent)
    : TToolPanel(SampleAttributesContent(), parent), m_ui(std::make_unique<Ui::SampleAttributes>())
{
  setObjectName(QStringLiteral("SampleAttributesControl"));
  m_form = new QWidget(this);
  // The members of m_ui are null until setupUi() has run, so everything below depends on this
  // call.
  m_ui->setupUi(m_form);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_form);

  connect(m_ui->m_autoDetect, &QLabel::linkActivated, this, &TSampleAttributesControl::_DetectPitch);
  connect(m_ui->m_create, &QToolButton::clicked, this, &TSampleAttributesControl::_Create);
  connect(m_ui->m_help, &QToolButton::clicked, this, &TSampleAttributesControl::_Help);
  SetLabelsWhatsThis(m_form, true);
  setProperty("_zid_NoColorChanges", true);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalNewMidiNoteFormat, this,
          &TSampleAttributesControl::_InitMidiNoteCombos);
  // Filled before the combos are connected to _SaveData, so the first filling cannot be taken for
  // an edit.
  _InitMidiNoteCombos();

  for (QComboBox* combo : {m_ui->m_sampleKey, m_ui->m_highKey, m_ui->m_lowKey})
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TSampleAttributesControl::_SaveData);
  for (TDecimalNumberEditControl* edit : {m_ui->m_sampleDetune, m_ui->m_highVelocity, m_ui->m_lowVelocity})
    connect(edit, &TNumericEditControl::SignalValueChanged, this, &TSampleAttributesControl::_SaveData);

  // In Qt layouts an explicit minimum size wins over minimumSizeHint(), so the window may be made
  // smaller than the hint's 250 by 150.
  setMinimumSize(40, 40);
  setWhatsThis(tr("<b>Sample Attributes window</b><br>The key, detune, key range and velocity range that a "
                  "sampler uses to map the audio file onto a keyboard (see \"sample_attributes.html\" in the "
                  "manual)."));
  _OnNewFocusedDocument(nullptr, GetActiveAudioObject());
}

TSampleAttributesControl::~TSampleAttributesControl() = default;

QSize TSampleAttributesControl::sizeHint() const
{
  // All of the controls, not the scroll area's guess.
  return m_ui->scrollAreaWidgetContents->sizeHint().expandedTo(minimumSizeHint());
}

QSize TSampleAttributesControl::minimumSizeHint() const
{
  return m_form->minimumSizeHint().expandedTo(QSize(250, 150));
}

QString TSampleAttributesControl::Title() const
{
  return tr("<color1>SAMPLE</color1><color2>ATTRIBUTES</color2>");
}

QIcon TSampleAttributesControl::TabIcon() const
{
  return Icon(QStringLiteral("sample_attributes 12"));
}

TWave* TSampleAttributesControl::FocusedWave() const
{
  // m_focused is a QPointer and turns null when the document is destroyed, so callers must ask
  // again each time and check for null.
  return AudioFileOf(m_focused.data());
}

void TSampleAttributesControl::_OnNewFocusedDocument(TDocument*, TDocument* newDocument)
{
  m_focused = newDocument;
  Refresh();
}

void TSampleAttributesControl::_InitMidiNoteCombos()
{
  FillMidiNoteCombo(m_ui->m_sampleKey, 0, 127, Midi::s_midiNoteDisplay);
  // The highest key starts at 1, the other two lists at 0.
  FillMidiNoteCombo(m_ui->m_highKey, 1, 127, Midi::s_midiNoteDisplay);
  FillMidiNoteCombo(m_ui->m_lowKey, 0, 127, Midi::s_midiNoteDisplay);
}

void TSampleAttributesControl::SelectNote(QComboBox* combo, int note)
{
  // findData() gives -1 for a note the list lacks, and setCurrentIndex(-1) would clear the combo;
  // its selection is left alone instead.
  const int index = combo->findData(note);
  if (index >= 0)
    combo->setCurrentIndex(index);
}

void TSampleAttributesControl::Refresh()
{
  TWave* wave = FocusedWave();
  const TSampleAttributes* attributes = wave ? TWaveMetadataServices::GetSampleAttributes(*wave) : nullptr;
  if (attributes) {
    m_ui->m_create->setText(QCoreApplication::translate("SampleAttributes", "Remove"));
    m_ui->m_create->setIcon(Icon(QStringLiteral("delete 16")));
    m_ui->m_create->setEnabled(true);
    m_ui->m_sampleAttributes->setEnabled(true);
    // Setting a combo emits currentIndexChanged, which calls _SaveData. Without the guard, the
    // first new key would be saved together with the detune and ranges still shown from the
    // previous file.
    ++m_refreshDepth;
    SelectNote(m_ui->m_sampleKey, attributes->baseNote);
    m_ui->m_sampleDetune->SetInitValueInt(attributes->detune);
    SelectNote(m_ui->m_highKey, attributes->highNote);
    SelectNote(m_ui->m_lowKey, attributes->lowNote);
    m_ui->m_highVelocity->SetInitValueInt(attributes->highVelocity);
    m_ui->m_lowVelocity->SetInitValueInt(attributes->lowVelocity);
    --m_refreshDepth;
  } else {
    // The old values stay visible but disabled. The button is enabled only if there is a wave to
    // create attributes for.
    m_ui->m_sampleAttributes->setEnabled(false);
    m_ui->m_create->setText(QCoreApplication::translate("SampleAttributes", "Create"));
    m_ui->m_create->setIcon(Icon(QStringLiteral("new 16")));
    m_ui->m_create->setEnabled(wave != nullptr);
  }
}

void TSampleAttributesControl::_Create()
{
  TWave* wave = FocusedWave();
  if (!wave)
    return;
  // One button does both: a null record asks for creation, an existing one for removal. Refresh()
  // then switches the button's text and icon.
  TWaveLiveEdits(*wave).SetHasSampleAttributes(!TWaveMetadataServices::GetSampleAttributes(*wave));
  Refresh();
}

void TSampleAttributesControl::_SaveData()
{
  if (m_refreshDepth > 0)
    return;
  TWave* wave = FocusedWave();
  const TSampleAttributes* stored = wave ? TWaveMetadataServices::GetSampleAttributes(*wave) : nullptr;
  if (!stored)
    return;
  // Starting from a copy of the stored record keeps each field whose control has no usable
  // selection.
  TSampleAttributes attributes = *stored;
  attributes.baseNote = SelectedNote(m_ui->m_sampleKey, attributes.baseNote);
  attributes.detune = m_ui->m_sampleDetune->GetSafeValueInt();
  attributes.highNote = SelectedNote(m_ui->m_highKey, attributes.highNote);
  attributes.lowNote = SelectedNote(m_ui->m_lowKey, attributes.lowNote);
  // Stored as shown: a low value above the high one is the user's to mend.
  attributes.highVelocity = m_ui->m_highVelocity->GetSafeValueInt();
  attributes.lowVelocity = m_ui->m_lowVelocity->GetSafeValueInt();
  TWaveLiveEdits(*wave).SetSampleAttributes(attributes);
}

void TSampleAttributesControl::_DetectPitch()
{
  TWave* wave = FocusedWave();
  if (!wave)
    return;
  // Written as a negated comparison, the test also turns away a pitch that is not a number, along
  // with 0 and negative ones.
  const TResult<float> pitch = TWaveAnalyses::FindSelectionPitch(*wave, GetActiveWaveDisplayType());
  if (!ShowIfFailed(pitch) || !(pitch.Value() > 0.0f))
    return;
  int note = 0;
  int octave = 0;
  int cents = 0;
  FrequencyToNote(double(pitch.Value()), &note, &octave, &cents, g_A3Pitch);
  // The detune goes first, because a changed key saves at once and reads the detune from its
  // control. For 440 Hz the key must come out as 69, so note + 12 * octave is 45 before the 24 is
  // added.
  m_ui->m_sampleDetune->SetInitValueInt(cents);
  // With signals: a new key stores the values.
  SelectNote(m_ui->m_sampleKey, note + 12 * octave + 24);
  // The detune alone, when the key stayed.
  _SaveData();
}

void TSampleAttributesControl::_Help()
{
  QWhatsThis::enterWhatsThisMode();
}
