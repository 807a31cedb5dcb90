#include "gui/meters/TLevelMeterConfigDialog.h"

#include "gui/meters/TColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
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

QGroupBox* Group(QWidget* parent, const char* name, const char* title)
{
  auto* group = new QGroupBox(Text(title), parent);
  group->setObjectName(QString::fromLatin1(name));
  new QFormLayout(group);
  return group;
}

void AddRow(QGroupBox* group, const char* label, QWidget* control)
{
  control->setParent(group);
  static_cast<QFormLayout*>(group->layout())->addRow(Text(label), control);
}

} // namespace

TLevelMeterConfigDialog::TLevelMeterConfigDialog(QWidget* parent, TLevelMeterConfig* preset, TApply apply,
                                                 void* data, const QStringList*)
    : TDialog(parent), m_preset(preset), m_original(*preset), m_apply(apply), m_data(data)
{
  setObjectName(QStringLiteral("LevelMeterSettings"));
  setWindowTitle(Text("Level Meter Settings"));
  auto* columns = new QGridLayout(this);

  QGroupBox* peak = Group(this, "m_lmPeakGroup", "Peak Meter");
  AddRow(peak, "Top Zone", Color("m_redZone"));
  AddRow(peak, "From", Number("m_redFrom", -90, 24, " dB"));
  AddRow(peak, "Middle Zone", Color("m_yellowZone"));
  AddRow(peak, "From", Number("m_yellowFrom", -90, 0, " dB"));
  AddRow(peak, "Low Zone", Color("m_greenZone"));
  AddRow(peak, "Release Rate", Number("m_relRate", 1, 1000, " dB/sec"));
  AddRow(peak, "Peak Hold Time", Number("m_peakHoldTime", 0, 10000, " ms"));
  peak->findChild<QSpinBox*>("m_relRate")
      ->setWhatsThis(Text("How fast the peak level meter falls after a peak."));
  peak->findChild<QSpinBox*>("m_peakHoldTime")
      ->setWhatsThis(Text("How long the numerical peak indication remains displayed after a peak."));

  QGroupBox* cursor = Group(this, "m_cursorMode1", "Cursor Mode");
  m_peakUnit = new QComboBox;
  m_peakUnit->setObjectName(QStringLiteral("m_peakUnit"));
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
  AddRow(range, "Low", Number("m_lowDb", -144, 0, " dB"));
  AddRow(range, "Top", Number("m_topDb", 0, 24, " dB"));

  m_showRms = Group(this, "m_showRms", "VU Meter (Loudness)");
  m_showRms->setCheckable(true);
  AddRow(m_showRms, "Resolution", Number("m_rmsResolution", 10, 10000, " ms"));
  AddRow(m_showRms, "Range Inertia", Number("m_bracketInertia", 0, 59000, " ms"));
  QGroupBox* zones = Group(m_showRms, "m_rmsZones", "Zones");
  AddRow(zones, "Top Zone", Color("m_rmsRedColor"));
  AddRow(zones, "From", Number("m_rmsRedFrom", -90, 24, " dB"));
  AddRow(zones, "Middle Zone", Color("m_rmsYellowColor"));
  AddRow(zones, "From", Number("m_rmsYellowFrom", -90, 0, " dB"));
  AddRow(zones, "Low Zone", Color("m_rmsGreenColor"));
  static_cast<QFormLayout*>(m_showRms->layout())->addRow(zones);
  zones->hide();
  QGroupBox* cursor2 = Group(m_showRms, "m_cursorMode2", "Cursor Mode");
  AddRow(cursor2, "Samples to Scan", Number("m_rmsOfflineResolutionAsMs", 1, 200, " ms"));
  static_cast<QFormLayout*>(m_showRms->layout())->addRow(cursor2);
  cursor2->hide();

  m_showPan = Group(this, "m_showPan", "Panning Meter");
  m_showPan->setCheckable(true);
  AddRow(m_showPan, "Range", Number("m_panRange", 1, 140, " dB"));
  AddRow(m_showPan, "Peak Left", Color("m_peakPanL"));
  AddRow(m_showPan, "Peak Right", Color("m_peakPanR"));
  AddRow(m_showPan, "Loudness Left", Color("m_rmsPanL"));
  AddRow(m_showPan, "Loudness Right", Color("m_rmsPanR"));
  m_showPan->hide();

  QGroupBox* colours = Group(this, "m_109", "Global Colors");
  AddRow(colours, "Background", Color("m_colorBack"));
  AddRow(colours, "Marks", Color("m_colorMarks"));
  AddRow(colours, "Grid", Color("m_colorGrid"));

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
  UpdateControls();
}

