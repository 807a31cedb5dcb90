/*
 * Carries a document from its registration with the manager through naming, saving, renaming and
 * closing to its deletion. Saving runs as a chain: a name is taken or asked for, checked, written
 * by SaveToFile and then taken over by UpdateAfterSuccesfulSaving. Changes of the name list or the
 * changed flag end in UpdateViewTitles, which refreshes the captions and reports a turn in the
 * unsaved state. Users, attached views and unsaved changes together decide in RemoveUserOfMe
 * whether the document may go.
 */
#include "framework/appkit/TDocument.h"

#include "foundation/core/UsersFileError.h"
#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/IInteraction.h"
#include "framework/appkit/SaveChangesQuestion.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocMemento.h"
#include "framework/appkit/TFileFormat.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

TDocument::TDocument(TDocFactory* factory, const QString& name, const QString& title)
    : m_factory(factory), m_name(name), m_id(QUuid::createUuid()), m_fileLessName(title)
{
  // A number is drawn only for a document without a title of its own; GetTitle shows it after the
  // factory's default name.
  if (m_fileLessName.isEmpty() && m_factory)
    m_untitledNumber = m_factory->NextUntitledNumber();
  // This runs before the body of a derived constructor, so virtual calls on the document still
  // reach the versions of this class here.
  TDocManager::Instance().AddDocument(this);
}

TDocument::~TDocument()
{
  // The views go first, while the document is still registered and its members are alive. They are
  // not asked, because a destructor cannot be stopped.
  DeleteViews(false);
  TDocManager::Instance().RemoveDocument(this);
}

int TDocument::GetDocType() const
{
  return m_factory ? m_factory->DocType() : kDocTypeNone;
}

QByteArray TDocument::GetKindKey() const
{
  return m_factory ? m_factory->Id() : QByteArray();
}

// Sets one entry of the name list, which has no gaps. With two names, index 0 or less replaces the
// first, 1 the second, 2 appends a third, and 3 answers false and changes nothing. On an empty
// list, index 0 appends, since there is no first entry to overwrite.
bool TDocument::UpdateFileNameList(const TFileName& name, int index)
{
  if (index <= 0) {
    if (m_fileNames.isEmpty())
      m_fileNames.append(name);
    else
      m_fileNames.first() = name;
  } else if (index <= m_fileNames.size()) {
    if (index == m_fileNames.size())
      m_fileNames.append(name);
    else
      m_fileNames[index] = name;
  } else {
    return false;
  }
  // An empty name leaves the file-less title alone, so the document still has something to show.
  if (!name.IsEmpty())
    m_fileLessName.clear();
  emit SignalNewFileName();
  UpdateViewTitles();
  return true;
}

void TDocument::SetAsFileLess(const QString& name)
{
  m_fileNames.clear();
  m_fileLessName = name;
  emit SignalNewFileName();
  UpdateViewTitles();
}

void TDocument::SetIsMounted(const QList<TFileName>& files, bool mounted)
{
  m_fileNames = files;
  // A later successful save that takes the name clears this mark again.
  m_unmounted = !mounted;
  if (!files.isEmpty())
    m_fileLessName.clear();
  emit SignalNewFileName();
}

QString TDocument::GetTitle(int options) const
{
  QString title;
  const TFileName file = GetFileName();
  // The file name comes before the file-less title, and that before the numbered default. With the
  // default name "Untitled" and number 3 the last case gives "Untitled 3", and "Untitled 3*" when
  // the mark is asked for and changes are unsaved.
  if (!file.IsEmpty())
    title = (options & kTitleFullPath) ? file.qString() : file.GetTitleQ(options & kTitleWithExtension);
  else if (!m_fileLessName.isEmpty())
    title = m_fileLessName;
  else
    title = (m_factory ? m_factory->DefaultName() : QString()) + QLatin1Char(' ') +
            QString::number(m_untitledNumber);
  if ((options & kTitleModifiedMark) && HasUnsavedChanges())
    title += QLatin1Char('*');
  return title;
}

