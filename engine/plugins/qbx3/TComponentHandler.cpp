/*
 * Receives a plug-in's edit calls, logs them and passes changes and ends of edits to the owner.
 * TComponentHandler2 adds a second interface and keeps track of whether the plug-in's state has
 * changed.
 */
#include "engine/plugins/qbx3/TComponentHandler.h"

#include "framework/shell/AppLogging.h"

namespace Vantorell {

TComponentHandler::TComponentHandler(IQbx3Plugin* owner, const TPluginRef& plugin)
    : m_owner(owner), m_plugin(plugin)
{
}

ResultCode TComponentHandler::beginEdit(::Qbx::ParamID id)
{
  qCInfo(LogPluginUi) << "TComponentHandler::beginEdit" << id;
  return resultOk;
}

ResultCode TComponentHandler::performEdit(::Qbx::ParamID id, ::Qbx::ParamValue normalized)
{
  qCInfo(LogPluginUi) << "TComponentHandler::performEdit" << id << normalized;
  // Without an owner the edit is dropped, yet the plug-in is told it succeeded.
  return m_owner ? m_owner->OnPerformEdit(id, normalized) : resultOk;
}

ResultCode TComponentHandler::endEdit(::Qbx::ParamID id)
{
  qCInfo(LogPluginUi) << "TComponentHandler::endEdit" << id;
  if (m_owner)
    m_owner->OnEndEdit(id);
  return resultOk;
}

ResultCode TComponentHandler2::queryInterface(const TUID iid, void** object)
{
  if (object && FUID::equals(iid, ::Qbx::IComponentHandler2::iid)) {
    // The caller receives a reference of its own and has to release it.
    addRef();
    *object = static_cast<::Qbx::IComponentHandler2*>(this);
    return resultOk;
  }
  return TComponentHandler::queryInterface(iid, object);
}

// A finished edit marks the state as changed even if the plug-in never calls setDirty.
ResultCode TComponentHandler2::endEdit(::Qbx::ParamID id)
{
  const ResultCode result = TComponentHandler::endEdit(id);
  m_dirty = true;
  return result;
}

ResultCode TComponentHandler2::setDirty(bool state)
{
  // Records that the plug-in reports by itself, also when it reports false.
  m_dirtyReported = true;
  m_dirty = state;
  return resultOk;
}

} // namespace Vantorell
