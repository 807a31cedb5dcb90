#include "foundation/base/host/DefaultsFile.h"

#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/files/XmlFileTypes.h"
#include "foundation/base/host/HostContext.h"
#include "foundation/base/host/TranslatableText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TranslatableText s_replaceQuestion{u"Do you want to replace "};

// The file of a settings name in a special folder, created when missing.
bool settingsPath(const char16_t* name, std::int32_t folderKind, const char16_t* suffix, std::string& native)
{
  FNPath folder(FPath::kFolder);
  if (!name || !*name || !DefaultsFile::specialFolder(folderKind, nullptr, folder))
    return false;
  std::u16string fileName(name);
  if (suffix)
    fileName += suffix;
  FNPath path(fileName.c_str(), folder, FPath::kFile);
  path.setFileType(XmlFileTypes::xmlFile());
  path.adjustExtension(false);
  char buffer[FNPath::kNativeLimit] = {};
  path.getNativePath(buffer);
  native = buffer;
  return !native.empty();
}

bool exists(const std::string& path)
{
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

bool userAgreesToReplace(const char16_t* name)
{
  Alert::IDialog* dialog = HostContext::instance().dialog();
  if (!dialog)
    return false;
  Alert::DialogRequest request;
  request.kind = 1;
  request.message = s_replaceQuestion.GetTranslated();
  request.message += name;
  request.message += u"?";
  request.buttons[0] = CommonTexts::translated(u"Replace");
  request.buttons[1] = CommonTexts::translated(u"Cancel");
  return dialog->ask(request).result == 0;
}

// All bytes to a new file beside the target, flushed to the disk; the
// temporary name on success.
bool writeTemporary(const std::string& target, const char* data, std::size_t size, std::string& temporary)
{
  std::string pattern = target + ".XXXXXX";
  const int file = ::mkstemp(pattern.data());
  if (file < 0)
    return false;
  bool written = true;
  for (std::size_t done = 0; written && done < size;) {
    const ssize_t count = ::write(file, data + done, size - done);
    if (count < 0 && errno == EINTR)
      continue;
    written = count > 0;
    done += written ? static_cast<std::size_t>(count) : 0;
  }
  written = written && ::fchmod(file, 0644) == 0 && ::fsync(file) == 0;
  written = ::close(file) == 0 && written;
  if (!written) {
    ::unlink(pattern.c_str());
    return false;
  }
  temporary = pattern;
  return true;
}

} // namespace

bool saveDefaultsFile(const char16_t* name, const char* rootName, CmObject& object, bool ask)
{
  std::string target;
  if (!settingsPath(name, 1, nullptr, target))
    return false;
  const bool existed = exists(target);
  if (ask && existed && !userAgreesToReplace(name))
    return false;

  FMemoryStream document;
  if (!FXmlArchive::writeDefaults(document, rootName, object))
    return false;
  std::string backup;
  if (existed && !settingsPath(name, 1, u"_old", backup))
    backup.clear();
  return DefaultsFile::replaceFile(target, document.getData(), static_cast<std::size_t>(document.getSize()),
                                   backup);
}

namespace DefaultsFile {

bool specialFolder(std::int32_t kind, const char16_t* subFolder, FNPath& folder)
{
  // A standard folder the application has not set would make the path
  // relative to the file-system root.
  char native[FNPath::kNativeLimit] = {};
  StandardFolders::instance().folders[kind == 1 ? 2 : 1].getNativePath(native);
  if (!*native || (kind != 1 && kind != 3))
    return false;
  return folder.setSpecialFolder(kind, subFolder, true);
}

bool replaceFile(const std::string& target, const void* data, std::size_t size, const std::string& backupPath)
{
  std::string temporary;
  if (!writeTemporary(target, static_cast<const char*>(data), size, temporary))
    return false;
  // The old file stays reachable under the backup name until the new one
  // is in place; the rename itself replaces the file in one step.
  std::string backup = backupPath;
  if (!backup.empty() && exists(target)) {
    ::unlink(backup.c_str());
    if (::link(target.c_str(), backup.c_str()) != 0)
      backup.clear();
  } else {
    backup.clear();
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    if (!backup.empty())
      ::unlink(backup.c_str());
    return false;
  }
  if (!backup.empty())
    ::unlink(backup.c_str());
  if (const int folder = ::open(target.substr(0, target.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY);
      folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool readFile(const std::string& path, const char* rootName, CmObject* object)
{
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    return false;
  std::string bytes;
  char block[65536];
  for (std::size_t count; (count = std::fread(block, 1, sizeof block, file)) > 0;)
    bytes.append(block, count);
  std::fclose(file);
  FMemoryStream stream;
  stream.writeRaw(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  stream.rewind();
  return FXmlArchive::readDefaults(stream, rootName, object);
}

} // namespace DefaultsFile

bool loadDefaultsFile(const char16_t* name, const char* rootName, CmObject* object)
{
  for (std::int32_t folderKind : {1, 3}) {
    std::string path;
    if (!settingsPath(name, folderKind, nullptr, path))
      continue;
    if (exists(path))
      return DefaultsFile::readFile(path, rootName, object);
  }
  return false;
}
