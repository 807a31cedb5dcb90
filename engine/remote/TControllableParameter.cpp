/*
 * Builds a parameter from a table row, keeps the ids of the controls bound to it, and leaves its
 * changes and its value to its owner.
 */
#include "engine/remote/TControllableParameter.h"

// The context, name and group are read as Latin-1; the title alone may hold UTF-8.
TControllableParameter::TControllableParameter(const TControllableParameterSeed& seed, int index)
    : m_context(QString::fromLatin1(seed.context)), m_name(QString::fromLatin1(seed.name)), m_index(index),
      m_group(QString::fromLatin1(seed.group)), m_title(QString::fromUtf8(seed.title)),
      m_targetKind(seed.targetKind), m_valueKind(seed.valueKind), m_flags(seed.flags)
{
}

void TControllableParameter::OnStepChange(double step, EChangeModifier modifier)
{
  if (m_owner)
    m_owner->StepChange(*this, modifier, step);
}

void TControllableParameter::OnAbsoluteChange(double value)
{
  if (m_owner)
    m_owner->AbsoluteChange(*this, value);
}

double TControllableParameter::GetValue() const
{
  // -1 means no value, as there is no owner to ask.
  return m_owner ? m_owner->CurrentValue(*this) : -1;
}

void TControllableParameter::BindControl(int controlId)
{
  // An id is kept once, however often it is bound, so one UnbindControl undoes it.
  if (!m_boundControls.contains(controlId))
    m_boundControls.append(controlId);
}

void TControllableParameter::UnbindControl(int controlId)
{
  m_boundControls.removeAll(controlId);
}
