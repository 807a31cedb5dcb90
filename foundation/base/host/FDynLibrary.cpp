#include "foundation/base/host/FDynLibrary.h"

#include "foundation/base/String.h"
#include "foundation/base/host/BundleLayout.h"

#include <dlfcn.h>

namespace {

std::string utf8(const char16_t* text)
{
  if (!text)
    return {};
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

// An absolute path as it is; a relative one next to the running executable
// module; empty when that folder is unknown.
std::string anchored(const std::string& path)
{
  if (path.empty() || path.front() == '/')
    return path;
  const std::string folder = BundleLayout::runningModuleFolder();
  return folder.empty() ? std::string() : folder + path;
}

} // namespace

FDynLibrary::FDynLibrary(const char16_t* path, bool addExtension)
{
  if (path)
    init(path, addExtension);
}

FDynLibrary::~FDynLibrary()
{
  if (m_handle)
    dlclose(m_handle);
}

bool FDynLibrary::init(const char16_t* path, bool addExtension)
{
  return init(utf8(path).c_str(), addExtension);
}

bool FDynLibrary::init(const char* utf8Path, bool addExtension)
{
  if (m_loaded)
    return true;
  const std::string given = utf8Path ? utf8Path : "";
  if (given.empty())
    return false;

  const std::string bundle = anchored(addExtension ? given + ".bundle" : given);
  const std::string executable = BundleLayout::executablePath(bundle);
  if (!executable.empty() && open(executable)) {
    m_isBundle = true;
    return true;
  }
  const std::string library = anchored(addExtension ? given + ".so" : given);
  if (!library.empty() && library != executable && open(library))
    return true;
  return false;
}

bool FDynLibrary::open(const std::string& file)
{
  // Only absolute paths reach the loader, so that it never searches.
  if (file.empty() || file.front() != '/')
    return false;
  dlerror();
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* message = dlerror();
    m_lastError = message ? message : "cannot load " + file;
    return false;
  }
  m_handle = handle;
  m_loaded = true;
  m_lastError.clear();
  return true;
}

void* FDynLibrary::getFunction(const char* name) const
{
  if (!m_loaded || !name)
    return nullptr;
  return dlsym(m_handle, name);
}