QString TDocument::GetDecoratedName(int options) const
{
  return GetTitle(options);
}

QString TDocument::GetInfo(int) const
{
  return GetFileName().IsEmpty() ? GetTitle(kTitleWithExtension) : GetFileName().qString();
}

QString TDocument::GetSaveQueryMessage(int) const
{
  return QCoreApplication::translate("QFile", "%1\nDo you want to save this document before closing it?")
      .arg(GetDecoratedName(kTitleWithExtension | kTitleFullPath));
}

QString TDocument::GetFileSelectorCaptionForSaveAs(int) const
{
  return QCoreApplication::translate("QFile", "Save %1 as").arg(GetTitle(kTitleDecorated));
}

int TDocument::GetTabColor(int colour, bool) const
{
  return colour;
}

bool TDocument::IsNewFileName(const TFileName& name) const
{
  return name != GetFileName();
}

bool TDocument::IsAttachedTo(const TFileName& name) const
{
  // All names count, not only the first. The empty name is ruled out beforehand, as it would
  // otherwise match an empty entry of the list.
  return !name.IsEmpty() && m_fileNames.contains(name);
}

TError TDocument::NameAlreadyUsedError(const TFileName& name) const
{
  return TError{QCoreApplication::translate("QFile",
                                            "This name is already used by the document itself. Please "
                                            "choose another name.%1")
                    .arg(name.FormatForMessage())};
}

void TDocument::SetChangedStatus(bool changed)
{
  if (m_changed == changed)
    return;
  m_changed = changed;
  UpdateViewTitles();
}

void TDocument::ReportUnsavedChanges()
{
  const bool unsaved = HasUnsavedChanges();
  if (unsaved == m_reportedUnsaved)
    return;
  // Stored before the signal goes out, so a slot that leads back here finds nothing new to report.
  m_reportedUnsaved = unsaved;
  emit SignalChangedStatus(unsaved);
}

// Gives up one use and deletes the document when nothing holds it any more. Only mode 2 can
// delete: with two users the first call leaves one and returns, the second deletes if there are no
// views and no unsaved changes. A document with limited life goes even with unsaved changes.
void TDocument::RemoveUserOfMe(int mode, bool async)
{
  if (m_users > 0)
    --m_users;
  // Unsaved changes of a document the user may still want are never dropped.
  if (mode != 2 || m_users > 0 || !m_views.isEmpty() || (HasUnsavedChanges() && !m_limitedLife))
    return;
  // The asynchronous way can still be called off, for example by AttachView. The direct way
  // destroys the document before this call returns, so the caller must not touch it afterwards.
  if (async)
    TDocManager::Instance().DeleteDocAsync(this);
  else
    DeleteSelf();
}

void TDocument::DeleteSelf()
{
  delete this;
}

void TDocument::AddLock()
{
  // Locks nest: only the first one turns editing off in the views, and it takes as many releases
  // as locks to turn it on again.
  if (m_locks++ == 0)
    _EnableEdit(false);
}

void TDocument::ReleaseLock()
{
  // A release without a lock does nothing, so the count cannot fall below zero and spoil the next
  // lock.
  if (m_locks > 0 && --m_locks == 0)
    _EnableEdit(true);
}

void TDocument::_EnableEdit(bool enable)
{
  for (IDocumentView* view : m_views)
    view->EnableEdit(enable);
}

void TDocument::AddToMenuHistory(bool add)
{
  if (add && HasUserFileName() && m_factory && CanAddToFileHistory())
    TFileHistorian::Instance().AddRecentFile(GetFileName(), m_factory->Id(), QDateTime(),
                                             QDateTime::currentDateTime(), 0);
}

void TDocument::AttachView(IDocumentView* view)
{
  if (!m_views.contains(view))
    m_views.append(view);
  // A deletion asked for earlier may still wait in the event loop; the document now has a view, so
  // it is called off.
  TDocManager::Instance().KeepDocument(this);
}

