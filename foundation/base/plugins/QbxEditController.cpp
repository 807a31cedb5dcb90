/*
 * Connects the host's parameter calls to the parameter container and passes edits the other way,
 * to the host's component handler. Parameters are looked up by id, or by index when the host
 * enumerates them. Edits of single parameters need only the handler, while group edits, the dirty
 * state and editor requests need its second interface, which setComponentHandler looks for once
 * and keeps.
 */
#include "foundation/base/plugins/QbxEditController.h"

namespace Qbx {

std::atomic<std::int32_t> EditController::s_knobMode{0};

EditController::EditController() = default;

EditController::~EditController() = default;

ResultCode EditController::terminate()
{
  m_parameters.removeAll();
  m_componentHandler = nullptr;
  m_componentHandler2 = nullptr;
  releaseHostAndPeer();
  return resultOk;
}

// The index is a position in the container, from 0 to getParameterCount() - 1, and is not the
// parameter's id.
ResultCode EditController::getParameterInfo(std::int32_t index, ParameterInfo& info)
{
  Parameter* parameter = m_parameters.getParameterByIndex(index);
  if (!parameter)
    return resultFalse;
  info = parameter->info();
  return resultOk;
}

ResultCode EditController::getParameterInfoById(ParamID id, ParameterInfo& info)
{
  Parameter* parameter = m_parameters.getParameter(id);
  if (!parameter)
    return resultFalse;
  info = parameter->info();
  return resultOk;
}

ResultCode EditController::parameterValueToText(ParamID id, ParamValue normalized, String128 text)
{
  Parameter* parameter = m_parameters.getParameter(id);
  if (!parameter)
    return resultFalse;
  parameter->toText(normalized, text);
  return resultOk;
}

ResultCode EditController::parameterTextToValue(ParamID id, const TChar* text, ParamValue& normalized)
{
  Parameter* parameter = m_parameters.getParameter(id);
  // An unknown id and a text that the parameter cannot convert both give resultFalse.
  return parameter && parameter->fromText(text, normalized) ? resultOk : resultFalse;
}

ParamValue EditController::normalizedToPlain(ParamID id, ParamValue normalized)
{
  Parameter* parameter = m_parameters.getParameter(id);
  return parameter ? parameter->toPlain(normalized) : normalized;
}

ParamValue EditController::plainToNormalized(ParamID id, ParamValue plain)
{
  Parameter* parameter = m_parameters.getParameter(id);
  return parameter ? parameter->toNormalized(plain) : plain;
}

// Gives 0 for an unknown id, which a caller cannot tell from a parameter that stands at 0.
ParamValue EditController::getParameterNormalized(ParamID id)
{
  Parameter* parameter = m_parameters.getParameter(id);
  return parameter ? parameter->normalized() : 0;
}

ResultCode EditController::setParameterNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = m_parameters.getParameter(id);
  if (!parameter)
    return resultFalse;
  parameter->setNormalized(value);
  return resultOk;
}

ResultCode EditController::setComponentHandler(IComponentHandler* handler)
{
  // The same handler again keeps the second interface already found; null twice also ends here.
  if (handler == m_componentHandler.get())
    return resultOk;
  m_componentHandler = handler;
  // Cleared before the query, so a null handler or one without the second interface cannot leave
  // group edits going to the previous handler.
  m_componentHandler2 = nullptr;
  if (handler) {
    void* second = nullptr;
    if (handler->queryInterface(IComponentHandler2::iid, &second) == resultOk && second)
      m_componentHandler2 = IPtr<IComponentHandler2>::adopt(static_cast<IComponentHandler2*>(second));
  }
  return resultOk;
}

ResultCode EditController::setKnobMode(std::int32_t mode)
{
  s_knobMode.store(mode);
  return resultOk;
}

ResultCode EditController::beginEdit(ParamID id)
{
  return m_componentHandler ? m_componentHandler->beginEdit(id) : resultFalse;
}

// Only reports the value to the host; the parameter held here is changed through
// setParameterNormalized.
ResultCode EditController::performEdit(ParamID id, ParamValue normalized)
{
  return m_componentHandler ? m_componentHandler->performEdit(id, normalized) : resultFalse;
}

ResultCode EditController::endEdit(ParamID id)
{
  return m_componentHandler ? m_componentHandler->endEdit(id) : resultFalse;
}

// Gives resultNotImplemented both when no handler is set and when the handler lacks the second
// interface, unlike the single edits, which give resultFalse without a handler.
ResultCode EditController::startGroupEdit()
{
  return m_componentHandler2 ? m_componentHandler2->startGroupEdit() : resultNotImplemented;
}

ResultCode EditController::finishGroupEdit()
{
  return m_componentHandler2 ? m_componentHandler2->finishGroupEdit() : resultNotImplemented;
}

ResultCode EditController::setDirty(bool state)
{
  return m_componentHandler2 ? m_componentHandler2->setDirty(state) : resultNotImplemented;
}

ResultCode EditController::requestOpenEditor(const char* name)
{
  return m_componentHandler2 ? m_componentHandler2->requestOpenEditor(name) : resultNotImplemented;
}

} // namespace Qbx
