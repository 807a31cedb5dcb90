/*
 * Builds the load dialog in code, sets its check boxes from the shared TMasterSectionOptions and
 * turns their states into the values an apply request needs. Replacing and inserting effects
 * exclude each other through two slots that answer user clicks. The caller runs the dialog and
 * reads Parts, InsertAt and OpenWindows while it still exists; the destructor then stores the
 * states for the next time.
 */
#include "gui/master/TOpenPresetDialog.h"

#include "engine/master/MasterSectionPresetApply.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSectionOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace MasterSection {

namespace {

// A plain text shown in bold by a rich-text label.
QString BoldText(const QString& text)
{
  // Escaping keeps a title with markup characters literal: A&B goes in as A&amp;B and is shown as
  // A&B.
  return QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped());
}

} // namespace

TOpenPresetDialog::TOpenPresetDialog(QWidget* parent, const TAudioQueuePreset& preset)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("MasterSectionOpenPreset"));
  resize(348, 341);
  setWindowTitle(tr("Load Master Section Preset"));
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  auto* nameRow = new QHBoxLayout;
  nameRow->setObjectName(QStringLiteral("horizontalLayout"));
  auto* label = new QLabel(tr("Name:"), this);
  label->setObjectName(QStringLiteral("label"));
  m_presetName = new QLabel(tr("preset name"), this);
  m_presetName->setObjectName(QStringLiteral("m_presetName"));
  m_presetName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  nameRow->addWidget(label);
  nameRow->addWidget(m_presetName);
  grid->addLayout(nameRow, 0, 0);
  grid->addItem(new QSpacerItem(20, 12), 1, 0);
  auto* boxes = new QVBoxLayout;
  boxes->setObjectName(QStringLiteral("verticalLayout"));
  boxes->setSpacing(12);
  // Takes the member pointer by reference, so one call both creates the box and fills the member.
  // The object name equals the member's name, which is what CheckBox searches for. Boxes appear in
  // the order of the calls.
  auto box = [&](QCheckBox*& member, const char* name, const QString& text, const QString& help) {
    member = new QCheckBox(text, this);
    member->setObjectName(QString::fromLatin1(name));
    member->setWhatsThis(help);
    boxes->addWidget(member);
  };
  box(m_replaceEffects, "m_replaceEffects", tr("Load/Replace Effect Plug-ins"),
      tr("Any active effect plug-ins are removed; any new plug-ins are inserted from the top slot."));
  box(m_insertEffects, "m_insertEffects",
      tr("Insert Effect Plug-ins from Focused Slot (Keep Existing Plug-ins)"), QString());
  boxes->addItem(new QSpacerItem(20, 10));
  box(m_replaceResampling, "m_replaceResampling", tr("Load/Replace Resampling Settings"),
      tr("If this is activated, the present Resampling settings are reset to Off, then the new settings, if "
         "any, are applied."));
  box(m_replaceMasterLevel, "m_replaceMasterLevel", tr("Load/Reset Master Level Settings"),
      tr("If this is activated, present Master Level settings are reset, then new settings, if any, are "
         "loaded."));
  box(m_replaceDithering, "m_replaceDithering", tr("Load/Replace Final Effects / Dithering Plug-in"),
      tr("If this is activated, the present Dithering plug-in is removed, then the new plug-in, if any, is "
         "loaded."));
  box(m_replacePlaybackProcessing, "m_replacePlaybackProcessing",
      tr("Load/Replace Playback Processing Plug-in"),
      tr("If this is activated, the current Playback Processing plug-in is removed and the new plug-in, if "
         "specified, is loaded."));
  boxes->addItem(new QSpacerItem(20, 10));
  box(m_openPluginWindows, "m_openPluginWindows", tr("Open Plug-in Windows"),
      tr("If this is activated, the plug-ins' window will open after loading the preset."));
  grid->addLayout(boxes, 2, 0);
  grid->addItem(new QSpacerItem(20, 12), 3, 0);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Horizontal, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(buttons, 4, 0);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // QCheckBox emits clicked for user actions but not for setChecked, so neither restoring the
  // options below nor one slot clearing the other box sets off these slots.
  connect(m_replaceEffects, &QCheckBox::clicked, this, &TOpenPresetDialog::_Replace);
  connect(m_insertEffects, &QCheckBox::clicked, this, &TOpenPresetDialog::_Insert);

  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Replaces the placeholder text; this and the new dithering label must come before sizeHint is
  // taken below.
  m_presetName->setText(BoldText(preset.GetTitle()));
  m_replaceDithering->setText(QCoreApplication::translate("MasterSection", "Final Effect / Dithering"));
  const TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  m_replaceEffects->setChecked(options.replaceEffects);
  m_insertEffects->setChecked(options.insertEffects);
  m_replaceResampling->setChecked(options.replaceResampling);
  m_replaceMasterLevel->setChecked(options.replaceMasterLevel);
  m_replaceDithering->setChecked(options.replaceDithering);
  m_openPluginWindows->setChecked(options.openPluginWindowsAlongPreset);
  // A hidden widget takes no room in the layout, so this precedes the size calculation. The box
  // starts unchecked and nothing in this class checks it, so Parts normally leaves its bit out.
  m_replacePlaybackProcessing->hide();
  // Never narrower than the texts need (translations run longer).
  setFixedSize(sizeHint().expandedTo(QSize(348, 341)));
}

// Runs after Cancel as well, so changed boxes are remembered even when nothing is loaded. The
// boxes can still be read here, because QWidget deletes its children only after this body.
TOpenPresetDialog::~TOpenPresetDialog()
{
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  options.replaceEffects = m_replaceEffects->isChecked();
  options.insertEffects = m_insertEffects->isChecked();
  options.replaceResampling = m_replaceResampling->isChecked();
  options.replaceMasterLevel = m_replaceMasterLevel->isChecked();
  options.replaceDithering = m_replaceDithering->isChecked();
  options.openPluginWindowsAlongPreset = m_openPluginWindows->isChecked();
}

// Gives null when no check box has that name.
QCheckBox* TOpenPresetDialog::CheckBox(const char* objectName) const
{
  return findChild<QCheckBox*>(QString::fromLatin1(objectName));
}

// Unchecking does nothing to the other box, so both may be off: Parts then lacks PresetEffects and
// InsertAt returns -1.
void TOpenPresetDialog::_Replace(bool checked)
{
  if (checked)
    m_insertEffects->setChecked(false);
}

void TOpenPresetDialog::_Insert(bool checked)
{
  if (checked)
    m_replaceEffects->setChecked(false);
}

// The insert box adds no bit of its own: with insertion chosen, PresetEffects stays out and the
// effects are asked for through InsertAt alone.
quint32 TOpenPresetDialog::Parts() const
{
  quint32 parts = 0;
  if (m_replaceEffects->isChecked())
    parts |= PresetEffects;
  if (m_replaceResampling->isChecked())
    parts |= PresetResampling;
  if (m_replaceMasterLevel->isChecked())
    parts |= PresetMasterLevel;
  if (m_replaceDithering->isChecked())
    parts |= PresetFinal;
  if (m_replacePlaybackProcessing->isChecked())
    parts |= PresetPlaybackProcessing;
  return parts;
}

// With the box checked, position 3 gives 3 and -2 gives 0, so a real position never collides with
// the -1 that means no insertion.
int TOpenPresetDialog::InsertAt(int insertPosition) const
{
  return m_insertEffects->isChecked() ? std::max(0, insertPosition) : -1;
}

bool TOpenPresetDialog::OpenWindows() const
{
  return m_openPluginWindows->isChecked();
}

} // namespace MasterSection
