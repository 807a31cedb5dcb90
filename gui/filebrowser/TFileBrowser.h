#pragma once

#include "foundation/core/TFileNameList.h"
#include "framework/appkit/EFileAction.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/filebrowser/IFileBrowserHost.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TPlayTarget.h"
#include "gui/viewbase/IFocusedViewPlayer.h"
#include "model/document/AudioFileRequests.h"

#include <QByteArray>
#include <QDialog>
#include <QItemSelection>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QToolButton;
class QTreeView;
class QTreeWidgetItem;
class TAudioRegionWidget;
class TFavoriteFoldersWidget;
class TFileBrowserFileView;
class TFileBrowserPlayback;
class TFileSystemSortFilterProxy;
class TFilterComboWidget;
class TFolderHistory;
class TLookInComboWidget;
class TPathToolButton;
class TStyledFileSystemModel;

// The program's file browser: one folder as a sortable list beside a folder
// tree and the favourite folders, a look-in path, back, forward and parent
// buttons, name filters with a search mode, the audio regions of the
// selected file and a preview that plays it. It never opens or saves a
// document itself: in an input action it hands the accepted files to its
// receiver's _WantedFiles slot, in an output action it tells its host that
// a name was selected or Save pressed.
//
// Mode 0 is a "File browser" tool window's own browser (no action button);
// mode 1 is the shared instance of the backstage pages. Main thread only.
class TFileBrowser : public QDialog, public IFileBrowserHost, public IFocusedViewPlayer
{
  Q_OBJECT
public:
  // The folder shown with the computer icon and accepted as browsable
  // although the models list it as an ordinary folder: on Linux the root of
  // every mounted volume.
  static const QString kVolumesFolder;
  static const QString kRootFolder;

  TFileBrowser(QWidget* parent, QObject* wantedFilesReceiver, unsigned docTypeMask, int mode,
               EFileAction action);
  ~TFileBrowser() override;

  // The shared browser of the backstage pages, made on first use with the
  // view state the backstage kept for it.
  static TFileBrowser* Instance();
  // Where the shared browser sends the files it accepts: the main window
  // names its receiver when it is made, and null when it goes.
  static void SetSharedFilesReceiver(QObject* receiver);
  static bool HasInstance();
  static void DestroyInstance();

  // IFileBrowserHost.
  int FileAction() const override { return m_fileAction; }
  // Switches the name-filter flag (a document-type bit, 0 all files).
  void SetDocType(unsigned nameFilterFlag) override;

  // Drops every connection of SignalUserHasPressedSave, SignalUserStartsDragging
  // and SignalFileNameSelected: hosts connect after calling it.
  void SetFileAction(EFileAction action);
  void SelectPath(const QString& path);
  QString CurrentPath() const;
  void EnableSaveButton(bool enable);
  QByteArray SaveState() const;
  void RestoreState(const QByteArray& state);
  void SetFilterState(const QByteArray& filterId);
  int LookInComboWidth() const;
  QToolButton* ExtraSaveButton() const { return m_extraSaveButton; }
  QLabel* CommentLabel() const { return m_comment; }

  // Folders and history.
  void ShowFolder(const QString& path);
  bool IsBrowsablePath(const QString& path) const;
  void UpdateParentFolderList(const QString& path);
  void ShowFolderInTree(const QString& path);
  void UpdateHistoryButtons();
  // Navigation.
  void Refresh();
  bool IsInShownFolder(const QString& path, int openFlags) const;
  bool IsListedFileName(const QString& path) const;
  // Preview.
  TPlayTarget CurrentPlayTarget() const;
  // Creates the folder of the typed name inside the shown folder; false
  // when the name is unusable or the folder cannot be made.
  bool CreateFolder(const QString& typedName);
  // The selected files (no folders), in the selection model's order.
  QStringList SelectedFilePaths() const;

  unsigned CurrentDocType() const { return m_currentDocType; }
  int Mode() const { return m_mode; }
  QString PendingResortFolder() const { return m_pendingResortFolder; }
  const TFolderHistory& History() const { return *m_history; }
  TFileSystemModel* FileSystemModel() const { return m_fileSystemModel; }
  TFileSystemSortFilterProxy* SortFilterProxy() const { return m_proxy; }
  TFileBrowserFileView* FileView() const { return m_fileView; }
  QTreeView* FolderTree() const { return m_folderTree; }
  TAudioRegionWidget* AudioRegions() const { return m_audioRegions; }
  TFilterComboWidget* NameFilterCombo() const { return m_nameFilterCombo; }
  TLookInComboWidget* LookInCombo() const { return m_lookInCombo; }
  TFavoriteFoldersWidget* Favorites() const { return m_favorites; }
  TPathToolButton* BackButton() const { return m_backButton; }
  TPathToolButton* ParentFolderButton() const { return m_parentFolderButton; }
  QToolButton* ForwardButton() const { return m_forwardButton; }
  QToolButton* PlayButton() const { return m_playButton; }
  QToolButton* AutoPlayButton() const { return m_autoPlayButton; }
  QToolButton* SearchButton() const { return m_searchButton; }
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }
  QSplitter* MainSplitter() const { return m_mainSplitter; }
  QSplitter* AudioRegionSplitter() const { return m_audioRegionSplitter; }
  TFileBrowserPlayback* Preview() const { return m_preview.get(); }
  bool IsAutoPlay() const { return m_autoPlay; }
  bool PlayStarts() const { return m_playStarts; }

  void done(int result) override;

