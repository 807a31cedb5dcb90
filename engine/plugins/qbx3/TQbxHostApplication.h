#pragma once

#include "foundation/base/plugins/QbxHostInterfaces.h"

// The host application object: the context every factory, component and
// controller of a plug-in is initialized with. One object for the whole
// program; it is not counted (add reference and release answer 1). It
// gives out its platform object and makes message objects on request.
class TQbxHostApplication : public Qbx::IHostApplication
{
public:
  // The program's one object, made on first use and kept until exit.
  static TQbxHostApplication& Instance();

  // Base and host ids answer the object, the platform id its platform
  // object with a reference added; any other id null and resultFalse.
  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  // "Sonmira Quenby" and the major version, e.g. "Sonmira Quenby 9".
  ResultCode getName(Qbx::String128 name) override;
  // Only messages (both ids the message id); anything else null and resultFalse.
  ResultCode createInstance(const TUID classId, const TUID interfaceId, void** object) override;

  Qbx::IPlatform2* Platform() const { return m_platform; }

private:
  TQbxHostApplication();
  ~TQbxHostApplication();

  Qbx::IPlatform2* m_platform;
};
