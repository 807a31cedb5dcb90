/*
 * Builds the form that edits an auto split preset and moves the values between the widgets and
 * that preset. The constructor creates the fields through small helpers, lays them out, wires the
 * check box that switches the level row, and ends by loading the preset. PresetToDialog and
 * DialogToPreset are a matching pair: a setting added to one needs its counterpart in the other.
 * Both work on the caller's own object through a reference, so that object has to outlive the
 * dialog.
 */
#include "gui/analysis/TAutoSplitClipDialog.h"

#include "engine/analysis/TAutoSplitConfig.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The English text is both the lookup key in this context and the fallback when no translation is
// found, so rewording a literal detaches it from its translation.
QString FormText(const char* text)
{
  return QCoreApplication::translate("AutoSplitClip", text);
}

// The help text arrives untranslated and goes through FormText here, so callers pass the plain
// literal.
TTimeEditControl* TimeEdit(QWidget* parent, const char* name, double minimumMs, double maximumMs,
                           const char* whatsThis)
{
  auto* edit = new TTimeEditControl(parent);
  edit->setObjectName(QLatin1String(name));
  edit->SetMinMilliseconds(minimumMs);
  edit->SetMaxMilliseconds(maximumMs);
  edit->SetFormat(TTimeEditControl::k_clock_ms);
  edit->setWhatsThis(FormText(whatsThis));
  return edit;
}

// The field has to exist before its label: setBuddy ties the two, so that a mnemonic in the
// label's text moves the focus to the field.
QLabel* RowLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
  auto* label = new QLabel(FormText(text), parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

} // namespace

TAutoSplitClipDialog::TAutoSplitClipDialog(QWidget* parent, TAutoSplitConfig& preset)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_preset(preset)
{
  setObjectName(QStringLiteral("AutoSplitClip"));
  setWindowTitle(FormText("Split Clip at Silences"));
  resize(395, 183);
  auto* outer = new QGridLayout(this);
  auto* inner = new QGridLayout;
  // The upper limit is four hours: 14400000 / 3600000 = 4.
  m_msSilenceBetweenRegions =
      TimeEdit(this, "m_msSilenceBetweenRegions", 100, 14400000,
               "This sets the minimum length of the resulting regions after splitting. Non-silent sections "
               "shorter than this length will not become split regions.");
  // Zero is allowed here, unlike in the field above, and the limit is 30 seconds.
  m_msMinDuration =
      TimeEdit(this, "m_msMinDuration", 0, 30000,
               "This sets the minimum length of a silent region. Silent regions shorter than this "
               "length will not cause additional split regions to be created.");
  m_silenceMaxLevel = new TAudioLevelEditControl(this);
  m_silenceMaxLevel->setObjectName(QStringLiteral("m_silenceMaxLevel"));
  m_silenceMaxLevel->SetMinMax(-140, -10);
  m_silenceMaxLevel->setWhatsThis(
      FormText("This lets you manually set the threshold level for silence "
               "detection. Levels below this value will be considered as silence."));
  m_labelasSilenceLevel = RowLabel(this, "m_labelasSilenceLevel",
                                   "Silence Is Defined as a Signal Below (RMS)", m_silenceMaxLevel);
  inner->addWidget(RowLabel(this, "m_2007", "Minimum Clip Length", m_msSilenceBetweenRegions), 0, 0);
  inner->addWidget(m_msSilenceBetweenRegions, 0, 1);
  inner->addWidget(RowLabel(this, "m_2003", "Minimum Silence between Regions", m_msMinDuration), 1, 0);
  inner->addWidget(m_msMinDuration, 1, 1);
  inner->addWidget(m_labelasSilenceLevel, 2, 0);
  inner->addWidget(m_silenceMaxLevel, 2, 1);
  // The inner grid was made without a parent; adding it here hands it to the outer layout.
  outer->addLayout(inner, 0, 0);
  m_autoLevel = new QCheckBox(FormText("Automatic Level Detection (Two-Stage Analysis, Slower)"), this);
  m_autoLevel->setObjectName(QStringLiteral("m_autoLevel"));
  m_autoLevel->setWhatsThis(
      FormText("Instead of manually setting the threshold level for silence detection, you can activate this "
               "option. The file will then be analyzed and automatically split where $APP_NAME$ detects "
               "silence.\n\nThis process takes longer, because the audio file is read twice."));
  outer->addWidget(m_autoLevel, 1, 0);
  m_setPregap = new QCheckBox(FormText("Separate Resulting Clips by a Fixed Gap"), this);
  m_setPregap->setObjectName(QStringLiteral("m_setPregap"));
  m_setPregap->setWhatsThis(FormText(
      "If this is activated, the resulting clips are separated from each other using the default gap "
      "duration. If this is deactivated, the gaps between the resulting clips are determined by the "
      "amount of removed silence."));
  outer->addWidget(m_setPregap, 2, 0);
  // The expanding spacer takes up spare height, so the buttons stay at the lower edge when the
  // dialog grows.
  outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  outer->addWidget(m_buttonBox, 4, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This covers changes made while the dialog is open; PresetToDialog sets the enabled state for a
  // loaded preset itself.
  connect(m_autoLevel, &QCheckBox::toggled, this, [this](bool automatic) {
    m_labelasSilenceLevel->setEnabled(!automatic);
    m_silenceMaxLevel->setEnabled(!automatic);
  });
  // Each call puts its second widget right after its first, so the calls form a chain and a new
  // field has to be linked to both neighbours.
  setTabOrder(m_msSilenceBetweenRegions, m_msMinDuration);
  setTabOrder(m_msMinDuration, m_silenceMaxLevel);
  setTabOrder(m_silenceMaxLevel, m_autoLevel);
  setTabOrder(m_autoLevel, m_setPregap);
  setTabOrder(m_setPregap, m_buttonBox);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  PresetToDialog();
}

void TAutoSplitClipDialog::PresetToDialog()
{
  m_msSilenceBetweenRegions->SetMs(m_preset.minRegionMs);
  m_msMinDuration->SetMs(m_preset.minSilenceMs);
  m_silenceMaxLevel->SetGain(m_preset.silenceLevel);
  m_autoLevel->setChecked(m_preset.autoLevel);
  m_setPregap->setChecked(m_preset.fixedGap);
  // toggled is emitted only when the state changes, so the level row is set directly here instead
  // of relying on the connection.
  m_labelasSilenceLevel->setEnabled(!m_preset.autoLevel);
  m_silenceMaxLevel->setEnabled(!m_preset.autoLevel);
}

void TAutoSplitClipDialog::DialogToPreset()
{
  // The cast to 32 bits has ample room: the field's maximum of 14400000 is far below 2147483647.
  m_preset.minRegionMs = qint32(m_msSilenceBetweenRegions->GetMs());
  m_preset.minSilenceMs = qint32(m_msMinDuration->GetMs());
  // The level is stored even while automatic detection is on, so the manual value is still there
  // when the option is switched off again.
  m_preset.silenceLevel = float(m_silenceMaxLevel->GetGain());
  m_preset.autoLevel = m_autoLevel->isChecked();
  m_preset.fixedGap = m_setPregap->isChecked();
}