signals:
  void SignalWantedFiles(EFileAction action, EDocType docType, TFileNameList fileNames);
  void SignalUserHasPressedSave();
  void SignalUserStartsDragging();
  void SignalFileNameSelected(QString path);

public slots:
  void _SelectNameFilter(QStringList filterSuffix);
  void _Searched(QString text);
  void _FileSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

  void _ShowDirectory(QString path);
  void _ShowDirectory(QUrl url);
  void _ShowDirectory(QModelIndex index);
  void _UpdateModelWithDocumentType(uint flag, QString relatedPath);

  void _ResortDirectory();
  void _OnClosedFile(QString path, int openFlags);
  void _OnOpenedFile(QString path, int openFlags);
  void _LookInActivated(QString path);
  void _NavigateBack();
  void _NavigateBack(QString path);
  void _NavigateForward();
  void _CurrentHistoryChanged(int index);
  void _NavigateToParent();

  void _SetAutoPlayButtonEnabled(uint flag);
  void _ShowAudioRegions(QModelIndex currentIndex, QModelIndex previousIndex);
  void _ShowAudioRegionsIndicator(QModelIndex currentIndex, QModelIndex previousIndex);
  void _ShowAudioRegionsIndicator(QModelIndex currentIndex);
  void _SetAutoPlayEnabled();
  void _SetPlayButtonEnabled(QModelIndex currentIndex, QModelIndex previousIndex);
  void _SetPlayButtonState();
  void _PlayFile(QModelIndex currentIndex, QModelIndex previousIndex);
  void _PlayFile(QModelIndex currentIndex);
  void _PlayFile();
  void _PlayAudioRegion(QTreeWidgetItem* item, int column);
  void _PlayAudioRegion(QTreeWidgetItem* item);
  QString _Play(QString text, EPlayRangeOptions mode) override;
  QString _Play(QString text);

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildForm();
  void SetUpModelsAndViews();
  void SetUpButtons();
  void SetUpCombos();
  void ConnectApplication();
  void UpdateActionButtons();
  void UpdateSelectionMode();
  void ApplyEnableFlags();
  void ShowCreateFolderMenu(QWidget* view, const QPoint& position);
  void SelectRow(const QModelIndex& proxyIndex);
  bool HandleKeyPress(QObject* watched, QKeyEvent* event);
  bool HandleShortcutOverride(QKeyEvent* event);
  QModelIndex SourceIndex(const QModelIndex& proxyIndex) const;
  TDocFactory* CurrentFactory() const;

  // In order of the members of the browser; the widgets are its children.
  QObject* m_wantedFilesReceiver;
  EFileAction m_fileAction;
  unsigned m_currentDocType = 0;
  QString m_volumesFolder;
  QString m_rootFolder;
  QString m_treeFolder; // the folder the tree marks, once listed
  TStyledFileSystemModel* m_folderTreeModel = nullptr;
  TFileSystemSortFilterProxy* m_proxy = nullptr;
  QPointer<TFileSystemModel> m_fileSystemModel;
  TFileBrowserFileView* m_fileView = nullptr;
  TFavoriteFoldersWidget* m_favorites = nullptr;
  TAudioRegionWidget* m_audioRegions = nullptr;
  TPathToolButton* m_parentFolderButton = nullptr;
  TPathToolButton* m_backButton = nullptr;
  QToolButton* m_forwardButton = nullptr;
  TFilterComboWidget* m_nameFilterCombo = nullptr;
  TLookInComboWidget* m_lookInCombo = nullptr;
  std::unique_ptr<TFolderHistory> m_history;
  std::unique_ptr<TFileBrowserPlayback> m_preview;
  QList<QMetaObject::Connection> m_applicationConnections;
  QMetaObject::Connection m_autoPlayConnection;
  bool m_backEnabled = false;
  bool m_forwardEnabled = false;
  bool m_parentFolderEnabled = false;
  bool m_autoPlayButtonEnabled = false;
  bool m_playButtonEnabled = false;
  bool m_playStarts = true;
  bool m_autoPlay = false;
  bool m_hasAudioRegions = false;
  QString m_pendingResortFolder;
  int m_mode;

  // The form's objects.
  QToolButton* m_autoPlayButton = nullptr;
  QToolButton* m_playButton = nullptr;
  QToolButton* m_searchButton = nullptr;
  QSplitter* m_mainSplitter = nullptr;
  QSplitter* m_leftSplitter = nullptr;
  QSplitter* m_audioRegionSplitter = nullptr;
  QTreeView* m_folderTree = nullptr;
  QLabel* m_comment = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QToolButton* m_extraSaveButton = nullptr;
  QHBoxLayout* m_topLayout = nullptr;
  QHBoxLayout* m_bottomLayout = nullptr;
};

// The view state the backstage keeps for the shared browser until it exists.
extern QByteArray g_sharedBrowserViewState;

// Gives the browser's file list the keyboard focus once the host is shown.
void FocusLater(TFileBrowser* browser);
