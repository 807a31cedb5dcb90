#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

class IFileBrowserHost;
class QListView;
class QStandardItemModel;
class TComboPushButton;
class TFileBrowserMemento;

// The name filter combo of a file browser. It lists the name filters of the
// browser's current name-filter flag ("Name (*.a *.b)") and reports the
// patterns of the chosen one; a browser that serves several document types
// gets one button per type on top of the popup; with the search bar on the
// combo is editable and its line edit is the search field. The filter chosen
// last is kept per flag in the flag's browser state.
class TFilterComboWidget : public QComboBox
{
  Q_OBJECT
public:
  static constexpr int kFlagRole = Qt::UserRole + 1;

  // The browser owns the combo; when it is an IFileBrowserHost the combo
  // reads its file action and switches it to another type.
  TFilterComboWidget(QWidget* browser, int typeMask);

  // Lists the filters of the flag for the file action and chooses one again.
  void SelectNameFilterSet(unsigned flag, int fileAction);
  void SelectInitialNameFilterSet();
  // Chooses the first filter row whose text matches: exactly (case
  // sensitive) or, with Qt::MatchContains, as a part regardless of case.
  bool SelectNameFilter(const QString& text, Qt::MatchFlags match);
  // Chooses the filter with that internal name; nothing for an unknown one.
  void SelectNameFilterById(const QByteArray& id);
  TFileBrowserMemento* CurrentState() const;
  unsigned CurrentFlag() const { return m_currentFlag; }
  const QList<QPointer<TComboPushButton>>& Buttons() const { return m_buttons; }

  // The patterns between the first parentheses of an entry, split at every
  // blank ("" for an entry without parentheses). "*.*" stands for every file.
  static QStringList PatternsFromNameFilter(const QString& entry);

  void showPopup() override;

signals:
  void SignalSelectedNameFilter(QStringList filter);
  void SignalNameFilterSetSelected(uint flag, QString relatedPath);

public slots:
  void _SelectNameFilter(QString nameFilter);
  void _ButtonClicked(uint nameFilterFlag);
  void _SetSearchBarActivated(bool state);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QStringList BuildNameFilters(unsigned flag, int fileAction);
  void RebuildButtons();
  void AddButton(const QString& name, unsigned flag);
  void UpdateEnabled();
  int FileAction() const;

  unsigned m_currentFlag = 1;
  int m_typeMask;
  QStandardItemModel* m_model;
  QListView* m_view;
  QList<QPointer<TComboPushButton>> m_buttons;
  QString m_searchText;
  QWidget* m_browser;
  QMap<QByteArray, QString> m_filterIds;
  bool m_searchActive = false;
};
