#pragma once

#include "foundation/base/FObject.h"

#include <string>

// One dynamic library or loadable bundle, loaded by path, with lookup of its
// exported functions. Relative paths are taken only from the folder of the
// running executable module; nothing is loaded from the current folder or
// through the loader's search path.
class FDynLibrary : public FObject
{
  FOBJECT_CLASS(FDynLibrary, FObject)
public:
  // With a path, `init` is called.
  explicit FDynLibrary(const char16_t* path = nullptr, bool addExtension = false);
  ~FDynLibrary() override;
  FDynLibrary(const FDynLibrary&) = delete;
  FDynLibrary& operator=(const FDynLibrary&) = delete;

  // First as a bundle (".bundle" appended with the flag), then as a plain
  // shared library (".so" appended with the flag). True at once when
  // already loaded.
  bool init(const char16_t* path, bool addExtension = false);
  bool init(const char* utf8Path, bool addExtension = false);

  // The exported function of that name, or null.
  void* getFunction(const char* name) const;

  bool isLoaded() const { return m_loaded; }
  bool isBundle() const { return m_isBundle; }
  // The loader's handle, null when not loaded.
  void* handle() const { return m_handle; }
  // The loader's message of the last failed attempt.
  const std::string& lastError() const { return m_lastError; }

private:
  bool open(const std::string& file);

  bool m_loaded = false;
  void* m_handle = nullptr;
  bool m_isBundle = false;
  std::string m_lastError;
};
