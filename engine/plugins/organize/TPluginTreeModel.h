#pragma once

#include "engine/plugins/organize/TPluginItem.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>

#include <functional>

class TPluginTreeModel;

// The filter of the plug-in tree: the search text (a plug-in matches when
// its name does, a group when something below it does) and "only new".
class TPluginProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT

public:
  explicit TPluginProxyModel(TPluginTreeModel* source);

  void SetOnlyNew(bool onlyNew);
  bool IsOnlyNew() const { return m_onlyNew; }
  // Whether a search text or "only new" filters the tree.
  bool IsFiltering() const;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  TPluginTreeModel* m_source;
  bool m_onlyNew = false;
};

// The plug-in tree of the plug-in settings in seven columns: name, "Effect"
// (in the menus), "Final", favourite, shortcut, custom category and file.
// The check boxes and the category write the user settings table at once.
class TPluginTreeModel : public QAbstractItemModel
{
  Q_OBJECT

public:
  enum EColumn
  {
    kColumnName = 0,
    kColumnEffect = 1,
    kColumnFinal = 2,
    kColumnFavourite = 3,
    kColumnShortcut = 4,
    kColumnCategory = 5,
    kColumnFile = 6,
    kColumnCount = 7
  };
  // Answered by the columns the delegates act on: a click action (4, 6) and
  // a value given to the whole selection (1, 2, 3, 5).
  static constexpr int kClickActionRole = 256;
  static constexpr int kSelectionWideRole = 265;

  explicit TPluginTreeModel(QObject* parent = nullptr);
  ~TPluginTreeModel() override;

  TPluginItem& Root() { return m_root; }
  TPluginProxyModel* Proxy() const { return m_proxy; }
  QItemSelectionModel* Selection() { return &m_selection; }
  TPluginItem* ItemOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const TPluginItem* item, int column = 0) const;

  // Replaces the tree between the model's reset notifications.
  void BeginRebuild();
  void EndRebuild();

  bool IsApplying() const { return m_applying; }
  void SetApplying(bool applying) { m_applying = applying; }

  // What the tree asks of the windows above: the shortcut text of a plug-in
  // key, the editing of a shortcut, showing a file, applying a category to
  // the selection. Unset, they answer nothing.
  std::function<QString(const QByteArray&)> shortcutText;
  std::function<bool(const QModelIndex&)> editShortcut;
  std::function<bool(const QString&)> revealFile;
  std::function<void(int column, const QString& text)> applyToSelection;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  QString FileText(const TPluginItem& item) const;

  TPluginProxyModel* m_proxy;
  TPluginItem m_root;
  QItemSelectionModel m_selection;
  bool m_applying = false;
};
