#pragma once

#include "engine/plugins/qbx3/IQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/plugins/QbxInterfaces.h"
#include "model/audio/TPluginRef.h"

namespace Vantorell {

// The host side of a controller's edits: each performed edit goes to the
// wrapper, which queues it for the next processing block. Restart requests
// are not supported.
class TComponentHandler : public TQbxUnknown<::Qbx::IComponentHandler>
{
public:
  // The owner is not counted: the wrapper outlives its handler's use.
  TComponentHandler(IQbx3Plugin* owner, const TPluginRef& plugin);

  ResultCode beginEdit(::Qbx::ParamID id) override;
  // Answers the owner's OnPerformEdit.
  ResultCode performEdit(::Qbx::ParamID id, ::Qbx::ParamValue normalized) override;
  ResultCode endEdit(::Qbx::ParamID id) override;
  ResultCode restartComponent(std::int32_t flags) override { return resultNotImplemented; }

  const TPluginRef& Plugin() const { return m_plugin; }

protected:
  ~TComponentHandler() override = default;

  IQbx3Plugin* m_owner;
  TPluginRef m_plugin;
};

// The handler that also hears whether the plug-in's state changed.
class TComponentHandler2 final : public TComponentHandler, public ::Qbx::IComponentHandler2
{
public:
  using TComponentHandler::TComponentHandler;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return TComponentHandler::addRef(); }
  std::uint32_t release() override { return TComponentHandler::release(); }
  // Also marks the plug-in's state as changed.
  ResultCode endEdit(::Qbx::ParamID id) override;

  ResultCode setDirty(bool state) override;
  ResultCode requestOpenEditor(const char*) override { return resultNotImplemented; }
  ResultCode startGroupEdit() override { return resultNotImplemented; }
  ResultCode finishGroupEdit() override { return resultNotImplemented; }

  bool IsDirty() const { return m_dirty; }
  bool WasDirtyReported() const { return m_dirtyReported; }
  // Before the controller is given a new component state.
  void ClearDirty() { m_dirty = false; }

private:
  ~TComponentHandler2() override = default;

  bool m_dirty = false;
  bool m_dirtyReported = false;
};

} // namespace Vantorell
