/*
 * Asks for a transport preset's name and for what happens when the preset is selected. The
 * constructor builds the form, shows the given preset's values and then sets up the name box,
 * whose signal for a picked existing name accepts the dialog. done() holds the dialog open while
 * the title is not valid. ApplyTo copies the choices into a TTransportConfig and a
 * TSavePresetHelper; no file is written here.
 */
#include "gui/transport/TSaveTransportPreset.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TSavePresetBox.h"
#include "gui/transport/TTransportConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

// A file of the folder itself or of one of its sub-folders.
bool IsValidPresetPath(const QString& fileName, const QString& folder)
{
  // cleanPath removes ".." steps, so "/p/a/../b/x" is compared as "/p/b/x" and does not count as a
  // file of "/p/a".
  const QString file = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
  // The slash at the end keeps out a neighbour whose name begins alike: with the root "/p/Bar/",
  // the file "/p/Bar2/x" does not match.
  const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + '/';
  return !fileName.isEmpty() && file.startsWith(root);
}

} // namespace

TSaveTransportPreset::TSaveTransportPreset(QWidget* parent, const TTransportConfig& preset,
                                           const QString& folder, const QString& proposedTitle, int context,
                                           const QByteArray& shortcutCommand)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_folder(folder)
{
  BuildForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  SelectAction(preset.m_actionOnSelect);
  m_optionRestoreOnStop->setChecked(preset.m_restoreOnStop);
  // Called by hand because choosing Do Nothing, which BuildForm has already checked, emits no
  // toggled signal. It comes after the restore option is set, so that a tick without an action is
  // removed.
  _PresetEvent();
  m_presetSaveBox->Init(preset.UserFolder(), folder, proposedTitle, context, m_shortcut, shortcutCommand);
  // Connected after Init, so nothing that Init emits can end the dialog during construction.
  connect(m_presetSaveBox, &TSavePresetBox::SignalPickedExistingName, this, [this] { done(Accepted); });
}

