/*
 * Builds the dialog for saving a master-section preset under a new name and takes its choices
 * over. PrepareMasterSectionPresetSaveAs makes the dialog, runs it and, once it is accepted, calls
 * ApplyTo, which writes to the preset, the remembered options and the save request. The check
 * boxes start from the part states recorded in the preset, or from the remembered options where
 * the preset records none. Closing the dialog changes none of these by itself; only ApplyTo does.
 */
#include "gui/master/TSaveMasterSectionPreset.h"

#include "engine/master/MasterSectionSaveOptions.h"
#include "engine/master/TAudioQueuePreset.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TSavePresetBox.h"
#include "gui/transport/TTransportConfig.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// A state recorded in the preset wins, and the remembered option decides only when the state is
// neither of the two. PartExcluded with a remembered true gives false; an unset state with a
// remembered true gives true.
bool CheckedFor(qint32 state, bool remembered)
{
  return state == PartIncluded ? true : state == PartExcluded ? false : remembered;
}

// The placeholder title of an untitled preset.
QString UntitledTitle()
{
  return QCoreApplication::translate("Preset", "Untitled");
}

// Compares paths as text, so symbolic links are not followed. The slash added to the root keeps a
// sibling with a longer name out: "/p/Master2" does not start with "/p/Master/", while
// "/p/Master/Loud" does.
bool IsEqualOrInside(const QString& folder, const QString& root)
{
  // Relative parts must go before a text comparison: "/p/a/../b" becomes "/p/b".
  const QString a = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString b = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
  return a == b || a.startsWith(b + '/');
}

} // namespace

TSaveMasterSectionPreset::TSaveMasterSectionPreset(QWidget* parent, TAudioQueuePreset& preset,
                                                   const QString& folder, const QString& proposedTitle)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_folder(folder)
{
  // Has to come first: the box pointers used below are null until the form is built.
  BuildForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  m_saveFinalProcessing->setText(QCoreApplication::translate("MasterSection", "Final Effect / Dithering"));
  const MasterSectionSaveOptions& remembered = MasterSectionSaveOptions::Instance();
  m_saveEffectPlugins->setChecked(CheckedFor(preset.effectsPart, remembered.saveEffectPlugins));
  m_saveResampling->setChecked(CheckedFor(preset.resamplingPart, remembered.saveResampling));
  m_saveMasterLevel->setChecked(CheckedFor(preset.masterLevelPart, remembered.saveMasterLevel));
  m_saveFinalProcessing->setChecked(CheckedFor(preset.finalPart, remembered.finalProcessing));
  // These two boxes are not set from the preset or the options, and the user cannot reach them
  // once hidden, so they normally stay unchecked and ApplyTo records both as excluded.
  m_savePlaybackProcessing->hide();
  m_excludeLockedPlugins->hide();
  // setChecked does not emit clicked, so the slots have not run yet and the first enabled state is
  // worked out here.
  UpdateExcludeLocked();
  m_presetSaveBox->Init(preset.UserFolder(), folder, proposedTitle, 0, m_shortcut, QByteArray());
  // Picking an existing name closes the dialog the same way as Save does, so it also passes the
  // title check in done().
  connect(m_presetSaveBox, &TSavePresetBox::SignalPickedExistingName, this, &QDialog::accept);
}

