#pragma once
// The user's own text variables as a table of name, code and value. Edits
// keep the codes well formed: a code is a name between two "%", typed
// without them, and a value never names its own variable.
#include "foundation/variables/TTextVariable.h"

#include <QAbstractTableModel>
#include <QList>

class TUserVariablesModel : public QAbstractTableModel
{
  Q_OBJECT

public:
  enum EColumn
  {
    kNameColumn = 0,
    kCodeColumn = 1,
    kValueColumn = 2
  };

  explicit TUserVariablesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  QList<TTextVariable>& Variables() { return m_variables; }
  const QList<TTextVariable>& Variables() const { return m_variables; }
  // Replaces the list inside a reset of the model.
  void SetVariables(const QList<TTextVariable>& variables);

  // A fresh user variable as row 0.
  void InsertEmptyVariable();
  // Ignored for a row outside the list.
  void RemoveVariable(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QList<TTextVariable> m_variables;
};

// The automatic variables with the values a context computed: category,
// name, code and value, read-only. The role kIconTypeRole of any cell gives
// the entry's icon type, which the views above turn into its icon.
class TAutoVariablesModel : public QAbstractTableModel
{
  Q_OBJECT

public:
  static constexpr int kIconTypeRole = Qt::UserRole + 1;

  explicit TAutoVariablesModel(QObject* parent = nullptr);

  const QList<TTextVariable>& Variables() const { return m_variables; }
  void SetVariables(const QList<TTextVariable>& variables);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QList<TTextVariable> m_variables;
};
