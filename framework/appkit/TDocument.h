#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TSaveMode.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>

class TActionRegistry;
class TDocFactory;
class TDocMemento;
class TFileFormat;
class TFileSelector;
class TChiefOperator;
class IDocumentView;
struct TSaveMode;

// A document of the program: the data behind one or more views, made by its
// factory and known to the document manager from construction to
// destruction. It has an id (also as 16 RFC 4122 bytes), a list of file
// names (the first is its file; documents kept as several files have more),
// a changed status, and a title built from its file name, a name without a
// file, or the factory's default name and an untitled number.
//
// Saving runs the same flow for every kind: the framework decides the name
// (the current one, or one the user selects) and calls the document's
// SaveToFile; the document writes under a temporary name and replaces the
// destination itself, so a failed save leaves the original untouched.
// The questions on the way (save the changes? under which name?) go through
// the interaction service, whose answer puts them in front of the window
// that shows the document: the document and its kinds take no window.
class TDocument : public QObject
{
  Q_OBJECT
public:
  // Title options.
  enum ETitleOption
  {
    kTitleWithExtension = 0x1,
    kTitleDecorated = 0x2,
    kTitleModifiedMark = 0x4,
    kTitleFullPath = 0x8,        // the whole file name, when there is one
    kTitleCommonBeginning = 0x10 // for documents of several files
  };
  // Close modes of CanCloseDocument.
  enum ECloseMode
  {
    kCloseAsk = 0,     // ask whether to save unsaved changes
    kCloseDiscard = 1, // close without asking
    kCloseSave = 2     // save unsaved changes without asking
  };

  // An empty title gives the document an untitled number; a title names a
  // document without a file.
  TDocument(TDocFactory* factory, const QString& name = QString(), const QString& title = QString());
  ~TDocument() override;

  TDocFactory* GetFactory() const { return m_factory; }
  // The factory goes before the document: the document no longer reaches it.
  void ForgetFactory(const TDocFactory* factory)
  {
    if (m_factory == factory)
      m_factory = nullptr;
  }
  int GetDocType() const;
  // The kind of a document is the id of its factory (empty without one);
  // kinds are the same when the ids are the same bytes.
  QByteArray GetKindKey() const;
  virtual bool IsSameKind(const TDocument& other) const { return other.GetKindKey() == GetKindKey(); }
  virtual bool HasKind(const QByteArray& kindKey) const { return kindKey == GetKindKey(); }
  const QString& GetName() const { return m_name; }

  const QUuid& GetId() const { return m_id; }
  QByteArray GetIdBytes() const { return m_id.toRfc4122(); }
  const QUuid& GetOriginatorId() const { return m_originatorId; }
  void SetOriginatorId(const QUuid& id) { m_originatorId = id; }

  // File names.
  const QList<TFileName>& GetFileNameList() const { return m_fileNames; }
  TFileName GetFileName(int index = 0) const { return m_fileNames.value(index); }
  QString GetPath() const { return GetFileName().GetPath(); }
  // Sets the name at the index (0 or less: the first, replacing the list's
  // first entry) and tells the views; false for an index it cannot take.
  virtual bool UpdateFileNameList(const TFileName& name, int index);
  void SetFileName(const TFileName& name) { UpdateFileNameList(name, 0); }
  // A file name that the user chose or opened (not a document without file).
  bool HasUserFileName() const { return !GetFileName().IsEmpty() && !m_unmounted; }
  int GetUntitledNumber() const { return m_untitledNumber; }
  const QString& GetFileLessName() const { return m_fileLessName; }
  // Makes it a document without file shown under the name.
  void SetAsFileLess(const QString& name);
  bool IsMounted() const { return !m_unmounted; }
  // A placeholder for files that are loaded later (not mounted) or loaded.
  void SetIsMounted(const QList<TFileName>& files, bool mounted);

  // Texts.
  virtual QString GetTitle(int options = 0) const;
  virtual QString GetDecoratedName(int options) const;
  virtual QString GetInfo(int options) const;
  virtual QString GetSaveQueryMessage(int options) const;
  virtual QString GetFileSelectorCaptionForSaveAs(int channel) const;
  virtual int GetTabColor(int colour, bool ignoreChangeStatus) const;
  virtual bool IsNewFileName(const TFileName& name) const;
  virtual bool IsAttachedTo(const TFileName& name) const;
  // The refusal of a name that the document itself uses.
  TError NameAlreadyUsedError(const TFileName& name) const;

  // Changed status.
  bool GetChangedStatus() const { return m_changed; }
  virtual bool HasUnsavedChanges() const { return m_changed; }
  void SetChangedStatus(bool changed);
  // Documents whose changed state follows their data recompute it here.
  virtual void UpdateChangeStatus() {}
  // Emits SignalChangedStatus when HasUnsavedChanges gives another answer
  // than at the last report; the view titles do it at every refresh.
  void ReportUnsavedChanges();