void TDocument::DetachView(IDocumentView* view)
{
  const int index = m_views.indexOf(view);
  if (index < 0)
    return;
  m_views.removeAt(index);
  // Keeps the index on the same view where possible. With views A, B, C and C current (2),
  // removing A gives 1, still C; removing C gives 1, now B. With B current (1), removing B leaves
  // 1, now C. Without views the index rests at 0.
  if (m_currentView > index || m_currentView >= m_views.size())
    m_currentView = qMax(0, m_currentView - 1);
}

void TDocument::SetCurrentView(IDocumentView* view)
{
  const int index = m_views.indexOf(view);
  if (index >= 0)
    m_currentView = index;
}

void TDocument::NotifyViews(int code, qint64 first, qint64 last, bool flag)
{
  const QList<IDocumentView*> views = m_views; // a view may close while it is told
  // The live list is asked before each call, because the copy may still hold the pointer of a view
  // that was deleted during an earlier one.
  for (IDocumentView* view : views)
    if (m_views.contains(view))
      view->OnUpdate(code, first, last, flag);
}

void TDocument::UpdateViewTitles(bool, bool)
{
  // Every change of the data or of the saved state ends here, also those
  // that only the document's own undo history knows of.
  ReportUnsavedChanges();
  for (IDocumentView* view : m_views)
    view->UpdateCaption();
}

bool TDocument::DeleteViews(bool ask)
{
  // All views are asked before the first is deleted, so a refusal leaves every view in place.
  if (ask)
    for (IDocumentView* view : m_views)
      if (!view->CanCloseView())
        return false;
  while (!m_views.isEmpty())
    delete m_views.takeLast(); // the view's destructor finds itself gone
  m_currentView = 0;
  return true;
}

bool TDocument::ActivateAnyView()
{
  IDocumentView* view = GetCurrentView();
  if (!view)
    return false;
  view->SetActive(true);
  return true;
}

void TDocument::ActivateAnyViewAsync()
{
  QPointer<TDocument> self(this);
  // Runs from the event loop, after the present calls have returned. As the document is the
  // context object, Qt drops the call when it is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self)
          self->ActivateAnyView();
      },
      Qt::QueuedConnection);
}

void TDocument::ConnectActions(TActionRegistry*) {}

void TDocument::DisconnectActions(TActionRegistry*) {}

// Answers success when the document may close; an error, cancelling included, keeps it open.
// Nothing is deleted here.
TStatus TDocument::CanCloseDocument(int mode, bool)
{
  // A save in the background decides what is unsaved: its end comes first.
  WaitUntilSaved();
  if (!HasUnsavedChanges() || m_limitedLife || mode == kCloseDiscard)
    return {};
  // A mode that neither asks nor discards goes straight to the save below, as does the answer to
  // save.
  if (mode == kCloseAsk) {
    switch (g_interaction->AskSaveChanges(*this, GetSaveQueryMessage(0))) {
    case ESaveChangesAnswer::kDontSave:
      return {};
    case ESaveChangesAnswer::kCancel:
      return TError::Cancelled();
    case ESaveChangesAnswer::kSave:
      break;
    }
  }
  // A save that fails or that the user cancels keeps the document open.
  return SaveUnderCurrentNameElseSelect(QString(), false, true, 0);
}

TStatus TDocument::SaveUnderCurrentNameElseSelect(const QString&, bool, bool foreground, int exitContext)
{
  // Without a file name from the user there is nothing to save under, so the save becomes a
  // save-as with the file dialog.
  if (!HasUserFileName()) {
    TSaveMode mode(TSaveMode::kSaveAs);
    return UserSelectsNameAndSave(foreground, mode, nullptr, 0, nullptr);
  }
  TSaveMode mode(TSaveMode::kSave);
  mode.background = !foreground;
  // SaveWithName takes a plain pointer, so the format is held here until the save returns. The
  // format may be null, as it is from this class's own FileFormat.
  const std::shared_ptr<TFileFormat> format = FileFormat(mode, nullptr);
  return SaveWithName(GetFileName(), format.get(), mode, exitContext);
}

