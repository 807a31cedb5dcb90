/*
 * Builds the level meter settings form in code and moves values between its controls and the
 * preset the caller owns. The constructor gives the controls object names, and two tables pair
 * those names with preset fields, so UpdateControls and UpdatePreset find them by name. Apply
 * reads the controls, stores the slot choices and then calls the callback; reject hands the
 * callback the copies taken when the dialog was opened.
 */
#include "gui/meters/TLevelMeterConfigDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/meters/QtColorPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("LevelMeterSettings", text);
}

// AddRow casts the group's layout to the form layout made here, so a group passed to AddRow must
// come from this function.
QGroupBox* Group(QWidget* parent, const char* name, const char* title)
{
  auto* group = new QGroupBox(Text(title), parent);
  group->setObjectName(QString::fromLatin1(name));
  new QFormLayout(group);
  return group;
}

void AddRow(QGroupBox* group, const QString& label, QWidget* control)
{
  // Color and Number parent their controls to the dialog; moving them into the group lets the
  // constructor find the spin boxes through the group.
  control->setParent(group);
  static_cast<QFormLayout*>(group->layout())->addRow(label, control);
}

void AddRow(QGroupBox* group, const char* label, QWidget* control)
{
  AddRow(group, Text(label), control);
}

} // namespace

// Both originals are copied before a control can change anything, since Apply overwrites the
// caller's preset and slot names in place.
TLevelMeterConfigDialog::TLevelMeterConfigDialog(QWidget* parent, TLevelMeterConfig* preset, TApply apply,
                                                 void* data, QStringList* slotNames)
    : TDialog(parent), m_preset(preset), m_original(*preset), m_apply(apply), m_data(data),
      m_slotNames(slotNames), m_originalSlotNames(slotNames ? *slotNames : QStringList())
{
  setObjectName(QStringLiteral("LevelMeterSettings"));
  setWindowTitle(Text("Level Meter Settings"));
  auto* columns = new QGridLayout(this);

  QGroupBox* peak = Group(this, "m_lmPeakGroup", "Peak Meter");
  AddRow(peak, "Top Zone", Color("m_redZone"));
  AddRow(peak, "From", Number("m_redFrom", &TLevelMeterConfig::prl, " dB"));
  AddRow(peak, "Middle Zone", Color("m_yellowZone"));
  AddRow(peak, "From", Number("m_yellowFrom", &TLevelMeterConfig::pyl, " dB"));
  AddRow(peak, "Low Zone", Color("m_greenZone"));
  AddRow(peak, "Release Rate", Number("m_relRate", &TLevelMeterConfig::prr, " dB/sec"));
  AddRow(peak, "Peak Hold Time", Number("m_peakHoldTime", &TLevelMeterConfig::pht, " ms"));
  peak->findChild<QSpinBox*>("m_relRate")
      ->setWhatsThis(Text("How fast the peak level meter falls after a peak."));
  peak->findChild<QSpinBox*>("m_peakHoldTime")
      ->setWhatsThis(Text("How long the numerical peak indication remains displayed after a peak."));

  QGroupBox* cursor = Group(this, "m_cursorMode1", "Cursor Mode");
  m_peakUnit = new QComboBox;
  m_peakUnit->setObjectName(QStringLiteral("m_peakUnit"));
  // The numbers are the unit codes kept in the preset, not always bit widths: 32 stands for 20
  // bit, 64 for 24 bit and 128 for 32 bit float.
  const std::pair<const char*, int> units[] = {{"Decibels", 1}, {"Percentage", 4}, {"32 bit float", 128},
                                               {"24 bit", 64},  {"20 bit", 32},    {"16 bit", 16},
                                               {"8 bit", 8}};
  for (const auto& [text, value] : units)
    m_peakUnit->addItem(Text(text), value);
  AddRow(cursor, "Unit", m_peakUnit);
  m_singleSample = new QCheckBox(Text("Show Value of Single Sample"));
  m_singleSample->setObjectName(QStringLiteral("m_singleSample"));
  AddRow(cursor, "", m_singleSample);
  cursor->hide();

  QGroupBox* range = Group(this, "m_2000", "Global Range (Peak and VU Meter)");
  AddRow(range, "Low", Number("m_lowDb", &TLevelMeterConfig::min, " dB"));
  AddRow(range, "Top", Number("m_topDb", &TLevelMeterConfig::max, " dB"));

  m_showRms = Group(this, "m_showRms", "VU Meter (Loudness)");
  m_showRms->setCheckable(true);
  AddRow(m_showRms, "Resolution", Number("m_rmsResolution", &TLevelMeterConfig::rat, " ms"));
  AddRow(m_showRms, "Range Inertia", Number("m_bracketInertia", &TLevelMeterConfig::rra, " ms"));
  QGroupBox* zones = Group(m_showRms, "m_rmsZones", "Zones");
  AddRow(zones, "Top Zone", Color("m_rmsRedColor"));
  AddRow(zones, "From", Number("m_rmsRedFrom", &TLevelMeterConfig::rrl, " dB"));
  AddRow(zones, "Middle Zone", Color("m_rmsYellowColor"));
  AddRow(zones, "From", Number("m_rmsYellowFrom", &TLevelMeterConfig::ryl, " dB"));
  AddRow(zones, "Low Zone", Color("m_rmsGreenColor"));
  static_cast<QFormLayout*>(m_showRms->layout())->addRow(zones);
  zones->hide();
  QGroupBox* cursor2 = Group(m_showRms, "m_cursorMode2", "Cursor Mode");
  AddRow(cursor2, "Samples to Scan", Number("m_rmsOfflineResolutionAsMs", &TLevelMeterConfig::rmmMs, " ms"));
  static_cast<QFormLayout*>(m_showRms->layout())->addRow(cursor2);
  cursor2->hide();

  m_showPan = Group(this, "m_showPan", "Panning Meter");
  m_showPan->setCheckable(true);
  AddRow(m_showPan, "Range", Number("m_panRange", &TLevelMeterConfig::pdr, " dB"));
  AddRow(m_showPan, "Peak Left", Color("m_peakPanL"));
  AddRow(m_showPan, "Peak Right", Color("m_peakPanR"));
  AddRow(m_showPan, "Loudness Left", Color("m_rmsPanL"));
  AddRow(m_showPan, "Loudness Right", Color("m_rmsPanR"));
  m_showPan->hide();

  QGroupBox* colours = Group(this, "m_109", "Global Colors");
  AddRow(colours, "Background", Color("m_colorBack"));
  AddRow(colours, "Marks", Color("m_colorMarks"));
  AddRow(colours, "Grid", Color("m_colorGrid"));

  // Though hidden, this box supplies the user and factory file lists to BuildPresetSlots, so it
  // must be initialised before that call.
  m_presetBox = new TPresetBox(this);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  m_presetBox->Init(this, *m_preset, false);
  m_presetBox->hide();

  auto* first = new QVBoxLayout;
  first->addWidget(peak);
  first->addWidget(range);
  first->addWidget(cursor);
  first->addStretch();
  columns->addLayout(first, 0, 0, 2, 1);
  columns->addWidget(m_showRms, 0, 1);
  auto* third = new QVBoxLayout;
  third->addWidget(m_showPan);
  third->addWidget(colours);
  if (m_slotNames)
    third->addWidget(BuildPresetSlots());
  third->addStretch();
  columns->addLayout(third, 0, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                           QDialogButtonBox::Apply | QDialogButtonBox::Help,
                                       this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  columns->addWidget(buttons, 1, 1, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &TLevelMeterConfigDialog::Apply);
  // Runs last because it uses the findChild results without a check: a control named in the tables
  // but not yet built would be a null pointer.
  UpdateControls();
}

// Drops the folders and only the last suffix, so "a/Loud.v2.ext" becomes "Loud.v2".
QString PresetSlotTitle(const QString& slotName)
{
  return QFileInfo(slotName).completeBaseName();
}

QGroupBox* TLevelMeterConfigDialog::BuildPresetSlots()
{
  // The names the slots store: relative to the user folder, or under the
  // factory token for the presets the program ships.
  QList<std::pair<QString, QString>> presets; // title, slot name
  // The stored names are cut by the length of the folder alone, so each listed path must begin
  // with exactly the folder text returned here.
  const QString user = m_preset->UserFolder();
  const QString factory = m_preset->FactoryFolder();
  for (const QString& file : m_presetBox->UserPresetFiles())
    presets.append({PresetSlotTitle(file), file.mid(user.size())});
  for (const QString& file : m_presetBox->FactoryPresetFiles())
    presets.append({PresetSlotTitle(file), TAbstractPreset::kFactoryToken + '/' + file.mid(factory.size())});

  QGroupBox* group = Group(this, "m_presetSlots", "Preset Slots");
  for (int slot = 0; slot < m_slotNames->size(); ++slot) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("m_presetSlot%1").arg(slot + 1));
    // The first item carries an empty name, so choosing it clears the slot when Apply stores the
    // item data.
    box->addItem(Text("Unallocated Preset"), QString());
    for (const auto& [title, name] : presets)
      box->addItem(title, name);
    // A slot whose preset is gone keeps its name until the user changes it.
    const QString& current = (*m_slotNames)[slot];
    if (!current.isEmpty() && box->findData(current) < 0)
      box->addItem(PresetSlotTitle(current), current);
    // findData gives -1 when nothing matches, and max turns that into the unallocated item at
    // index 0.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    // Boxes are appended in slot order, as Apply uses one index for both m_slotBoxes and the slot
    // names.
    m_slotBoxes.append(box);
    AddRow(group, QString::number(slot + 1), box);
  }
  return group;
}

