/*
 * Builds the options dialog of a 3D view and carries its values between the controls and a private
 * copy of the options. The constructor creates the controls and fills them through LoadData,
 * leaving the caller's options untouched. SaveData writes the controls back into the copy, which
 * Options() hands out; until it has run, Options() still returns the values given at the start.
 */
#include "gui/analysis/TFrequencyRangeDialog.h"

#include "gui/widgets/TFreqEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Looks the text up in the FrequencyRange context, so translations have to be filed under that
// name. A text without a translation comes back as it is.
QString FormText(const char* text)
{
  return QCoreApplication::translate("FrequencyRange", text);
}

// Only the lower limit differs between the two edits (4 for the top, 2 for the bottom); the upper
// limit of 40000 is common to both.
TFreqEditControl* FrequencyEdit(QWidget* parent, const char* name, double minimum, const char* whatsThis)
{
  auto* edit = new TFreqEditControl(parent);
  edit->setObjectName(QLatin1String(name));
  edit->SetMinMax(minimum, 40000);
  edit->setWhatsThis(FormText(whatsThis));
  return edit;
}

// findData gives -1 for a value that no entry carries, and max turns that into index 0. A colour
// style of 7 would therefore show as Colors, and saving would write back 2.
void Select(QComboBox* combo, int value)
{
  combo->setCurrentIndex(std::max(0, combo->findData(value)));
}

} // namespace

TFrequencyRangeDialog::TFrequencyRangeDialog(QWidget* parent, const TFrequencyLandscapeOptions& options)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_options(options)
{
  setObjectName(QStringLiteral("FrequencyRange"));
  setWindowTitle(FormText("3D Analysis Options"));
  resize(295, 296);
  auto* layout = new QVBoxLayout(this);
  auto* frequencies = new QGroupBox(FormText("Frequencies"), this);
  auto* form = new QFormLayout(frequencies);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_topFreq = FrequencyEdit(frequencies, "m_topFreq", 4, "Edit the highest frequency of the range.");
  m_bottomFreq = FrequencyEdit(frequencies, "m_bottomFreq", 2, "Edit the lowest frequency of the range.");
  m_logRuler = new QCheckBox(FormText("Logarithmic Ruler (Octaves)"), frequencies);
  m_logRuler->setObjectName(QStringLiteral("m_logRuler"));
  m_logRuler->setWhatsThis(
      FormText("If this is activated, the frequency ruler is divided in equally spaced "
               "octaves. This is the default setting, as it corresponds to the sensitivity "
               "of the human ear."));
  form->addRow(FormText("Top Frequency"), m_topFreq);
  form->addRow(FormText("Bottom Frequency"), m_bottomFreq);
  form->addRow(m_logRuler);
  layout->addWidget(frequencies);
  auto* amplitude = new QGroupBox(FormText("Amplitude"), this);
  amplitude->setObjectName(QStringLiteral("m_amplitude"));
  amplitude->setWhatsThis(FormText("Here, you select whether you want the peaks to be proportional to their "
                                   "amplitude or their power (decibel scale)."));
  auto* amplitudeLayout = new QVBoxLayout(amplitude);
  m_linearAmp = new QRadioButton(FormText("Linear"), amplitude);
  m_linearAmp->setObjectName(QStringLiteral("m_linearAmp"));
  m_logAmp = new QRadioButton(FormText("Logarithmic (Decibels)"), amplitude);
  m_logAmp->setObjectName(QStringLiteral("m_logAmp"));
  amplitudeLayout->addWidget(m_linearAmp);
  amplitudeLayout->addWidget(m_logAmp);
  layout->addWidget(amplitude);
  m_styleCombo = new QComboBox(this);
  m_styleCombo->setObjectName(QStringLiteral("m_styleCombo"));
  m_styleCombo->setWhatsThis(FormText("Here, you select a graphics style."));
  // The entries run in the opposite order to their values: index 0 carries 2, index 2 carries 0.
  // The numbers match TFrequencyLandscapeView::EColorStyle, so entries may be moved but must keep
  // their numbers.
  m_styleCombo->addItem(FormText("Colors"), 2);
  m_styleCombo->addItem(FormText("Grayscale"), 1);
  m_styleCombo->addItem(FormText("Black and White"), 0);
  layout->addWidget(m_styleCombo);
  m_background = new QComboBox(this);
  m_background->setObjectName(QStringLiteral("m_background"));
  m_background->setWhatsThis(FormText("Here, you select the background color."));
  m_background->addItem(FormText("Black Background"), 0);
  m_background->addItem(FormText("White Background"), 1);
  layout->addWidget(m_background);
  layout->addStretch(1);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetCommonButtonIcons();
  // Has to follow the creation of the controls, since it writes to them. Called from a
  // constructor, it runs this class's version even if a subclass overrides it.
  LoadData();
}

void TFrequencyRangeDialog::LoadData()
{
  m_topFreq->SetInitValueInt(m_options.highFrequency);
  m_bottomFreq->SetInitValueInt(m_options.lowFrequency);
  m_logRuler->setChecked(m_options.logarithmic);
  (m_options.heightScale == 1 ? m_logAmp : m_linearAmp)->setChecked(true);
  Select(m_styleCombo, m_options.colorStyle);
  Select(m_background, m_options.background);
}

void TFrequencyRangeDialog::SaveData()
{
  m_options.highFrequency = m_topFreq->GetSafeValueInt();
  m_options.lowFrequency = m_bottomFreq->GetSafeValueInt();
  // Needs both ends stored first: a top of 100 with a bottom of 5000 is swapped to 5000 and 100.
  m_options.NormaliseRange();
  m_options.logarithmic = m_logRuler->isChecked();
  // The two radio buttons share a parent and so exclude each other, which makes reading one of
  // them enough.
  m_options.heightScale = m_logAmp->isChecked() ? 1 : 0;
  m_options.colorStyle = m_styleCombo->currentData().toInt();
  m_options.background = m_background->currentData().toInt();
}
