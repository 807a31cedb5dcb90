#pragma once

#include "engine/processing/TRefOpcodes.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What a generic editor needs to show one parameter.
struct TParameterInfo
{
  int kind = 0;
  double minimum = 0;
  double maximum = 1;
  double step = 0;
  QString unit;
  int flag = 0;        // 1: the editor offers no field for typing a value
  bool hidden = false; // the generic editor leaves the parameter out
};

// The choices of a parameter: each a value with its display text.
using TParameterValueList = QList<QPair<double, QString>>;

// The parameter set of a processing element: it describes the parameters,
// holds their values outside the element and remembers which were changed
// since they were last read. The selection says which parameters the next
// transfer covers; SetValue marks a parameter changed and GetValue clears the
// mark, so selection -1 applies exactly what an editor changed and reads back
// exactly the rest. Copies share the changed marks until either writes one.
class TOpcodes
{
public:
  // Selections besides a parameter index.
  static constexpr int kSelectAll = -3;
  static constexpr int kSelectDefault = -2;
  static constexpr int kSelectChanged = -1;

  explicit TOpcodes(int count);
  TOpcodes(const TOpcodes& other);
  TOpcodes& operator=(const TOpcodes&) = delete;
  virtual ~TOpcodes() = default;

  // Destroys the set.
  virtual void Release();
  // A copy of the set with its values; the caller owns it.
  virtual TRefOpcodes* Clone() const = 0;
  // Copies every value of another set of the same kind.
  virtual void CopyFrom(const TRefOpcodes& other);
  virtual bool IsDefaultSelected(int index) const = 0;
  virtual QString GetParameterName(int index) const = 0;
  virtual const char* GetParameterTag(int index) const = 0;
  virtual void GetParameterInfo(int index, TParameterInfo& info) const = 0;
  // Clears the parameter's changed mark (derived sets); 0 out of range.
  virtual double GetValue(int index) { return 0; }
  // Stores the value and marks it changed (derived sets).
  virtual void SetValue(int index, double value) {}
  virtual void SetData(int index, const char* bytes, int length) {}
  virtual void GetData(int index, char* destination, int size) {}
  // Negative when the parameter has no data block.
  virtual int GetDataSize(int index, int& elementCount, int& elementSize) const { return -1; }
  virtual TParameterValueList GetValueList(int index) const { return {}; }
  virtual bool HasValueList(int index) const { return false; }
  // The set's own text of the parameter's current value; empty when the
  // set has none (the editor then formats the number itself).
  virtual QString GetValueText(int index) { return {}; }
  // Which generic editor shows the set (0: the default one).
  virtual int GetEditorKind() const { return 0; }

  TRefOpcodes& GetRef() { return m_ref; }
  const TRefOpcodes& GetRef() const { return m_ref; }
  void SetPluginRef(const TPluginRef& ref) { m_ref.ref = ref; }
  int GetCount() const { return m_count; }
  int GetSelection() const { return m_selection; }
  void SetSelection(int selection) { m_selection = selection; }

  bool MarkChanged(int index) { return SetChangedMark(index, 1); }
  bool ClearChanged(int index) { return SetChangedMark(index, 0); }
  bool IsChanged(int index) const { return IsValidIndex(index) && m_changed.at(index) == 1; }
  // Whether a transfer into the element covers the parameter.
  bool NeedsApply(int index) const;
  // Whether a transfer out of the element covers it: with selection -1 only
  // values not changed in the set, so unapplied edits are not overwritten.
  bool NeedsReadBack(int index) const;
  // The raw bytes of a parameter's data block; empty without one.
  QByteArray SaveParameters(int index);

  // The set that a view belongs to (null for a record that stands alone).
  static TOpcodes* From(const TRefOpcodes* ref) { return ref ? ref->opcodes : nullptr; }

protected:
  bool IsValidIndex(int index) const { return index >= 0 && index < m_count; }

private:
  bool SetChangedMark(int index, char mark);

  TRefOpcodes m_ref;
  int m_count;
  int m_selection = kSelectAll;
  QByteArray m_changed; // one byte per parameter, implicitly shared
};
