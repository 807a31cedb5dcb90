/*
 * Edits the caller's oscilloscope settings through six colour pickers and a check box. LoadData
 * fills the controls from the preset, TakeOver writes them back, and Apply then passes the preset
 * to the callback, so changes can take effect while the dialog is still open. A copy taken at
 * construction is what reject hands to the callback. The colours are handled by one index from 0
 * to 5 shared by the name table, the label table, ColorOf and the pickers, so all four must keep
 * the same order.
 */
#include "gui/meters/TOscilloscopeConfigDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/meters/QtColorPicker.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These become the pickers' object names, by which they can be found from outside.
const char* const kColorNames[6] = {"m_colorBackground", "m_colorGrid",      "m_colorMarks",
                                    "m_colorWaveLeft",   "m_colorWaveRight", "m_colorWaveCenter"};
// The macro only marks the texts for translation. They are translated when the labels are made,
// and the context there must be the same "OscilloscopeConfig".
const char* const kColorLabels[6] = {QT_TRANSLATE_NOOP("OscilloscopeConfig", "Background"),
                                     QT_TRANSLATE_NOOP("OscilloscopeConfig", "Grid"),
                                     QT_TRANSLATE_NOOP("OscilloscopeConfig", "Marks"),
                                     QT_TRANSLATE_NOOP("OscilloscopeConfig", "Wave (Left)"),
                                     QT_TRANSLATE_NOOP("OscilloscopeConfig", "Wave (Right)"),
                                     QT_TRANSLATE_NOOP("OscilloscopeConfig", "Wave (Mono)")};

// Returns a pointer into the preset, so that LoadData can read and TakeOver can write through one
// mapping. Index 3, for example, is waveLeft, labelled "Wave (Left)". The index is not checked and
// must be 0 to 5.
QColor* ColorOf(TOscilloscopeConfig& preset, int index)
{
  QColor* colors[6] = {&preset.background, &preset.grid,      &preset.marks,
                       &preset.waveLeft,   &preset.waveRight, &preset.waveMono};
  return colors[index];
}
} // namespace

// The preset is copied here and written to later, so it must not be null and must outlive the
// dialog. The callback may be null; data is only passed on to it.
TOscilloscopeConfigDialog::TOscilloscopeConfigDialog(QWidget* parent, TOscilloscopeConfig* preset,
                                                     TApply apply, void* data)
    : TDialog(parent), m_preset(preset), m_original(*preset), m_apply(apply), m_data(data)
{
  setObjectName(QStringLiteral("OscilloscopeConfig"));
  setWindowTitle(QCoreApplication::translate("OscilloscopeConfig", "Oscilloscope Settings"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QCoreApplication::translate("OscilloscopeConfig", "Colors"), this);
  group->setObjectName(QStringLiteral("groupBox"));
  group->setWhatsThis(QCoreApplication::translate(
      "OscilloscopeConfig", "Adjust the colors of the parts of the oscilloscope display."));
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(QCoreApplication::translate("OscilloscopeConfig", kColorLabels[i]), group);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_colors[i] = new QtColorPicker(group);
    m_colors[i]->setObjectName(QString::fromLatin1(kColorNames[i]));
    label->setBuddy(m_colors[i]);
    grid->addWidget(label, i, 0);
    grid->addWidget(m_colors[i], i, 1);
  }
  layout->addWidget(group);
  m_normalize = new QCheckBox(
      QCoreApplication::translate("OscilloscopeConfig", "Auto-Zoom (Normalized Amplitude)"), this);
  m_normalize->setObjectName(QStringLiteral("m_normalize"));
  m_normalize->setWhatsThis(QCoreApplication::translate(
      "OscilloscopeConfig", "When activated, the display will be optimized so that the highest level reaches "
                            "the top of the display at all times."));
  layout->addWidget(m_normalize);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                           QDialogButtonBox::Apply | QDialogButtonBox::Help,
                                       this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The button box emits accepted for OK but not for Apply, so this button needs a connection of
  // its own.
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &TOscilloscopeConfigDialog::Apply);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  SetFixedHeight();
  // Needs the pickers and the check box, so it runs after they are made.
  LoadData();
}

void TOscilloscopeConfigDialog::LoadData()
{
  for (int i = 0; i < 6; ++i)
    m_colors[i]->setCurrentColor(*ColorOf(*m_preset, i));
  m_normalize->setChecked(m_preset->autoZoom);
}

void TOscilloscopeConfigDialog::TakeOver()
{
  for (int i = 0; i < 6; ++i)
    *ColorOf(*m_preset, i) = m_colors[i]->currentColor();
  m_preset->autoZoom = m_normalize->isChecked();
}

void TOscilloscopeConfigDialog::Apply()
{
  // The controls go into the preset first, as the callback is given the preset and not the
  // controls. Without a callback the preset is still updated.
  TakeOver();
  if (m_apply)
    m_apply(*m_preset, m_data);
}

void TOscilloscopeConfigDialog::SaveData()
{
  // Applying first makes sure that the saved settings are the ones the controls show now.
  Apply();
  m_preset->SaveAsLastUsed();
}

void TOscilloscopeConfigDialog::reject()
{
  // Runs whether or not Apply was pressed before; if it was not, the callback simply receives the
  // settings the dialog started with.
  if (m_apply)
    m_apply(m_original, m_data);
  TDialog::reject();
}

void RunOscilloscopeConfigDialog(QWidget* parent, TOscilloscopeConfig* preset,
                                 TOscilloscopeConfigDialog::TApply apply, void* data)
{
  // The dialog lives on the stack and runs modally, so the preset and data need to stay valid only
  // until this call returns.
  TOscilloscopeConfigDialog dialog(parent, preset, apply, data);
  RunModalDialog(dialog);
}
