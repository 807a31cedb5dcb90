#pragma once

#include <QAbstractTableModel>

// The base of the program's table models. It adds the numbered item roles
// that the item delegates and views read and write, a reset bracket that
// nests (only the outermost pair resets the views), a guard that a sort can
// test to stay out of a reset it causes itself, and slots to reset or
// refresh the whole table.
class TTableModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  enum ERole
  {
    kDoubleClickRole = 256,
    kClickRole = 257,
    kActivateRole = 260,
    kEditorMinimumRole = 261,
    kEditorMaximumRole = 262,
    kDisplayOffsetRole = 263,
    kEditorHandlerRole = 264,
    kCopyRole = 271,
    kCutRole = 272,
    kPasteRole = 273,
    kDeleteRole = 274,
    kRowObjectRole = 1256,
  };

  explicit TTableModel(QObject* parent = nullptr);

  void BeginResetModel();
  void EndResetModel();
  bool IsResetting() const { return m_resetDepth > 0; }

  // Set while the model sorts, so that a sort does not run inside itself.
  bool IsSortGuardSet() const { return m_sortGuard > 0; }

  // Every cell changed (for example after a change of the time format).
  void NotifyAllDataChanged();

signals:
  void SignalSorted(int column);

public slots:
  void _Reset();
  void _NotifyAllDataChanged() { NotifyAllDataChanged(); }
  // The view's current cell changed; the base does nothing.
  virtual void _CurrentChanged(const QModelIndex& current, const QModelIndex& previous);

protected:
  // Raises the sort guard for its lifetime.
  class TSortGuard
  {
  public:
    explicit TSortGuard(TTableModel& model) : m_model(model) { ++m_model.m_sortGuard; }
    ~TSortGuard() { --m_model.m_sortGuard; }
    TSortGuard(const TSortGuard&) = delete;
    TSortGuard& operator=(const TSortGuard&) = delete;

  private:
    TTableModel& m_model;
  };

private:
  int m_resetDepth = 0;
  int m_sortGuard = 0;
};