  // Life: a document with limited life was opened for the program's own use
  // and goes away once nobody uses it.
  bool HasLimitedLife() const { return m_limitedLife; }
  virtual void SetHasLimitedLife(bool limited) { m_limitedLife = limited; }
  void AddUserOfMe() { ++m_users; }
  // mode 2: delete the document when its last user leaves and it has no
  // view and no unsaved changes (unless it has limited life);
  // asynchronously when async is set.
  void RemoveUserOfMe(int mode, bool async);
  int GetUserCount() const { return m_users; }
  // Deletes the document now (views first).
  void DeleteSelf();
  // Locks stop the views from editing while something works on the data.
  void AddLock();
  void ReleaseLock();
  bool IsLocked() const { return m_locks > 0; }
  virtual void OnUserOpeningAlreadyOpenedDocument() {}
  // Adds the document's file to the recent files of its kind (when add is
  // set, it has a file and its kind lets the file into the history).
  void AddToMenuHistory(bool add);
  virtual bool CanAddToFileHistory() const { return true; }

  // Views. A view attaches itself when it is made and detaches itself when
  // it goes.
  const QList<IDocumentView*>& GetViews() const { return m_views; }
  IDocumentView* GetCurrentView() const { return m_views.value(m_currentView); }
  void SetCurrentView(IDocumentView* view);
  void AttachView(IDocumentView* view);
  void DetachView(IDocumentView* view);
  void NotifyViews(int code = 0, qint64 first = 0, qint64 last = 0, bool flag = false);
  void UpdateViewTitles(bool onlyIfChanged = false, bool updateTabs = true);
  // Deletes every view; with ask, each view may refuse (false then).
  bool DeleteViews(bool ask);
  bool ActivateAnyView();
  void ActivateAnyViewAsync();

  // Commands of the document.
  virtual void ConnectActions(TActionRegistry* registry);
  virtual void DisconnectActions(TActionRegistry* registry);
  // The undo history behind the views' undo and redo commands, or none.
  virtual TChiefOperator* GetUndoHistory() { return nullptr; }

  // Closing: ok when the document may close. The user's Cancel (at the
  // question or in the file dialog of the save) is a cancelled error; a
  // refusal or a failed save carries its text, which the command that
  // closes shows.
  virtual TStatus CanCloseDocument(int mode = kCloseAsk, bool flag = false);

  // Saving (see the class comment). Every save answers saved (ok),
  // cancelled (a cancelled error) or failed (the error names the file and
  // the cause); the document shows nothing, the command that saved does.
  virtual TStatus SaveUnderCurrentNameElseSelect(const QString& text, bool forceWholeSave, bool foreground,
                                                 BExitContext exitContext);
  virtual TStatus UserSelectsNameAndSave(bool foreground, TSaveMode& mode, const TFileFormat* format,
                                         int options, const TFileName* name);
  TStatus SaveWithName(const TFileName& name, const TFileFormat* format, TSaveMode& mode,
                       BExitContext exitContext);
  // What every save under a chosen name shares, whichever window chooses
  // it (a dialog, a backstage page). PrepareSaveAs fills the selector (the
  // caption, the proposed format, the filters, the start name: the given
  // name, else the document's folder and title) and answers the extension
  // a chosen name is held to (empty unless the proposed format is fixed).
  QString PrepareSaveAs(TFileSelector& selector, const TSaveMode& mode, const TFileFormat* format,
                        const TFileName* name);
  // Saves under the selector's chosen name, in the format chosen with it
  // (else the given one, else the proposed one): the name is checked (an
  // existing file is replaced only when the user lets it go), then written
  // as SaveToFile writes. A refused name sets nameRefused and answers why
  // (cancelled when the user kept the existing file); the checked name is
  // left in the selector.
  TStatus DoWhenSaveAsConfirmed(TFileSelector& selector, TSaveMode& mode, const TFileFormat* format,
                                bool* nameRefused = nullptr);
  virtual bool SavesInForeground() const { return true; }
  // While a save writes in the background the document takes no edits;
  // the save then finishes it as a save in the foreground would have
  // (UpdateAfterSuccesfulSaving) before it tells its outcome.
  virtual bool IsLockedWhileSaving() const { return false; }
  // Returns once no save of the document writes in the background any more
  // (events go on being handled meanwhile).
  virtual void WaitUntilSaved() {}
  // Where a document without a file is proposed to be saved (empty: the
  // kind's folder); a montage proposes the folder most of its clips' files
  // lie in.
  virtual QString GetPreferredFolder() const { return QString(); }
  virtual std::shared_ptr<TFileFormat> FileFormat(const TSaveMode& mode, TFileName* name) const;
  virtual TString<char16_t> GetFileTitleForSaving(const TSaveMode& mode, int channel) const;
  // Lets the user choose the name (and, for documents with formats, the
  // format) through the selector; false when cancelled.
  virtual bool SelectNameAndFormatToSave(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                                         BSaveAsCanSaveCopy canSaveCopy);
  // A refused name answers why; the file dialog then asks again.
  virtual TStatus CheckSaveName(TFileName& name, const TFileFormat* format, const TSaveMode& mode);
  // Whether the document may write the files a save under the name in the
  // format (none: the document's own) produces; an existing file is
  // replaced only when the user lets it go.
  virtual TStatus CanSaveWithName(const TFileName& name, const TFileFormat* format, const TSaveMode& mode);
  // Writes the document. The base writes WriteDocumentFile's bytes under a
  // temporary name beside the destination, moves an existing file to a
  // backup name, moves the new file into place and removes the backup; a
  // failed step undoes the earlier ones, so the original stays.
  virtual TStatus SaveToFile(const TFileFormat* format, const TFileName& destination, TSaveMode& mode,
                             BExitContext exitContext);
  // After a save that succeeded, in the format it was written in (none: the
  // document's own).
  virtual void UpdateAfterSuccesfulSaving(const TFileName& name, const TFileFormat* format,
                                          const TSaveMode& mode);
  // Discards the changes; subclasses reload their data and then call this.
  virtual bool RevertToSaved();