QtColorPicker* TLevelMeterConfigDialog::Color(const char* name)
{
  auto* button = new QtColorPicker(this);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// The field given here only selects the limits; the value travels through kNumbers, so both places
// must pair the same control name with the same field.
QSpinBox* TLevelMeterConfigDialog::Number(const char* name, int TLevelMeterConfig::*field,
                                          const QString& suffix)
{
  auto* box = new QSpinBox(this);
  box->setObjectName(QString::fromLatin1(name));
  const TLevelMeterFieldRange& range = LevelMeterFieldRange(field);
  // A spin box clamps setValue to its range, so the limits must be in place before UpdateControls
  // fills it. A preset value outside them is read back clamped.
  box->setRange(range.lowest, range.highest);
  box->setSuffix(suffix);
  return box;
}

namespace {

// Which control edits which field; walked one way to fill the controls and
// the other way to read them back. The hidden VU zone pickers and levels
// edit nothing: the VU bar takes the top-zone colour in every zone.
struct TNumberBinding
{
  const char* control;
  int TLevelMeterConfig::*field;
};
struct TColorBinding
{
  const char* control;
  QColor TLevelMeterConfig::*field;
};

// Each entry needs a spin box of that name built in the constructor. Controls in hidden groups are
// listed too, such as m_panRange, so their values also pass through the form and back.
constexpr TNumberBinding kNumbers[] = {
    {"m_redFrom", &TLevelMeterConfig::prl},
    {"m_yellowFrom", &TLevelMeterConfig::pyl},
    {"m_relRate", &TLevelMeterConfig::prr},
    {"m_peakHoldTime", &TLevelMeterConfig::pht},
    {"m_lowDb", &TLevelMeterConfig::min},
    {"m_topDb", &TLevelMeterConfig::max},
    {"m_rmsResolution", &TLevelMeterConfig::rat},
    {"m_bracketInertia", &TLevelMeterConfig::rra},
    {"m_rmsOfflineResolutionAsMs", &TLevelMeterConfig::rmmMs},
    {"m_panRange", &TLevelMeterConfig::pdr},
};

constexpr TColorBinding kColors[] = {
    {"m_redZone", &TLevelMeterConfig::crz},   {"m_yellowZone", &TLevelMeterConfig::cyz},
    {"m_greenZone", &TLevelMeterConfig::cgz}, {"m_rmsRedColor", &TLevelMeterConfig::rrd},
    {"m_peakPanL", &TLevelMeterConfig::pnl},  {"m_peakPanR", &TLevelMeterConfig::pnr},
    {"m_rmsPanL", &TLevelMeterConfig::rpl},   {"m_rmsPanR", &TLevelMeterConfig::rpr},
    {"m_colorBack", &TLevelMeterConfig::cbk}, {"m_colorMarks", &TLevelMeterConfig::cmk},
    {"m_colorGrid", &TLevelMeterConfig::cgr},
};

} // namespace

void TLevelMeterConfigDialog::UpdateControls()
{
  const TLevelMeterConfig& p = *m_preset;
  for (const TNumberBinding& binding : kNumbers)
    findChild<QSpinBox*>(binding.control)->setValue(p.*binding.field);
  for (const TColorBinding& binding : kColors)
    findChild<QtColorPicker*>(binding.control)->setCurrentColor(p.*binding.field);
  // An unknown unit code gives index -1 and leaves the box without a selection; UpdatePreset then
  // keeps the code already in the preset.
  m_peakUnit->setCurrentIndex(m_peakUnit->findData(p.pu));
  m_singleSample->setChecked(p.sss);
  m_showRms->setChecked(p.rms);
  m_showPan->setChecked(p.pan);
}

void TLevelMeterConfigDialog::UpdatePreset()
{
  CommitData();
  TLevelMeterConfig& p = *m_preset;
  for (const TNumberBinding& binding : kNumbers)
    p.*binding.field = findChild<QSpinBox*>(binding.control)->value();
  for (const TColorBinding& binding : kColors)
    p.*binding.field = findChild<QtColorPicker*>(binding.control)->currentColor();
  // Must follow the colour loop, which has just stored the new rrd that the other two VU zones
  // copy.
  p.rgr = p.rye = p.rrd;
  if (m_peakUnit->currentIndex() >= 0)
    p.pu = m_peakUnit->currentData().toInt();
  p.sss = m_singleSample->isChecked();
  p.rms = m_showRms->isChecked();
  p.pan = m_showPan->isChecked();
}

void TLevelMeterConfigDialog::Apply()
{
  UpdatePreset();
  // Without slot names the condition fails at once. The names are written before the callback, so
  // it already finds the new choices.
  for (int slot = 0; m_slotNames && slot < m_slotBoxes.size(); ++slot)
    (*m_slotNames)[slot] = m_slotBoxes[slot]->currentData().toString();
  if (m_apply)
    m_apply(*m_preset, m_data);
}

// Puts the slot names back before the callback, so the callback meets the old names together with
// the old preset.
void TLevelMeterConfigDialog::ApplyOriginal()
{
  if (m_slotNames)
    *m_slotNames = m_originalSlotNames;
  if (m_apply)
    m_apply(m_original, m_data);
}

// Escape arrives here as well as the Cancel button. The callback gets the opening state even if
// Apply was pressed in between.
void TLevelMeterConfigDialog::reject()
{
  ApplyOriginal();
  TDialog::reject();
}

// The dialog keeps the raw pointers it is given, so preset, data and slotNames must stay alive
// until the modal run returns.
void RunLevelMeterConfigDialog(QWidget* parent, TLevelMeterConfig* preset,
                               TLevelMeterConfigDialog::TApply apply, void* data, QStringList* slotNames)
{
  TLevelMeterConfigDialog dialog(parent, preset, apply, data, slotNames);
  RunModalDialog(dialog);
}
