#pragma once

#include "foundation/core/TFileName.h"
#include "framework/appkit/TFileHistorian.h"
#include "gui/appkit/TDialog.h"

#include <QItemSelection>
#include <QList>

class QCheckBox;
class QDialogButtonBox;
class QHeaderView;
class QLineEdit;
class QTableView;
class TLruItemModel;

// The files chosen in a recent-files dialog of the kind (recent or
// favourite files) for the document type; empty when the user cancelled or
// marked none. The application offers it to the document framework.
QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType, int checkMode);

// A modal list of the recently used (or favourite) files of one document
// type, from which the user chooses some: sorted by any column, searched by
// name, filtered to the files the program wrote and that were not opened
// since, as on the Open page, but nothing is removed from the list.
class TRecentFilesDialog : public TDialog
{
  Q_OBJECT
public:
  TRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType, int checkMode);
  ~TRecentFilesDialog() override;

  // The files of the marked rows in the order shown; filled on acceptance.
  const QList<TFileName>& ChosenFiles() const { return m_chosenFiles; }
  TLruItemModel* Model() const { return m_lruModel; }

  // The form's widgets.
  QCheckBox* m_onlyShowRecentlyCreatedFiles;
  QLineEdit* m_searchField;
  QTableView* m_lruItems;
  QDialogButtonBox* m_buttonBox;

public slots:
  void _OnSelection(const QItemSelection& selected, const QItemSelection& deselected);
  void _OnUpdatedSelectionModel();
  void _OnlyShowRecentlyWrittenFiles(bool state);

protected:
  void SaveData() override;

private:
  void BuildForm();

  QList<TFileName> m_chosenFiles;
  TLruItemModel* m_lruModel = nullptr;
  QHeaderView* m_lruHeader = nullptr;
};
