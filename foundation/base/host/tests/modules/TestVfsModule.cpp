// A module offering one "VirtualFileSystem" component: it mounts archives
// of lines "/inner/path=content" held in memory. It stands alone, using only
// the interface layouts.
#include "foundation/base/IBStream.h"
#include "foundation/base/files/IVirtualFileSystem.h"
#include "foundation/base/host/tests/modules/ModuleObjects.h"

#include <cstring>
#include <map>
#include <string>

namespace {

std::string narrow(IPath2* path)
{
  char16_t buffer[IPath2::kBufferUnits] = {};
  path->getPath(buffer);
  std::string text;
  for (int i = 0; buffer[i]; ++i)
    text += static_cast<char>(buffer[i]);
  // A "vfs" path arrives whole: the item lies after the archive's closing "//".
  const std::size_t separator = text.rfind("//");
  return separator != std::string::npos && separator > 0 ? text.substr(separator + 1) : text;
}

class TextStream : public Counted<IBStream>
{
public:
  explicit TextStream(std::string text) : m_text(std::move(text)) {}
  ResultCode read(void* buffer, std::int32_t bytes, std::int32_t* done) override
  {
    const std::size_t count = std::min<std::size_t>(bytes, m_text.size() - m_position);
    std::memcpy(buffer, m_text.data() + m_position, count);
    m_position += count;
    if (done)
      *done = static_cast<std::int32_t>(count);
    return resultOk;
  }
  ResultCode write(void*, std::int32_t, std::int32_t* done) override
  {
    if (done)
      *done = 0;
    return resultFalse;
  }
  ResultCode seek(std::int64_t position, std::int32_t, std::int64_t* result) override
  {
    m_position = std::min<std::size_t>(static_cast<std::size_t>(position), m_text.size());
    if (result)
      *result = static_cast<std::int64_t>(m_position);
    return resultOk;
  }
  ResultCode tell(std::int64_t* position) override
  {
    *position = static_cast<std::int64_t>(m_position);
    return resultOk;
  }

private:
  std::string m_text;
  std::size_t m_position = 0;
};

class MemoryFileSystem : public Counted<IVirtualFileSystem>
{
public:
  explicit MemoryFileSystem(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
  ResultCode openRead(IPath2* path, std::int32_t, IBStream** stream) override
  {
    auto found = m_files.find(narrow(path));
    if (found == m_files.end())
      return resultFalse;
    *stream = new TextStream(found->second);
    return resultOk;
  }
  ResultCode exists(IPath2* path, std::int32_t) override
  {
    return m_files.count(narrow(path)) ? resultOk : resultFalse;
  }
  ResultCode getSize(IPath2* path, std::int64_t* size) override
  {
    auto found = m_files.find(narrow(path));
    if (found == m_files.end())
      return resultFalse;
    *size = static_cast<std::int64_t>(found->second.size());
    return resultOk;
  }
  IVirtualFileIterator* newIterator(std::uint8_t, IPath2*) override { return nullptr; }
  ResultCode openWrite(IPath2*, std::int32_t, IBStream**) override { return resultFalse; }
  ResultCode remove(IPath2*, std::int32_t) override { return resultFalse; }
  ResultCode rename(IPath2*, const char16_t*) override { return resultFalse; }
  ResultCode move(IPath2*, IPath2*, std::uint8_t) override { return resultFalse; }
  ResultCode createFolder(IPath2*, std::int32_t) override { return resultFalse; }

private:
  std::map<std::string, std::string> m_files;
};

class MemoryArchivePlugin : public Counted<IVirtualFileSystemPlugin>
{
public:
  ResultCode initialize(FUnknown*) override { return resultOk; }
  ResultCode reserved() override { return resultOk; }
  ResultCode getFileType(PathFileTypeRecord* type) override
  {
    std::memset(type, 0, sizeof *type);
    std::strcpy(type->dosType, "marc");
    std::strcpy(type->name, "Memory archive");
    return resultOk;
  }
  ResultCode canDo(const char* capability) override
  {
    return std::strcmp(capability, "CanRead") == 0 ? resultOk : resultFalse;
  }
  IVirtualFileSystem* mount(IBStream* archive) override
  {
    std::string text;
    char block[256];
    std::int32_t done = 0;
    while (archive->read(block, sizeof block, &done) == resultOk && done > 0)
      text.append(block, static_cast<std::size_t>(done));
    std::map<std::string, std::string> files;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos)
        end = text.size();
      const std::string line = text.substr(start, end - start);
      const std::size_t equals = line.find('=');
      if (equals != std::string::npos)
        files[line.substr(0, equals)] = line.substr(equals + 1);
      start = end + 1;
    }
    return files.empty() ? nullptr : new MemoryFileSystem(files);
  }
};

class Factory : public SingleClassFactory
{
public:
  Factory() : SingleClassFactory(0xB0, "VirtualFileSystem", "Memory Archive") {}

protected:
  FUnknown* make() override { return new MemoryArchivePlugin; }
};

} // namespace

MODULE_EXPORT bool bundleEntry(void* bundle)
{
  return bundle != nullptr;
}

MODULE_EXPORT bool bundleExit()
{
  return true;
}

MODULE_EXPORT Qbx::IPluginFactory* GetPluginFactory()
{
  return new Factory;
}