TColorButton* TLevelMeterConfigDialog::Color(const char* name)
{
  auto* button = new TColorButton(this);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QSpinBox* TLevelMeterConfigDialog::Number(const char* name, int min, int max, const QString& suffix)
{
  auto* box = new QSpinBox(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(min, max);
  box->setSuffix(suffix);
  return box;
}

void TLevelMeterConfigDialog::UpdateControls()
{
  const TLevelMeterConfig& p = *m_preset;
  const auto color = [this](const char* name, const QColor& value) {
    findChild<TColorButton*>(name)->setCurrentColor(value);
  };
  const auto number = [this](const char* name, int value) { findChild<QSpinBox*>(name)->setValue(value); };
  color("m_redZone", p.crz);
  number("m_redFrom", p.prl);
  color("m_yellowZone", p.cyz);
  number("m_yellowFrom", p.pyl);
  color("m_greenZone", p.cgz);
  number("m_relRate", p.prr);
  number("m_peakHoldTime", p.pht);
  m_peakUnit->setCurrentIndex(m_peakUnit->findData(p.pu));
  m_singleSample->setChecked(p.sss);
  number("m_lowDb", p.min);
  number("m_topDb", p.max);
  m_showRms->setChecked(p.rms);
  number("m_rmsResolution", p.rat);
  number("m_bracketInertia", p.rra);
  color("m_rmsRedColor", p.rrd);
  color("m_rmsYellowColor", p.rye);
  color("m_rmsGreenColor", p.rgr);
  number("m_rmsRedFrom", p.rrl);
  number("m_rmsYellowFrom", p.ryl);
  number("m_rmsOfflineResolutionAsMs", p.rmmMs);
  m_showPan->setChecked(p.pan);
  number("m_panRange", p.pdr);
  color("m_peakPanL", p.pnl);
  color("m_peakPanR", p.pnr);
  color("m_rmsPanL", p.rpl);
  color("m_rmsPanR", p.rpr);
  color("m_colorBack", p.cbk);
  color("m_colorMarks", p.cmk);
  color("m_colorGrid", p.cgr);
}

void TLevelMeterConfigDialog::UpdatePreset()
{
  CommitData();
  TLevelMeterConfig& p = *m_preset;
  const auto color = [this](const char* name) { return findChild<TColorButton*>(name)->currentColor(); };
  const auto number = [this](const char* name) { return findChild<QSpinBox*>(name)->value(); };
  p.crz = color("m_redZone");
  p.prl = number("m_redFrom");
  p.cyz = color("m_yellowZone");
  p.pyl = number("m_yellowFrom");
  p.cgz = color("m_greenZone");
  p.prr = number("m_relRate");
  p.pht = number("m_peakHoldTime");
  if (m_peakUnit->currentIndex() >= 0)
    p.pu = m_peakUnit->currentData().toInt();
  p.sss = m_singleSample->isChecked();
  p.min = number("m_lowDb");
  p.max = number("m_topDb");
  p.rms = m_showRms->isChecked();
  p.rat = number("m_rmsResolution");
  p.rra = number("m_bracketInertia");
  // The VU zones are not offered: the bar takes the top-zone colour.
  p.rrd = p.rgr = p.rye = color("m_rmsRedColor");
  p.rmmMs = number("m_rmsOfflineResolutionAsMs");
  p.pan = m_showPan->isChecked();
  p.pdr = number("m_panRange");
  p.pnl = color("m_peakPanL");
  p.pnr = color("m_peakPanR");
  p.rpl = color("m_rmsPanL");
  p.rpr = color("m_rmsPanR");
  p.cbk = color("m_colorBack");
  p.cmk = color("m_colorMarks");
  p.cgr = color("m_colorGrid");
}

void TLevelMeterConfigDialog::Apply()
{
  UpdatePreset();
  if (m_apply)
    m_apply(*m_preset, m_data);
}

void TLevelMeterConfigDialog::ApplyOriginal()
{
  if (m_apply)
    m_apply(m_original, m_data);
}

void TLevelMeterConfigDialog::reject()
{
  ApplyOriginal();
  TDialog::reject();
}

void RunLevelMeterConfigDialog(QWidget* parent, TLevelMeterConfig* preset,
                               TLevelMeterConfigDialog::TApply apply, void* data,
                               const QStringList* slotNames)
{
  TLevelMeterConfigDialog dialog(parent, preset, apply, data, slotNames);
  dialog.exec();
}
