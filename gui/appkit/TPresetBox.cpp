/*
 * Shows a preset's title with a mark for unsaved changes, and offers a menu to edit, save, load
 * and reset the preset. The mark comes from comparing the preset in use with a clone, the
 * snapshot, taken when a preset is bound, loaded, saved or switched. Each operation asks Preset()
 * anew, because a host's callback may answer another object or null. Loading and saving renew the
 * snapshot first, then the title, and emit their signal last, so that listeners see the finished
 * state.
 */
#include "gui/appkit/TPresetBox.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QToolButton>

namespace {

// The folder must end in a slash: only then does the rest of "/p/Intern/last.dat" start with
// "Intern/" and get skipped. A folder of that name deeper down, as in "/p/Sub/Intern/", is listed.
QStringList PresetFilesIn(const QString& folder)
{
  QStringList files;
  QDirIterator it(folder, {"*.dat"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // The last-used and default files are not presets of the list.
    if (!file.mid(folder.size()).startsWith("Intern/"))
      files << file;
  }
  files.sort(Qt::CaseInsensitive);
  return files;
}

// A name the user typed, made a single valid file name.
QString SafeFileTitle(QString title)
{
  // Separators are replaced before leading dots go, so "../a" becomes ".._a" and then "_a". A name
  // of dots alone ends up empty, which Save treats as cancelled.
  title = title.trimmed();
  for (QChar& c : title) {
    if (c == '/' || c == '\\' || c.unicode() < 0x20)
      c = '_';
  }
  while (title.startsWith('.'))
    title.remove(0, 1);
  return title;
}

} // namespace

TPresetBox::TPresetBox(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_leftIcon = new QLabel(this);
  m_leftIcon->hide();
  m_title = new QLabel(this);
  m_menuButton = new QToolButton(this);
  m_menuButton->setText(tr("Presets"));
  layout->addWidget(m_leftIcon);
  layout->addWidget(m_title, 1);
  layout->addWidget(m_menuButton);
  connect(m_menuButton, &QToolButton::clicked, this, &TPresetBox::ShowMenu);
  m_nameRequest = [this] { return AskForText(this, tr("Save Preset"), tr("Name:")).value_or(QString()); };
}

TPresetBox::~TPresetBox() = default;

void TPresetBox::Init(QWidget* dialog, TAbstractPreset& preset, bool mainPreset)
{
  m_dialog = dialog;
  m_preset = &preset;
  m_snapshotOf = nullptr;
  m_mainPreset = mainPreset;
  TakeSnapshot();
  UpdateTitleHL();
}

// A callback replaces the bound preset completely, even when it answers null.
TAbstractPreset* TPresetBox::Preset() const
{
  return m_activePreset ? m_activePreset(m_activeFile) : m_preset;
}

void TPresetBox::SetCallback_ActivePreset(std::function<TAbstractPreset*(const QString&)> callback)
{
  m_activePreset = std::move(callback);
  TakeSnapshot();
}

void TPresetBox::TakeSnapshot()
{
  // m_snapshotOf serves only to recognise the object the snapshot was taken from; it is compared,
  // never dereferenced.
  TAbstractPreset* preset = Preset();
  m_snapshot = preset ? preset->Clone() : nullptr;
  m_snapshotOf = preset;
}

bool TPresetBox::IsModified() const
{
  return Preset() && m_snapshot && Preset()->Compare(*m_snapshot) != 0;
}

QString TPresetBox::TitleText() const
{
  // A title set by the host wins over the preset's own; the mark is added to either, so "Bass"
  // shows as "Bass *".
  QString title = !m_fixedTitle.isEmpty() ? m_fixedTitle : Preset() ? Preset()->FindBestTitle() : QString();
  if (title.isEmpty())
    title = tr("Untitled");
  return IsModified() ? title + " *" : title;
}

void TPresetBox::UpdateTitleHL()
{
  // Another preset in use (the host switched it) starts unchanged.
  if (Preset() != m_snapshotOf)
    TakeSnapshot();
  const QString shown = TitleText();
  // Compared with the label rather than a stored title, so the first update after ClearTitle
  // counts as a change too.
  const bool changed = shown != m_title->text();
  m_title->setText(shown);
  // The window's title repeats the mark only where it has a place for it
  // (the box's own title always shows it).
  if (m_mainPreset && m_dialog && m_dialog->windowTitle().contains(QLatin1String("[*]")))
    m_dialog->setWindowModified(IsModified());
  if (changed)
    emit SignalUpdatedTitle();
}

QStringList TPresetBox::UserPresetFiles() const
{
  return Preset() ? PresetFilesIn(PresetFolder()) : QStringList();
}

void TPresetBox::SetEditCallback(std::function<bool()> callback, const QString& text, const QIcon& icon)
{
  m_editCallback = std::move(callback);
  m_editText = text;
  m_editIcon = icon;
}

bool TPresetBox::Edit()
{
  // The callback runs last, only when editing is available; if it answers false, neither the title
  // nor the listeners hear of it.
  if (!m_editCallback || !m_editUnavailable.isEmpty() || !m_editCallback())
    return false;
  UpdateTitleHL();
  emit SignalEditedPreset();
  return true;
}

void TPresetBox::SetTitle(const QString& title)
{
  m_fixedTitle = title;
  UpdateTitleHL();
}

QString TPresetBox::ShownTitle() const
{
  return m_title->text();
}

void TPresetBox::ClearTitle()
{
  m_title->clear();
}

void TPresetBox::SetLeftIcon(const QString& iconName)
{
  m_leftIconName = iconName;
  m_leftIcon->setVisible(!iconName.isEmpty());
  if (!iconName.isEmpty())
    m_leftIcon->setPixmap(Icon(iconName).pixmap(16, 16));
}

void TPresetBox::SetRightIcon(const QIcon& icon)
{
  m_menuButton->setIcon(icon);
}

QIcon TPresetBox::RightIcon() const
{
  return m_menuButton->icon();
}

void TPresetBox::ResetPath(const QString& folder)
{
  // PresetFilesIn cuts this folder off file paths and Save appends the file title to it, so both
  // rely on the closing slash.
  m_folder = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

QString TPresetBox::PresetFolder() const
{
  if (!m_folder.isEmpty())
    return m_folder;
  return Preset() ? Preset()->UserFolder() : QString();
}

void TPresetBox::RestoreDefaults()
{
  if (!Preset() || !Preset()->ResetToDefaults())
    return;
  // The snapshot is not renewed here, so the title carries the mark when the defaults differ from
  // what was last loaded or saved.
  Preset()->ClearFileNameLink();
  UpdateTitleHL();
  emit SignalLoadedPreset(TAbstractPreset::kUntitled, 0);
}

QStringList TPresetBox::FactoryPresetFiles() const
{
  return Preset() ? PresetFilesIn(Preset()->FactoryFolder()) : QStringList();
}

bool TPresetBox::LoadPresetAndSignal(const QString& fileName, int context)
{
  if (!Preset())
    return false;
  // The path alone decides the type: a file below the factory folder is a factory preset, one
  // anywhere else a user preset.
  const auto type = fileName.startsWith(Preset()->FactoryFolder()) ? TAbstractPreset::kFactoryPreset
                                                                   : TAbstractPreset::kUserPreset;
  bool cancel = false;
  // The flag lives on this stack frame, so a listener must set it during the emit and not through
  // a queued connection.
  emit SignalAboutToLoadPreset(type, context, fileName, &cancel);
  // A load that fails is reported with the same signal as one that a listener refused.
  if (cancel || !Preset()->Load(fileName)) {
    emit SignalCancelledLoadPreset(type, context);
    return false;
  }
  TakeSnapshot();
  UpdateTitleHL();
  emit SignalLoadedPreset(type, context);
  return true;
}

bool TPresetBox::Save(bool asNew)
{
  if (!Preset())
    return false;
  // Only a user preset is saved back to its own file; a factory preset leaves the name empty, so
  // the user is asked and the factory file is not overwritten.
  QString fileName = Preset()->Type() == TAbstractPreset::kUserPreset ? Preset()->FileName() : QString();
  if (asNew || fileName.isEmpty()) {
    const QString title = SafeFileTitle(m_nameRequest ? m_nameRequest() : QString());
    if (title.isEmpty())
      return false;
    fileName = PresetFolder() + title + ".dat";
  }
  // AboutToSave can refuse before anything is written. After a refusal or a failed write the
  // snapshot stays, and with it the mark.
  if (!Preset()->AboutToSave(m_dialog) || !Preset()->SaveWithName(fileName))
    return false;
  TakeSnapshot();
  UpdateTitleHL();
  emit SignalSavedPreset();
  return true;
}

TMenu* TPresetBox::BuildMenu()
{
  auto* menu = new TMenu(this);
  bool addPresetEntries = true;
  // Listeners can put their own entries first, and can clear the flag to leave out everything that
  // follows.
  emit SignalStartMenuOpportunity(menu, &addPresetEntries);
  if (!addPresetEntries)
    return menu;
  if (m_editCallback) {
    QAction* edit = menu->addAction(m_editIcon, !m_editUnavailable.isEmpty() ? m_editUnavailable
                                                : m_editText.isEmpty()       ? tr("Edit...")
                                                                             : m_editText);
    edit->setEnabled(m_editUnavailable.isEmpty());
    connect(edit, &QAction::triggered, this, [this] { Edit(); });
    menu->addSeparator();
  }
  connect(menu->addAction(tr("Save")), &QAction::triggered, this, [this] { Save(false); });
  connect(menu->addAction(tr("Save As...")), &QAction::triggered, this, [this] { Save(true); });
  auto addFiles = [this, menu](const QStringList& files, const QString& root, int firstId) {
    if (files.isEmpty())
      return;
    menu->addSeparator();
    int id = firstId;
    for (const QString& file : files) {
      // The entry shows neither folder nor last extension: "Lead/Soft.v2.dat" appears as
      // "Soft.v2".
      QAction* action = menu->addAction(QFileInfo(file.mid(root.size())).completeBaseName());
      // Numbers follow the sorted list, so the third factory preset gets 100002; a number shifts
      // when files are added before it.
      action->setProperty("_zid_MenuItemId", id++);
      action->setData(file);
      action->setCheckable(true);
      action->setChecked(file == m_activeFile);
      // The path is captured by value because the list of files is gone by the time an entry is
      // chosen.
      connect(action, &QAction::triggered, this, [this, file] { LoadPresetAndSignal(file); });
    }
  };
  // A property that was never set is invalid and counts as allowed; only a set value that reads as
  // false removes the entry.
  if (property("CanRestoreFactorySettings").toBool() || !property("CanRestoreFactorySettings").isValid())
    connect(menu->addAction(tr("Restore Default Settings")), &QAction::triggered, this,
            [this] { RestoreDefaults(); });
  addFiles(UserPresetFiles(), PresetFolder(), kFirstUserItemId);
  addFiles(FactoryPresetFiles(), Preset() ? Preset()->FactoryFolder() : QString(), kFirstFactoryItemId);
  return menu;
}

void TPresetBox::ShowMenu()
{
  // BuildMenu hands over ownership, so the menu is destroyed as soon as RunPopupMenu returns and
  // not kept until the box goes.
  std::unique_ptr<TMenu> menu(BuildMenu());
  RunPopupMenu(*menu, m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}
