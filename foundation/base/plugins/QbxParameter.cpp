#include "foundation/base/plugins/QbxParameter.h"

#include <algorithm>

namespace Qbx {

bool Parameter::setNormalized(ParamValue value)
{
  value = std::clamp(value, 0.0, 1.0);
  if (value == m_normalized)
    return false;
  m_normalized = value;
  changed(kValueChanged);
  return true;
}

ParameterContainer::ParameterContainer() = default;

ParameterContainer::~ParameterContainer()
{
  removeAll();
}

Parameter* ParameterContainer::addParameter(Parameter* parameter)
{
  if (!parameter)
    return nullptr;
  auto reference = owned(parameter);
  if (!m_parameters)
    m_parameters = std::make_unique<TArray<IPtr<Parameter>>>(10);
  ParamID id = parameter->info().id;
  bool known = m_indexById.find(id) != nullptr;
  if (!known)
    m_indexById.add({id, m_parameters->count()});
  if (!m_parameters->add(reference)) {
    if (!known)
      m_indexById.remove({id, 0});
    return nullptr;
  }
  return parameter;
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
  if (!m_parameters)
    return nullptr;
  const std::int32_t* index = m_indexById.find(id);
  return index ? getParameterByIndex(*index) : nullptr;
}

Parameter* ParameterContainer::getParameterByIndex(std::int32_t index) const
{
  return m_parameters ? m_parameters->at(index).get() : nullptr;
}

void ParameterContainer::removeAll()
{
  if (m_parameters)
    m_parameters->removeAll();
  m_indexById.removeAll();
}

} // namespace Qbx
