#pragma once

#include "engine/remote/RemoteControlTypes.h"

#include <QString>
#include <QVector>

#include <cstdint>

class TControllableParameter;

// The object that carries out a parameter's changes and answers its value:
// the workspace, the active document, the application object, a device, or
// whatever owns a parameter that carries out its own changes.
class IControllableParameterProxy
{
public:
  virtual ~IControllableParameterProxy() = default;
  virtual void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) {}
  virtual void AbsoluteChange(TControllableParameter& parameter, double value) {}
  // 0 to 1, or negative for no value.
  virtual double CurrentValue(const TControllableParameter& parameter) const { return -1; }
};

// One row of a built-in parameter table; numbered families of equal name
// are one row with a count, their members indexed from 0.
struct TControllableParameterSeed
{
  const char* context = nullptr;
  const char* name = nullptr;
  int count = 1;
  const char* group = nullptr;
  const char* title = nullptr;
  ETargetKind targetKind = ETargetKind::kNone;
  EControlRequirement valueKind = EControlRequirement::kNone;
  std::uint32_t flags = 0;
};

// A parameter that remote controls drive: registered from a seed, known by
// its key (context + name) and index, with the ids of the controls bound to
// it. A parameter of target kind 1 carries out its own changes, through the
// owner the program attaches to it; the others reach the object that their
// target kind names (the manager chooses it).
class TControllableParameter
{
public:
  TControllableParameter(const TControllableParameterSeed& seed, int index);
  virtual ~TControllableParameter() = default;

  const QString& Context() const { return m_context; }
  const QString& Name() const { return m_name; }
  QString Key() const { return m_context + m_name; }
  int Index() const { return m_index; }
  const QString& Group() const { return m_group; }
  const QString& Title() const { return m_title; }
  ETargetKind TargetKind() const { return m_targetKind; }
  EControlRequirement ValueKind() const { return m_valueKind; }
  std::uint32_t Flags() const { return m_flags; }
  bool HasFlag(std::uint32_t flag) const { return (m_flags & flag) != 0; }

  virtual void OnStepChange(double step, EChangeModifier modifier);
  virtual void OnAbsoluteChange(double value);
  // 0 to 1, or -1 for none.
  virtual double GetValue() const;
  virtual bool CanBeChanged() const { return true; }
  virtual bool IsBlocked() const { return false; }

  // The object that carries out this parameter's own changes (not owned).
  void SetOwner(IControllableParameterProxy* owner) { m_owner = owner; }
  IControllableParameterProxy* Owner() const { return m_owner; }

  const QVector<int>& BoundControls() const { return m_boundControls; }
  void BindControl(int controlId);
  void UnbindControl(int controlId);

private:
  QString m_context;
  QString m_name;
  int m_index;
  QString m_group;
  QString m_title;
  ETargetKind m_targetKind;
  EControlRequirement m_valueKind;
  std::uint32_t m_flags;
  IControllableParameterProxy* m_owner = nullptr;
  QVector<int> m_boundControls;
};
