/*
 * Declares the base for edit controllers, with defaults that let a derived class override only
 * what it supports. The host drives the overrides of the interfaces, while the plug-in's own code
 * calls the edit operations, which go out through the stored handlers. Parameters are added
 * through parameters() and stay until terminate.
 */
#pragma once

#include "foundation/base/plugins/QbxComponentBase.h"
#include "foundation/base/plugins/QbxParameter.h"

#include <atomic>

namespace Qbx {

// The controller half of a plug-in: it owns the parameters, converts their
// values for the host and reports the user's edits through the host's
// component handler.
class EditController : public ComponentBase, public IEditController, public IEditController2
{
public:
  EditController();
  ~EditController() override;

  ResultCode initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
  // Drops the parameters, both handlers, the host context and the peer.
  ResultCode terminate() override;
  // The three state operations refuse by default; a controller that saves or follows state has to
  // override them.
  ResultCode setComponentState(IBStream* state) override { return resultNotImplemented; }
  ResultCode setState(IBStream* state) override { return resultNotImplemented; }
  ResultCode getState(IBStream* state) override { return resultNotImplemented; }
  std::int32_t getParameterCount() override { return m_parameters.count(); }
  ResultCode getParameterInfo(std::int32_t index, ParameterInfo& info) override;
  ResultCode parameterValueToText(ParamID id, ParamValue normalized, String128 text) override;
  ResultCode parameterTextToValue(ParamID id, const TChar* text, ParamValue& normalized) override;
  // An unknown id answers the value unchanged.
  ParamValue normalizedToPlain(ParamID id, ParamValue normalized) override;
  ParamValue plainToNormalized(ParamID id, ParamValue plain) override;
  ParamValue getParameterNormalized(ParamID id) override;
  ResultCode setParameterNormalized(ParamID id, ParamValue value) override;
  ResultCode setComponentHandler(IComponentHandler* handler) override;
  // Null means that there is no editor view; a controller with one overrides this.
  IPlugView* createView(const char* name) override { return nullptr; }
  ResultCode setKnobMode(std::int32_t mode) override;
  // Gives resultFalse even for onlyCheck, so the host learns that there is no help to open;
  // openAboutBox does the same.
  ResultCode openHelp(bool onlyCheck) override { return resultFalse; }
  ResultCode openAboutBox(bool onlyCheck) override { return resultFalse; }
  virtual ResultCode beginEdit(ParamID id);
  virtual ResultCode performEdit(ParamID id, ParamValue normalized);
  virtual ResultCode endEdit(ParamID id);
  virtual ResultCode startGroupEdit();
  virtual ResultCode finishGroupEdit();
  // These do nothing but take up places in the virtual table. Removing or moving them would shift
  // the operations declared after them for code already built against this class.
  virtual void reservedOperation1() {}
  virtual void reservedOperation2() {}
  virtual void reservedOperation3() {}
  // The container keeps ownership, and an unknown id gives null.
  virtual Parameter* getParameterObject(ParamID id) { return m_parameters.getParameter(id); }
  virtual ResultCode getParameterInfoById(ParamID id, ParameterInfo& info);
  virtual ResultCode setDirty(bool state);
  // The default name applies to calls made through this class; an override does not inherit it for
  // calls through its own type.
  virtual ResultCode requestOpenEditor(const char* name = "editor");

  // The knob mode shared by every controller of the process.
  static std::int32_t knobMode() { return s_knobMode.load(); }
  ParameterContainer& parameters() { return m_parameters; }
  IComponentHandler* componentHandler() const { return m_componentHandler.get(); }
  IComponentHandler2* componentHandler2() const { return m_componentHandler2.get(); }

  FOBJECT_CLASS_NAMED(ComponentBase, "EditController")
  FOBJECT_INTERFACES(ComponentBase, IEditController, IEditController2)

protected:
  IPtr<IComponentHandler> m_componentHandler;
  // The second interface of the object in m_componentHandler, or null if it has none; the two must
  // change together.
  IPtr<IComponentHandler2> m_componentHandler2;
  ParameterContainer m_parameters;

private:
  // One value for the whole process, atomic so that controllers on different threads can read and
  // set it.
  static std::atomic<std::int32_t> s_knobMode;
};

} // namespace Qbx