  // Renaming the document's file. Rename asks for the new name and runs
  // RenameAs, which refuses a name that is taken, lets the document move
  // its files (DoRenameAs for each of them, recording every moved file in
  // the two lists), takes the new name and tells the manager. A failed move
  // leaves the document on its old name; the error says why.
  TStatus Rename();
  TStatus RenameAs(const TFileName& newName);
  // Whether renaming may start now; a refusal carries the text the command
  // shows. The base asks PrepareForRename and CanRenameFiles.
  virtual TStatus CanStartRename();
  virtual bool PrepareForRename() { return true; }
  virtual bool CanRenameFiles(bool report);
  // Moves the document's files for RenameAs; a failure names the file and
  // the cause and leaves every file under its old name. The base runs
  // DoRenameAs for the first file.
  virtual TStatus RenameFiles(const TFileName& newName, QList<TFileName>& oldNames,
                              QList<TFileName>& newNames);
  // False when a file or folder of the new name exists (its name then goes
  // to existing).
  virtual bool CanRenameAs(const TFileName& newName, TFileName* existing);
  // Moves the file of the index to the new name (never over another file).
  virtual bool DoRenameAs(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                          int fileIndex);
  virtual bool NotifyFileRenamed(const TFileName& oldName, const TFileName& newName);
  // Whether the document's files may be deleted; with a list, the list
  // becomes the files a delete concerns (the base: the document's files).
  virtual bool IsDeletable(bool flag, QList<TFileName>* files);
  // The files a backup of the document copies; false when it has none.
  virtual bool GetBackupFileList(QList<TFileName>& files, bool flag1, bool flag2);

  // Mementos.
  virtual std::shared_ptr<TDocMemento> GrabMemento();
  virtual bool ApplyMemento(std::shared_ptr<TDocMemento> memento);
  // Receives the text of a memento that was not applied; the base ignores it.
  virtual void SetMementoText(const QString& text) { Q_UNUSED(text); }
  void InitMemento(TDocMemento& memento) const;

protected:
  // Writes the whole document to the file (a temporary one); the base cannot.
  virtual bool WriteDocumentFile(const QString& fileName);

signals:
  void SignalDataChanged();
  void SignalSaved();
  void SignalNewFileName();
  // Whether the document has unsaved changes (HasUnsavedChanges) changed.
  void SignalChangedStatus(bool changed);
  // A save that went on in the background is done: saved, cancelled or
  // failed (the error names the file and the cause). The command that
  // started it shows a failure.
  void SignalBackgroundSaveFinished(const TStatus& outcome);

public slots:
  void _SetChangedStatus(bool changed) { SetChangedStatus(changed); }
  void _EnableEdit(bool enable);
  void _AsyncReleaseLock() { ReleaseLock(); }

private:
  TDocFactory* m_factory;
  QString m_name;
  QUuid m_id;
  QUuid m_originatorId;
  QList<TFileName> m_fileNames;
  QString m_fileLessName;
  int m_untitledNumber = 0;
  bool m_unmounted = false;
  bool m_changed = false;
  bool m_reportedUnsaved = false;
  bool m_limitedLife = false;
  int m_users = 0;
  int m_locks = 0;
  QList<IDocumentView*> m_views;
  int m_currentView = 0;
  bool m_deletingViews = false;
};
