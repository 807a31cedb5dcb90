#include "foundation/base/host/BundleLayout.h"

#include <dlfcn.h>
#include <elf.h>

#include <filesystem>
#include <fstream>

namespace BundleLayout {

namespace {

std::string stem(const std::filesystem::path& bundle)
{
  std::filesystem::path name = bundle.filename();
  if (name.empty())
    name = bundle.parent_path().filename();
  return name.stem().string();
}

bool isRegularFile(const std::filesystem::path& path)
{
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string executablePath(const std::string& bundlePath)
{
  if (bundlePath.empty())
    return {};
  const std::filesystem::path bundle(bundlePath);
  if (isRegularFile(bundle))
    return bundlePath;
  std::error_code error;
  if (!std::filesystem::is_directory(bundle, error))
    return {};
  const std::string name = stem(bundle);
  for (const std::filesystem::path& candidate :
       {bundle / (name + ".so"), bundle / "Contents" / "MacOS" / name})
    if (isRegularFile(candidate))
      return candidate.string();
  return {};
}

std::string bundleVersion(const std::string& bundlePath)
{
  std::error_code error;
  if (bundlePath.empty() || !std::filesystem::is_directory(bundlePath, error))
    return {};
  std::ifstream file(std::filesystem::path(bundlePath) / "version");
  std::string line;
  if (!file || !std::getline(file, line))
    return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.pop_back();
  return line;
}

bool readArchitectures(const std::string& file, std::vector<std::string>& names)
{
  std::ifstream stream(file, std::ios::binary);
  unsigned char ident[EI_NIDENT] = {};
  if (!stream.read(reinterpret_cast<char*>(ident), EI_NIDENT))
    return false;
  if (ident[EI_MAG0] != ELFMAG0 || ident[EI_MAG1] != ELFMAG1 || ident[EI_MAG2] != ELFMAG2 ||
      ident[EI_MAG3] != ELFMAG3)
    return false;
  // e_type (2 bytes) then e_machine (2 bytes), in the file's byte order.
  unsigned char header[4] = {};
  if (!stream.read(reinterpret_cast<char*>(header), sizeof header))
    return false;
  const bool bigEndian = ident[EI_DATA] == ELFDATA2MSB;
  const unsigned machine = bigEndian ? (header[2] << 8) | header[3] : header[2] | (header[3] << 8);
  switch (machine) {
  case EM_386:
    names.push_back("i_386");
    break;
  case EM_X86_64:
    names.push_back("x86_64");
    break;
  case EM_PPC:
    names.push_back("ppc");
    break;
  case EM_PPC64:
    names.push_back("ppc64");
    break;
  default:
    break;
  }
  return true;
}

std::string runningModuleFolder()
{
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&runningModuleFolder), &info) || !info.dli_fname)
    return {};
  // The main program may be reported by the name it was started with; its
  // real file is then taken from the process, never from the current folder.
  std::filesystem::path module(info.dli_fname);
  std::error_code error;
  if (!module.is_absolute())
    module = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !module.is_absolute())
    return {};
  std::string folder = module.parent_path().string();
  if (folder.empty() || folder.back() != '/')
    folder += '/';
  return folder;
}

} // namespace BundleLayout