void TSaveTransportPreset::BuildForm()
{
  setObjectName(QStringLiteral("TransportPreset"));
  resize(511, 519);
  setSizeGripEnabled(true);
  setWindowTitle(tr("Save Transport Bar Preset"));

  auto* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_2"));
  m_presetSaveBox = new TSavePresetBox(this);
  m_presetSaveBox->setObjectName(QStringLiteral("m_presetSaveBox"));
  outer->addWidget(m_presetSaveBox, 0, 0);
  m_shortcut = new QCheckBox(tr("Create shortcut"), this);
  m_shortcut->setObjectName(QStringLiteral("m_shortcut"));
  m_shortcut->setIcon(QIcon(QStringLiteral(":/icons/shortcut 16.png")));
  outer->addWidget(m_shortcut, 1, 0);
  outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

  m_groupOnSelect = new QGroupBox(tr("When a Preset Is Selected"), this);
  m_groupOnSelect->setObjectName(QStringLiteral("m_groupOnSelect"));
  m_groupOnSelect->setWhatsThis(tr("When a preset is associated to a shortcut, you can start playback as "
                                   "soon as the preset is loaded."));
  auto* group = new QGridLayout(m_groupOnSelect);
  group->setObjectName(QStringLiteral("gridLayout"));
  m_actions = new QButtonGroup(this);
  // The value becomes the button's id in the group, so the checked id is the action itself and
  // needs no further mapping. A new action needs just one more row here.
  const struct
  {
    const char* name;
    const char* text;
    int value;
  } radios[] = {
      {"m_startPlayback", QT_TR_NOOP("Play From Cursor"), TTransportConfig::kPlayFromCursor},
      {"m_startRegion", QT_TR_NOOP("Play Region"), TTransportConfig::kPlayRegion},
      {"m_startFromAnchor", QT_TR_NOOP("Play From Anchor"), TTransportConfig::kPlayFromAnchor},
      {"m_playTillAnchor", QT_TR_NOOP("Play Until Anchor"), TTransportConfig::kPlayUntilAnchor},
      {"m_doNothing", QT_TR_NOOP("Do Nothing"), TTransportConfig::kDoNothing},
  };
  // The five radio buttons take rows 1 to 5, the spacer row 6 and the check box row 7.
  int row = 1;
  for (const auto& radio : radios) {
    auto* button = new QRadioButton(tr(radio.text), m_groupOnSelect);
    button->setObjectName(QString::fromLatin1(radio.name));
    m_actions->addButton(button, radio.value);
    group->addWidget(button, row++, 0);
  }
  // Checked before the toggled signals are connected, because _PresetEvent uses
  // m_optionRestoreOnStop, which is made just below.
  m_actions->button(TTransportConfig::kDoNothing)->setChecked(true);
  group->addItem(new QSpacerItem(20, 8), row++, 0);
  m_optionRestoreOnStop =
      new QCheckBox(tr("When Playback Stops, Restore Previous Transport Settings"), m_groupOnSelect);
  m_optionRestoreOnStop->setObjectName(QStringLiteral("m_optionRestoreOnStop"));
  m_optionRestoreOnStop->setIcon(QIcon(QStringLiteral(":/icons/undo 16.png")));
  m_optionRestoreOnStop->setWhatsThis(
      tr("If this option is activated, the settings are restored as they were prior to playback. This is "
         "useful to trigger a special play task, and automatically return to the standard settings after "
         "playback."));
  group->addWidget(m_optionRestoreOnStop, row, 0);
  // A change of choice toggles two buttons, the old and the new, so _PresetEvent runs twice; it
  // reads the choice afresh each time.
  for (QAbstractButton* button : m_actions->buttons())
    connect(button, &QAbstractButton::toggled, this, &TSaveTransportPreset::_PresetEvent);
  outer->addWidget(m_groupOnSelect, 3, 0);
  outer->addItem(new QSpacerItem(20, 10), 4, 0);

  m_buttonBox = new QDialogButtonBox(
      QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  outer->addWidget(m_buttonBox, 5, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TSaveTransportPreset::OfferedTitle(const QString& proposedTitle)
{
  // The default settings' name is not offered for a saved preset: it becomes an empty title, and
  // other titles pass unchanged.
  return proposedTitle == TTransportConfig::NameOfDefaultSettings() ? QString() : proposedTitle;
}

int TSaveTransportPreset::SelectedAction() const
{
  // The id is -1 when no button is checked, which counts as Do Nothing.
  const int id = m_actions->checkedId();
  return id < 0 ? TTransportConfig::kDoNothing : id;
}

void TSaveTransportPreset::SelectAction(int action)
{
  // The group returns null for an id that none of its buttons has; an unknown action in a preset
  // thus falls back to Do Nothing.
  QAbstractButton* button = m_actions->button(action);
  (button ? button : m_actions->button(TTransportConfig::kDoNothing))->setChecked(true);
}

bool TSaveTransportPreset::RestoreOnStop() const
{
  return m_optionRestoreOnStop->isChecked();
}

void TSaveTransportPreset::_PresetEvent()
{
  // Restoring when playback stops has a meaning only if the preset starts playback. The tick is
  // lost for good: going from Play Region to Do Nothing and back enables the box again but leaves
  // it empty.
  const bool acts = SelectedAction() != TTransportConfig::kDoNothing;
  m_optionRestoreOnStop->setEnabled(acts);
  if (!acts)
    m_optionRestoreOnStop->setChecked(false);
}

void TSaveTransportPreset::done(int result)
{
  // The Save button and a picked existing name both arrive here with Accepted, so one check serves
  // both. Cancel passes unchecked, so the dialog can be left with an invalid title.
  if (result == Accepted && !m_presetSaveBox->IsValidTitle()) {
    ExclamMessage(tr("Please enter a valid preset name."));
    return;
  }
  TDialog::done(result);
}

bool TSaveTransportPreset::ApplyTo(TTransportConfig& preset, TSavePresetHelper& request) const
{
  // The file name is stored in the request before it is checked, so it is set even when false is
  // returned. The preset changes only after both checks have passed.
  request.fileName = m_presetSaveBox->GetFileName();
  if (request.fileName.isEmpty()) {
    ExclamMessage(tr("Please enter a valid preset name."));
    return false;
  }
  // The file must lie in the folder given to the constructor or below it; this refusal shows no
  // message.
  if (!IsValidPresetPath(request.fileName, m_folder))
    return false;
  preset.m_actionOnSelect = SelectedAction();
  preset.m_restoreOnStop = RestoreOnStop();
  // A disabled check box can still be ticked, so both states are asked.
  request.createShortcut = m_shortcut->isEnabled() && m_shortcut->isChecked();
  return true;
}
