#pragma once

#include "gui/appkit/TBackstagePage.h"
#include "gui/backstage/NavigatorMemory.h"

#include <QItemSelection>
#include <QPoint>

class IBackstageMainWindow;
class QCheckBox;
class QDialogButtonBox;
class QHeaderView;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TLruItemModel;

// The Open page of the backstage view. Its navigator has a folder per
// openable document type, each opening into "Browse" (the shared file
// browser, whose chosen files go to the main window's wanted-files slot),
// "Recent Files" (the type's recent list, sortable, searchable, with
// removal; the page opens the marked files itself and hides the backstage)
// and "Revert to Saved File"; below them "Open Files from Clipboard".
// The child chosen last in each folder is kept across runs
// ("zBackstageOpen").
class TBackstageOpenPage : public TBackstagePage
{
  Q_OBJECT
public:
  TBackstageOpenPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);
  ~TBackstageOpenPage() override;

  void ConfigureForDocType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void ResetPage() override {}
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override;

  // The process-wide memory of the navigator (the setting "zBackstageOpen").
  static TNavigatorMemory& SavedMemory();

  // The form's widgets, in order.
  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_subPages;
  QWidget* m_recentFilesPage;
  QLineEdit* m_searchField;
  QTableView* m_lruItems;
  QPushButton* m_removeNonExisting;
  QPushButton* m_removeSelected;
  QPushButton* m_addFavourite;
  QCheckBox* m_onlyShowRecentlyCreatedFiles;
  QDialogButtonBox* m_buttonBox;

  TLruItemModel* LruModel() const { return m_lruModel; }
  QPushButton* OpenButton() const;

public slots:
  void _SystemClipboardUpdated();
  void _UpdatedFileHistory();
  void _UpdatedFavouriteList();
  void _LruContextMenu(QPoint position);
  void _OpenSelectedLruFiles();
  void _OnlyShowRecentlyWrittenFiles(bool on);
  void _RemoveNonExisting();
  void _RemoveSelected();
  void _OnUpdatedSelectionModel();
  void _OnSelection(const QItemSelection& selected, const QItemSelection& deselected);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildForm();
  void SetupNavigator();
  void BuildFolder(const QByteArray& folder);
  void Browse(const QByteArray& folder);
  void RecentFiles(const QByteArray& folder);
  void SetUpRecentList();
  void ShowRecentList(const QByteArray& folder);

  const IBackstageMainWindow* m_mainWindow;
  TLruItemModel* m_lruModel = nullptr;
  QHeaderView* m_lruHeader = nullptr;
};