TStatus TDocument::UserSelectsNameAndSave(bool foreground, TSaveMode& mode, const TFileFormat* format, int,
                                          const TFileName* name)
{
  mode.background = !foreground;
  TFileSelector selector(TFileSelector::kSave);
  const QString required = PrepareSaveAs(selector, mode, format, name);
  // A refused name asks again, after the user was told why; cancelling ends
  // the save. The file dialog stands open here, so its refusal is shown here.
  for (;;) {
    if (!SelectNameAndFormatToSave(selector, required, mode, true))
      return TError::Cancelled();
    bool refused = false;
    TStatus saved = DoWhenSaveAsConfirmed(selector, mode, format, &refused);
    // Only a refused name leads to another round. A failed write is handed to the caller and not
    // shown here.
    if (!refused)
      return saved;
    ShowError(saved.Error());
    // DoWhenSaveAsConfirmed left the checked name in the selector, with an extension it may have
    // added; the next round starts from that name.
    selector.SetStartName(selector.GetFileName());
  }
}

QString TDocument::PrepareSaveAs(TFileSelector& selector, const TSaveMode& mode, const TFileFormat* format,
                                 const TFileName* name)
{
  // The plain format pointer may point into this object, so it has to live until the end of the
  // method.
  const std::shared_ptr<TFileFormat> proposed = FileFormat(mode, nullptr);
  if (!format)
    format = proposed.get();
  selector.SetMode(TFileSelector::kSave);
  // Names and format of an earlier use are cleared, so that they are not taken for the user's new
  // choice.
  selector.SetFileNames({});
  selector.SetFileFormat(nullptr);
  selector.SetCaption(GetFileSelectorCaptionForSaveAs(mode.channel));
  selector.SetDocument(this);
  selector.SetProposedFormat(proposed);
  if (m_factory)
    selector.SetFilters(m_factory->GetFileSaveFilter(mode, format, nullptr));
  // The format's extension comes first; the factory's serves when there is no format or it names
  // none.
  QString extension = format ? format->GetDefaultExtension() : QString();
  if (extension.isEmpty() && m_factory)
    extension = m_factory->DefaultExtension();
  selector.SetDefaultExtension(extension);
  if (name && !name->IsEmpty()) {
    selector.SetStartName(*name);
  } else {
    // The first folder found wins: the document's own, its preferred one, then the factory's
    // second default path, and its open path when that is empty.
    QString folder = GetPath();
    if (folder.isEmpty())
      folder = GetPreferredFolder();
    if (folder.isEmpty() && m_factory)
      folder = m_factory->SecondDefaultPath().isEmpty() ? m_factory->GetOpenPath()
                                                        : m_factory->SecondDefaultPath();
    // A document without a file name is proposed under its title. With title "Take 1", extension
    // "wav" and folder "/music" the dialog starts at "/music/Take 1.wav"; without a folder it gets
    // the bare name.
    QString title = GetFileTitleForSaving(mode, mode.channel).qString();
    if (title.isEmpty())
      title = GetTitle() + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    selector.SetStartName(TFileName(folder.isEmpty() ? title : folder + QLatin1Char('/') + title));
  }
  // The proposed format's extension is a default: a dialog that lets the
  // user choose the format must not hold the name to it (a FLAC name would
  // become "name.flac.wav"). Only a fixed format requires its extension.
  return selector.IsProposedFormatFixed() ? extension : QString();
}

