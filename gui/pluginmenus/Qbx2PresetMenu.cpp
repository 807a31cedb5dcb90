/*
 * Runs the bank and program menu of a version 2 plug-in and carries out the file commands itself.
 * The fixed commands come first, then one entry per program from the plug-in's name list, with the
 * current one ticked. The data of the chosen entry decides what follows: a number is a program
 * index and goes straight back to the caller, a "cmd:" text leads into the switch. Selecting a
 * program and editing its name are left to the caller, who learns of them through the returned
 * number.
 */
#include "gui/pluginmenus/Qbx2PresetMenu.h"

#include "engine/plugins/presets/Qbx2ProgramFiles.h"
#include "engine/plugins/presets/TQbxProgramNameList.h"
#include "foundation/base/plugins/AEffect.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Qbx2PresetMenu", text);
}

// Starts at 1 because text that is not a number converts to 0, which then matches no command and
// ends as nothing to do.
enum ECommand
{
  kLoadBank = 1,
  kSaveBank,
  kLoadDefaultBank,
  kSaveDefaultBank,
  kLoadProgram,
  kSaveProgram,
  kEditName
};

// The file chosen in the program or bank dialog; empty when cancelled.
QString ChooseFile(bool bank, bool save, const QString& folder)
{
  TMessageRequest request;
  request.kind = save ? EMessageKind::kSaveFile : EMessageKind::kOpenFiles;
  request.text = bank ? Tr("Bank") : Tr("Single Program");
  request.folder = folder;
  request.filters = QStringList{bank ? Tr("Bank (*.fxb)") : Tr("Single Program (*.fxp)")};
  const TMessageAnswer answer = PresentMessage(request);
  // Only the first file counts, even if the open dialog should answer several.
  if (answer.files.isEmpty())
    return {};
  QString file = answer.files.first();
  const QString extension = bank ? QStringLiteral(".fxb") : QStringLiteral(".fxp");
  // The extension is compared without regard to case: "Lead" becomes "Lead.fxb", while "Lead.FXB"
  // stays as typed.
  if (save && !file.endsWith(extension, Qt::CaseInsensitive))
    file += extension;
  return file;
}

QAction* Command(QMenu& menu, const QString& text, const char* icon, ECommand command)
{
  QAction* action = icon ? menu.addAction(Icon(QString::fromLatin1(icon)), text) : menu.addAction(text);
  // The prefix keeps commands apart from program entries, whose data is a bare number: "cmd:3"
  // loads the default bank, 3 is the fourth program.
  action->setData(QStringLiteral("cmd:%1").arg(int(command)));
  return action;
}

} // namespace

TResult<int> ExecQbx2PresetMenu(QWidget* parent, const QString& pluginFile, AEffect* effect,
                                std::recursive_mutex& lock, const std::function<QAction*(QMenu&)>& run)
{
  QMenu menu(Tr("Presets"), parent);
  Command(menu, Tr("Load Bank..."), "open 16", kLoadBank);
  Command(menu, Tr("Save Bank..."), "save_as 16", kSaveBank);
  menu.addSeparator();
  Command(menu, Tr("Load Default Bank"), nullptr, kLoadDefaultBank);
  Command(menu, Tr("Save Default Bank"), nullptr, kSaveDefaultBank);
  menu.addSeparator();
  Command(menu, Tr("Load Effect..."), nullptr, kLoadProgram);
  Command(menu, Tr("Save Effect..."), nullptr, kSaveProgram);
  menu.addSeparator();
  QAction* editName = Command(menu, Tr("Edit Name of Current Program..."), "rename 16", kEditName);
  menu.addSeparator();

  // The program entries need this list. Without it the function returns before any menu is shown.
  TQbxProgramNameList* list = GetProgramNameList(pluginFile, effect, true);
  if (!list)
    return int(kQbx2PresetNothing);
  int current = -1;
  {
    // The block ends the lock before the menu opens. Inside it the current program's name is read
    // afresh from the plug-in, since the list may hold an older one; the range check covers an
    // index the list does not have.
    std::lock_guard guard(lock);
    current = int(effect->dispatch(effect, QbxOpcode::kGetProgram, 0, 0, nullptr, 0));
    if (current >= 0 && current < list->Names().size())
      list->Names()[current] = Qbx2ProgramFiles::CurrentProgramName(effect);
  }
  editName->setEnabled(!list->Names().isEmpty());
  for (int i = 0; i < list->Names().size(); ++i) {
    QAction* entry = menu.addAction(list->Names()[i]);
    entry->setData(i);
    if (i == current) {
      entry->setCheckable(true);
      entry->setChecked(true);
    }
  }

  QAction* chosen = run ? run(menu) : RunPopupMenu(menu, QCursor::pos());
  if (!chosen)
    return int(kQbx2PresetNothing);
  // A number turned into text never begins with the prefix. Program indexes start at 0 and the
  // result codes are negative, so the caller can tell them apart.
  const QString data = chosen->data().toString();
  if (!data.startsWith(QLatin1String("cmd:")))
    return chosen->data().toInt();
  const QString folder = Qbx2ProgramFiles::DefaultQbx2PresetFolder(effect, pluginFile);
  // The loaders get the list itself, not a copy, along with the file.
  QStringList* names = &list->Names();
  switch (ECommand(data.mid(4).toInt())) {
  case kLoadBank:
  case kLoadProgram: {
    const bool bank = data.mid(4).toInt() == kLoadBank;
    const QString file = ChooseFile(bank, false, folder);
    if (file.isEmpty())
      return int(kQbx2PresetNothing);
    // Both loaders take the lock as an argument because it is not held here: the file dialog has
    // just been open.
    TStatus read = bank ? Qbx2ProgramFiles::LoadBankFile(file, effect, names, lock)
                        : Qbx2ProgramFiles::LoadProgramFile(file, effect, names, lock);
    if (!read)
      return std::move(read).Error();
    // A load can succeed with warnings. They are shown here, while an error is left to the caller.
    ShowWarnings(read.Warnings());
    return int(kQbx2PresetLoaded);
  }
  case kSaveBank:
  case kSaveProgram: {
    const bool bank = data.mid(4).toInt() == kSaveBank;
    const QString file = ChooseFile(bank, true, folder);
    if (file.isEmpty())
      return int(kQbx2PresetNothing);
    TStatus written = bank ? Qbx2ProgramFiles::SaveBankFile(file, effect, lock)
                           : Qbx2ProgramFiles::SaveProgramFile(file, effect, lock);
    if (!written)
      return std::move(written).Error();
    return int(kQbx2PresetNothing);
  }
  case kLoadDefaultBank: {
    TResult<bool> read = Qbx2ProgramFiles::LoadDefaultBank(pluginFile, effect, names, true, lock);
    if (!read)
      return std::move(read).Error();
    AutoCloseMessage_Info(Tr("The default bank has been loaded."));
    return int(kQbx2PresetNothing);
  }
  case kSaveDefaultBank: {
    // No file dialog comes before this write, so the question is the one chance to cancel after
    // the entry was chosen.
    if (!OkCancel(Tr("Please confirm you want to save the default bank.")))
      return int(kQbx2PresetNothing);
    TStatus written = Qbx2ProgramFiles::SaveDefaultBank(pluginFile, effect, lock);
    if (!written)
      return std::move(written).Error();
    return int(kQbx2PresetNothing);
  }
  case kEditName:
    return int(kQbx2PresetEditName);
  }
  return int(kQbx2PresetNothing);
}