void TSaveMasterSectionPreset::BuildForm()
{
  setObjectName(QStringLiteral("MasterSectionSavePreset"));
  resize(403, 463);
  setSizeGripEnabled(true);
  setWindowTitle(tr("Save Master Section Preset"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  m_presetSaveBox = new TSavePresetBox(this);
  m_presetSaveBox->setObjectName(QStringLiteral("m_presetSaveBox"));
  layout->addWidget(m_presetSaveBox);
  layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
  m_shortcut = new QCheckBox(tr("Create shortcut"), this);
  m_shortcut->setObjectName(QStringLiteral("m_shortcut"));
  m_shortcut->setIcon(QIcon(QStringLiteral(":/icons/shortcut 16.png")));
  layout->addWidget(m_shortcut);
  // The member is taken by reference so that the new box's pointer lands in the class field. The
  // object name repeats the field's name, which is what CheckBox() looks up. The order of the
  // calls is the order on screen.
  auto box = [&](QCheckBox*& member, const char* name, const QString& text, const QString& help) {
    member = new QCheckBox(text, this);
    member->setObjectName(QString::fromLatin1(name));
    member->setWhatsThis(help);
    layout->addWidget(member);
  };
  box(m_saveEffectPlugins, "m_saveEffectPlugins", tr("Save Effects Plug-ins"),
      tr("If this is activated, plug-ins from the Effect Panel are saved."));
  box(m_saveResampling, "m_saveResampling", tr("Save Resampling Settings"),
      tr("If this is activated, the Resampling Panel is saved."));
  box(m_saveMasterLevel, "m_saveMasterLevel", tr("Save Master Level Settings"),
      tr("If this is activated, settings from the Master Level Panel are saved."));
  box(m_saveFinalProcessing, "m_saveFinalProcessing", tr("Save Final Effects / Dithering Plug-in"),
      tr("If this is activated, the plug-in from the Dithering Panel is saved."));
  box(m_savePlaybackProcessing, "m_savePlaybackProcessing", tr("Save Playback Processing Plug-in"),
      tr("If this is activated, the plug-in in the Playback Processing panel is saved."));
  box(m_excludeLockedPlugins, "m_excludeLockedPlugins", tr("Exclude Locked Plug-ins"),
      tr("If this is activated, locked plug-ins are not saved as part of the Master Section preset.\n\nThis "
         "option exists to support a way of working where persistent plug-ins live independently from "
         "Master Section presets."));
  layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
  m_buttonBox = new QDialogButtonBox(
      QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Only these two boxes need a slot: of the boxes the user can see, they are the ones
  // UpdateExcludeLocked() looks at.
  connect(m_saveEffectPlugins, &QCheckBox::clicked, this, &TSaveMasterSectionPreset::_SaveEffects);
  connect(m_saveFinalProcessing, &QCheckBox::clicked, this, &TSaveMasterSectionPreset::_SaveFinalProcessing);
}

// Finds a box by the object name given in BuildForm(), such as "m_saveResampling"; null when no
// check box has that name.
QCheckBox* TSaveMasterSectionPreset::CheckBox(const char* objectName) const
{
  return findChild<QCheckBox*>(QString::fromLatin1(objectName));
}

// The exclusion can be chosen while at least one part that holds plug-ins is to be saved. Effects
// off and final on keeps it enabled; with both off only the hidden playback box could still enable
// it.
void TSaveMasterSectionPreset::UpdateExcludeLocked()
{
  m_excludeLockedPlugins->setEnabled(m_saveEffectPlugins->isChecked() || m_saveFinalProcessing->isChecked() ||
                                     m_savePlaybackProcessing->isChecked());
}

void TSaveMasterSectionPreset::_SaveEffects()
{
  UpdateExcludeLocked();
}

void TSaveMasterSectionPreset::_SaveFinalProcessing()
{
  UpdateExcludeLocked();
}

// accept() and reject() both end here. Returning without the base call keeps the dialog open with
// what was typed; only acceptance is checked, so Cancel works with an invalid name too.
void TSaveMasterSectionPreset::done(int result)
{
  if (result == Accepted && !m_presetSaveBox->IsValidTitle()) {
    ExclamMessage(tr("Please enter a valid preset name."));
    return;
  }
  TDialog::done(result);
}

// The first non-empty text wins: the proposal, the preset's name, then its title. The placeholder
// is compared last and in the current language, so a proposed "Untitled" gives an empty title even
// when the preset has a name.
QString TSaveMasterSectionPreset::OfferedTitle(const TAudioQueuePreset& preset, const QString& proposed)
{
  QString title = proposed;
  if (title.isEmpty())
    title = preset.name;
  if (title.isEmpty())
    title = preset.GetTitle();
  return title == UntitledTitle() ? QString() : title;
}

// Without a file name nothing is changed. After that the choices are stored before the question
// about the folder, so they stay in the options and the preset even when the user then declines;
// the request's file name is set only on success.
bool TSaveMasterSectionPreset::ApplyTo(TAudioQueuePreset& preset, TSavePresetHelper& request) const
{
  const QString fileName = m_presetSaveBox->GetFileName();
  if (fileName.isEmpty()) {
    ExclamMessage(tr("Please enter a valid preset name."));
    return false;
  }
  request.createShortcut = m_shortcut->isEnabled() && m_shortcut->isChecked();
  MasterSectionSaveOptions& remembered = MasterSectionSaveOptions::Instance();
  remembered.saveEffectPlugins = m_saveEffectPlugins->isChecked();
  remembered.saveResampling = m_saveResampling->isChecked();
  remembered.saveMasterLevel = m_saveMasterLevel->isChecked();
  remembered.finalProcessing = m_saveFinalProcessing->isChecked();
  remembered.savePlaybackProcessing = m_savePlaybackProcessing->isChecked();
  remembered.excludeLocked = m_excludeLockedPlugins->isChecked();
  // Writes one of the two definite states, never unset, so the next dialog for this preset takes
  // its visible part boxes from the preset and not from the remembered options.
  auto state = [](bool on) { return on ? PartIncluded : PartExcluded; };
  preset.effectsPart = state(remembered.saveEffectPlugins);
  preset.resamplingPart = state(remembered.saveResampling);
  preset.masterLevelPart = state(remembered.saveMasterLevel);
  preset.finalPart = state(remembered.finalProcessing);
  preset.playbackPart = state(remembered.savePlaybackProcessing);
  preset.excludeLocked = state(remembered.excludeLocked);
  const QString chosenFolder = QFileInfo(fileName).absolutePath();
  // A folder is accepted without a question when it is, or lies below, the preset's user folder or
  // the folder the dialog was opened with.
  if (!IsEqualOrInside(chosenFolder, preset.UserFolder()) && !IsEqualOrInside(chosenFolder, m_folder)) {
    TMessageOption option;
    if (!OkCancel(
            tr("The folder you have specified is not the standard folder for this kind of preset (or a "
               "subfolder). If you save the preset there, it will not subsequently appear in the preset "
               "menu.\n\n<i>The standard folder is:\n\n%1</i>\n\nWould you like to save the preset to "
               "your chosen location anyway?")
                .arg(preset.UserFolder()),
            option, false)) {
      InfoMessage(tr("The preset was not saved!"));
      return false;
    }
  }
  request.fileName = fileName;
  return true;
}

// After a cancel the preset, the options and the request are as they were, since ApplyTo is not
// reached.
bool PrepareMasterSectionPresetSaveAs(QWidget* parent, TAudioQueuePreset& preset, const QString& folder,
                                      const QString& proposed, TSavePresetHelper& request)
{
  TSaveMasterSectionPreset dialog(parent, preset, folder,
                                  TSaveMasterSectionPreset::OfferedTitle(preset, proposed));
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  return dialog.ApplyTo(preset, request);
}