TStatus TDocument::DoWhenSaveAsConfirmed(TFileSelector& selector, TSaveMode& mode, const TFileFormat* format,
                                         bool* nameRefused)
{
  if (nameRefused)
    *nameRefused = false;
  TFileName chosen = selector.GetFileName();
  if (chosen.IsEmpty())
    return TError::Cancelled();
  // The format chosen in the dialog comes before the caller's, and the proposed one is the last
  // resort. The pointer is borrowed from the selector, which must outlive the save.
  if (selector.GetFileFormat())
    format = selector.GetFileFormat().get();
  else if (!format)
    format = selector.GetProposedFormat().get();
  // The order matters: CheckSaveName may change the name, and CanSaveWithName has to judge the
  // final one. "take" may be free while "take.wav" is open in another document.
  TStatus usable = CheckSaveName(chosen, format, mode);
  if (usable)
    usable = CanSaveWithName(chosen, format, mode);
  selector.SetFileNames({chosen});
  if (!usable) {
    if (nameRefused)
      *nameRefused = true;
    return usable;
  }
  // The name was checked (and an existing file let go by the user) just now.
  TStatus saved = SaveToFile(format, chosen, mode, 0);
  // While the document stays locked for saving, neither the new name nor the saved state is taken
  // over here. A save that keeps the lock beyond SaveToFile has to bring about
  // UpdateAfterSuccesfulSaving itself.
  if (saved && !IsLockedWhileSaving())
    UpdateAfterSuccesfulSaving(chosen, format, mode);
  return saved;
}

TStatus TDocument::SaveWithName(const TFileName& name, const TFileFormat* format, TSaveMode& mode,
                                int exitContext)
{
  if (name.IsEmpty())
    return TError::Cancelled();
  // Unlike the save-as path, this one does not call CheckSaveName: the name is used exactly as
  // given, with no extension added.
  if (TStatus usable = CanSaveWithName(name, format, mode); !usable)
    return usable;
  TStatus saved = SaveToFile(format, name, mode, exitContext);
  if (saved && !IsLockedWhileSaving())
    UpdateAfterSuccesfulSaving(name, format, mode);
  return saved;
}

std::shared_ptr<TFileFormat> TDocument::FileFormat(const TSaveMode&, TFileName*) const
{
  return nullptr;
}

TString<char16_t> TDocument::GetFileTitleForSaving(const TSaveMode&, int) const
{
  return GetFileName().IsEmpty() ? TString<char16_t>() : GetFileName().GetTitle(true);
}

bool TDocument::SelectNameAndFormatToSave(TFileSelector& selector, const QString&, TSaveMode&, bool)
{
  return selector.Select();
}

TStatus TDocument::CheckSaveName(TFileName& name, const TFileFormat* format, const TSaveMode&)
{
  // Any suffix counts as one. With the default "wav", "song" becomes "song.wav", while "song.flac"
  // and "song.v2" stay as they are. Without a format the name is not changed.
  if (format && !format->GetDefaultExtension().isEmpty() && QFileInfo(name.qString()).suffix().isEmpty())
    name = TFileName(name.qString() + QLatin1Char('.') + format->GetDefaultExtension());
  return {};
}

TStatus TDocument::CanSaveWithName(const TFileName& name, const TFileFormat*, const TSaveMode&)
{
  // A folder is never replaced by a file: the replacing would move it away.
  if (QFileInfo(name.qString()).isDir())
    return TError{
        QCoreApplication::translate("QFile", "The file \"%1\" cannot be saved: a folder has this name.")
            .arg(name.qString())};
  // The document itself may hold the name, so saving over its own file passes.
  TDocument* other = TDocManager::Instance().FindDocument(name);
  if (other && other != this)
    return TError{QCoreApplication::translate("QFile",
                                              "The following file is already opened in $APP_NAME$. You "
                                              "cannot save under that name.%1")
                      .arg(name.FormatForMessage())};
  return {};
}

namespace {

// Finds an unused name in the target's folder: for "a.wav" and ".bak" it tries "a.wav.bak", then
// "a.wav.bak1", "a.wav.bak2" and so on. Staying in the same folder lets the later renames work
// without copying between volumes.
QString FreeNameBeside(const QString& target, const char* suffix)
{
  QString name = target + QLatin1String(suffix);
  for (int i = 1; QFileInfo::exists(name); ++i)
    name = target + QLatin1String(suffix) + QString::number(i);
  return name;
}

} // namespace

