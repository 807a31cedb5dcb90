#pragma once

#include <QStringList>
#include <QTreeView>

class QAction;
class QActionGroup;

// The list of files and folders of a file browser: a flat tree view over the
// browser's sort and search proxy, with a header menu that shows or hides
// each column but the name, columns never narrower than a typical value, and
// a signal before the user drags files out of the list.
class TFileBrowserFileView : public QTreeView
{
  Q_OBJECT
public:
  explicit TFileBrowserFileView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // After the model's columns changed: the header is reset and the visible
  // columns sized to their hints.
  void ResetHeader();
  void ResizeSectionsToHints();
  void ResizeColumnsToContents();
  // Whether a cell editor is open.
  bool IsEditing() const { return state() == EditingState; }
  // Long typical values of a column whose text the file-system model makes
  // itself (size, date), in the system locale; none for the other columns.
  static QStringList TypicalBaseTexts(int column);

signals:
  void SignalUserStartsDragging();

public slots:
  void _ShowFilesTreeViewHeader(QAction* action);

protected:
  int sizeHintForColumn(int column) const override;
  void startDrag(Qt::DropActions supportedActions) override;

private:
  void RebuildHeaderMenu();

  QActionGroup* m_headerActions = nullptr;
};
