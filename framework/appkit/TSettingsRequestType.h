#pragma once
// A settings request type (IInteraction.h) that a subsystem declares,
// listed with the hooks: the start-up self-test reports a request type that
// the installed interaction answer has no dialog for, which would otherwise
// be declined without the user ever seeing a dialog. Each is one object of
// static storage duration in the source that makes the request (so it is
// listed exactly when the request can be made), named "folder: request".
// A type that is meant to be declined is declared optional.
#include "framework/appkit/IInteraction.h"

#include <typeinfo>

template <class Request> class TSettingsRequestType final : public THookBase
{
public:
  explicit TSettingsRequestType(const char* name, EHookNeed need = EHookNeed::kRequired)
      : THookBase(name, need)
  {
  }
  bool IsInstalled() const override { return g_interaction->AnswersSettings(typeid(Request)); }
};
