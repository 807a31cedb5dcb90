#pragma once

#include "foundation/base/FUnknown.h"

namespace Qbx {
class IPluginFactory;
}

// The catalogue of the classes that plug-in modules offer, by category and
// name; the component registry implements it, and the class factory answers
// it under its id. Declared here so that the file layer can reach the
// registry from below. The slot order is a binary contract.
class IComponentFactory : public FUnknown
{
public:
  virtual std::int32_t countComponents(const char* category) = 0;
  // Null when the index is out of range.
  virtual const char* getComponentName(const char* category, std::int32_t index) = 0;
  // A new instance with one reference, or null; the category "UID" takes the
  // name as the 32 hex digits of a class id.
  virtual FUnknown* createInstance(const char* category, const char* name) = 0;
  virtual void releaseInstance(FUnknown* instance) = 0;
  virtual ResultCode registerFactory(Qbx::IPluginFactory* factory, FUnknown* owner) = 0;

  static inline const FUID iid{0x7EA3DDA1, 0x07904977, 0x97A48588, 0xC1B71185};

protected:
  ~IComponentFactory() = default;
};
