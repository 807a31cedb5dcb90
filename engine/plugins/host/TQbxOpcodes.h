#pragma once

#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/processing/TOpcodes.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The parameter set of every hosted plug-in of the standard: the plug-in's
// chunk or its parameter values, the program name, the controller state and
// a bank code, as six parameters. It shares the plug-in's instance.
class TQbxOpcodes : public TOpcodes
{
public:
  enum EIndex
  {
    kArray = 0,
    kNumParam = 1,
    kUnnamed = 2,
    kName = 3,
    kGui = 4,
    kBankCode = 5,
    kCount = 6
  };
  static constexpr int kNameLength = 25;

  // A set on the instance in `shell` (or on its own empty shell), holding
  // the given state; the element fills it from the plug-in.
  TQbxOpcodes(const TPluginRef& ref, const TQbxShell* shell);
  TQbxOpcodes(const TQbxOpcodes& other);

  TRefOpcodes* Clone() const override;
  void CopyFrom(const TRefOpcodes& other) override;
  bool IsDefaultSelected(int) const override { return true; }
  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  void SetValue(int index, double value) override;
  void SetData(int index, const char* bytes, int length) override;
  void GetData(int index, char* destination, int size) override;
  int GetDataSize(int index, int& elementCount, int& elementSize) const override;

  bool IsChunk() const { return m_isChunk; }
  void SetChunk(const QByteArray& chunk, int bankCode);
  void SetParameterValues(const QVector<float>& values);
  const QByteArray& Chunk() const { return m_chunk; }
  const QVector<float>& ParameterValues() const { return m_values; }
  int BankCode() const { return m_bankCode; }
  const QByteArray& ControllerState() const { return m_controllerState; }
  void SetControllerState(const QByteArray& state) { m_controllerState = state; }
  const QString& ProgramName() const { return m_programName; }
  void SetProgramName(const QString& name) { m_programName = name.left(kNameLength); }
  TQbxShell& Shell() { return m_shell; }

  // The preset form of version 3 plug-ins made of the chunk (component
  // state) and the controller state, for the plug-in class of the set's
  // identity; empty when the identity names no class.
  QByteArray ToQbx3Preset() const;
  // Splits a preset form of the set's class into chunk and controller
  // state; false (and the set unchanged) for anything else.
  bool FromQbx3Preset(const QByteArray& preset);

private:
  QVector<float> m_values;
  QByteArray m_controllerState;
  QByteArray m_chunk;
  int m_unnamed = 0;
  int m_bankCode = 0;
  bool m_isChunk = false;
  QString m_programName;
  TQbxShell m_shell;
};
