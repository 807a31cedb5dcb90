#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <QByteArray>

// The bundle's own class factory offered back to it by category. Without a
// factory it has no classes.
class TComponentFactory final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IComponentFactory>
{
public:
  void SetFactory(Qbx::IPluginFactory3* factory) { m_factory = factory; }
  Qbx::IPluginFactory3* Factory() const { return m_factory; }

  std::int32_t countClasses(const char* category) override;
  const char* getClassName(const char* category, std::int32_t index) override;
  FUnknown* createClassInstance(const char* category, const char* name) override;
  void reserved4() override {}
  ResultCode reserved5() override { return resultOk; }

  // The name the factory gives a class id, empty when it has none.
  QByteArray ClassNameOf(const TUID classId) const;

private:
  Qbx::IPluginFactory3* m_factory = nullptr;
  QByteArray m_lastName;
};