// Replaces the target in steps: write a temporary file beside it, move the old file aside, rename
// the temporary into place, delete the old file. A failure at one of the first three removes the
// temporary and answers an error.
TStatus TDocument::SaveToFile(const TFileFormat*, const TFileName& destination, TSaveMode&, int)
{
  const QString target = QFileInfo(destination.qString()).absoluteFilePath();
  const auto failed = [&target](const QString& cause) {
    const QString text = CouldNotSaveText(TFileName(target));
    return TError{cause.isEmpty() ? text : text + QStringLiteral("\n\n") + cause};
  };
  // The target is not touched until the new content is complete, so a failed write leaves the old
  // file as it was.
  const QString temporary = FreeNameBeside(target, ".saving");
  if (!WriteDocumentFile(temporary)) {
    QFile::remove(temporary);
    return failed(QString());
  }
  QString backup;
  // QFile::rename does not overwrite an existing file, so the old one has to step aside first. For
  // a new file the backup name stays empty, and the later steps skip it.
  if (QFileInfo::exists(target)) {
    backup = FreeNameBeside(target, ".bak");
    QFile original(target);
    if (!original.rename(backup)) {
      QFile::remove(temporary);
      return failed(original.errorString());
    }
  }
  QFile written(temporary);
  if (!written.rename(target)) {
    const QString cause = written.errorString();
    if (!backup.isEmpty())
      QFile::rename(backup, target); // the original goes back
    QFile::remove(temporary);
    return failed(cause);
  }
  // The new file now has the target's name, so the old content can go. A backup that cannot be
  // removed does not turn the save into a failure.
  if (!backup.isEmpty())
    QFile::remove(backup);
  return {};
}

bool TDocument::WriteDocumentFile(const QString&)
{
  // Answering false makes SaveToFile fail without a cause, so a kind of document that saves
  // through it has to bring its own writing.
  return false;
}

void TDocument::UpdateAfterSuccesfulSaving(const TFileName& name, const TFileFormat*, const TSaveMode& mode)
{
  // A mode that does not take the name leaves the document's name, changed flag and open path
  // alone, and SignalSaved is not sent.
  if (mode.TakesName()) {
    if (GetFileName() != name)
      UpdateFileNameList(name, 0);
    m_unmounted = false;
    SetChangedStatus(false);
    if (m_factory)
      m_factory->UpdateOpenPath(name);
    // Sent after the name and the flag are set, so slots already see the document in its saved
    // state.
    emit SignalSaved();
  }
  // SetChangedStatus returns early when the flag was already false; this call brings captions and
  // the unsaved report up to date in that case too.
  UpdateViewTitles(false, true);
}

// Reads nothing from disk: it clears the flag and announces changed data. The saved data must be
// back in place before this runs, as slots and views may read it at once.
bool TDocument::RevertToSaved()
{
  SetChangedStatus(false);
  emit SignalDataChanged();
  NotifyViews(0);
  UpdateViewTitles(false, true);
  return true;
}

TStatus TDocument::Rename()
{
  if (!HasUserFileName())
    return TError::Cancelled();
  // Asked before the dialog opens, so the user does not pick a name for a rename that cannot
  // start.
  if (TStatus ready = CanStartRename(); !ready)
    return ready;
  TFileSelector selector(TFileSelector::kSave);
  selector.SetCaption(QCoreApplication::translate("QFile", "Rename %1").arg(GetTitle(kTitleWithExtension)));
  selector.SetStartName(GetFileName());
  if (m_factory)
    selector.SetFilters(m_factory->GetFileOpenFilter(0));
  if (!selector.Select())
    return TError::Cancelled();
  return RenameAs(selector.GetFileName());
}

TStatus TDocument::RenameAs(const TFileName& newName)
{
  // A copy is needed, because UpdateFileNameList overwrites the entry before the history is told
  // of the old name.
  const TFileName oldName = GetFileName();
  if (newName.IsEmpty() || oldName.IsEmpty())
    return TError::Cancelled();
  // Absolute paths are compared, so "a.wav" and "/music/a.wav" are the same file when "/music" is
  // the current folder. That counts as success, and the disk is not touched.
  if (QFileInfo(newName.qString()).absoluteFilePath() == QFileInfo(oldName.qString()).absoluteFilePath())
    return {};
  TFileName existing;
  if (!CanRenameAs(newName, &existing))
    return TError{QCoreApplication::translate("QFile", "A file of this name exists already. Please choose "
                                                       "another name.%1")
                      .arg(existing.FormatForMessage())};
  QList<TFileName> oldNames;
  QList<TFileName> newNames;
  // Name list, history and manager follow only after the files have moved; a failed rename leaves
  // them with the old name.
  if (TStatus moved = RenameFiles(newName, oldNames, newNames); !moved)
    return moved;
  UpdateFileNameList(newName, 0);
  TFileHistorian::Instance().RenameFile(oldName, newName);
  TDocManager::Instance().OnRenamedFile1(oldNames, newNames);
  return {};
}

bool TDocument::CanRenameFiles(bool)
{
  return true;
}

TStatus TDocument::CanStartRename()
{
  if (!PrepareForRename() || !CanRenameFiles(true))
    return TError::Cancelled();
  return {};
}

TStatus TDocument::RenameFiles(const TFileName& newName, QList<TFileName>& oldNames,
                               QList<TFileName>& newNames)
{
  // Only the file at index 0 is moved here; further names of the document stay as they are.
  if (!DoRenameAs(newName, oldNames, newNames, 0))
    return TError{QCoreApplication::translate("QFile", "The file \"%1\" could not be renamed.")
                      .arg(GetFileName().qString())};
  return {};
}

bool TDocument::CanRenameAs(const TFileName& newName, TFileName* existing)
{
  if (!QFileInfo::exists(newName.qString()))
    return true;
  // The caller may pass one object for both parameters; it then holds the name already.
  if (existing && existing != &newName)
    *existing = newName;
  return false;
}

bool TDocument::DoRenameAs(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                           int fileIndex)
{
  const TFileName current = GetFileName(fileIndex);
  if (current.IsEmpty() || QFileInfo::exists(newName.qString()))
    return false;
  if (!QFile::rename(current.qString(), newName.qString()))
    return false;
  // Both lists grow together and only after the rename worked, so they stay pairwise for
  // OnRenamedFile1.
  oldNames.append(current);
  newNames.append(newName);
  return true;
}

bool TDocument::NotifyFileRenamed(const TFileName& oldName, const TFileName&)
{
  // Only tells whether the document uses the old name; the new one is not taken over.
  return IsAttachedTo(oldName);
}

bool TDocument::IsDeletable(bool, QList<TFileName>* files)
{
  if (!HasUserFileName())
    return false;
  if (files)
    *files = m_fileNames;
  return true;
}

bool TDocument::GetBackupFileList(QList<TFileName>& files, bool, bool)
{
  if (!HasUserFileName())
    return false;
  // Adds to what the list already holds and skips empty names and duplicates, so one list can
  // collect the files of several documents.
  for (const TFileName& name : m_fileNames)
    if (!name.IsEmpty() && !files.contains(name))
      files.append(name);
  return true;
}

std::shared_ptr<TDocMemento> TDocument::GrabMemento()
{
  // The factory makes the memento, so that it can be of the type its documents need; without one
  // the plain type serves.
  std::shared_ptr<TDocMemento> memento =
      m_factory ? m_factory->CreateDefaultDocMemento() : std::make_shared<TDocMemento>();
  InitMemento(*memento);
  // Without a current view the sub-window memento is not set here.
  if (IDocumentView* view = GetCurrentView())
    memento->AssignSubWindowMemento(view->GrabMemento());
  return memento;
}

bool TDocument::ApplyMemento(std::shared_ptr<TDocMemento> memento)
{
  // Nothing is restored at this level; the answer only tells whether there was a memento.
  return memento != nullptr;
}

void TDocument::InitMemento(TDocMemento& memento) const
{
  memento.InitFrom(*this);
}
