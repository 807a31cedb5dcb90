#pragma once

#include <cstddef>
#include <string>

#include <cstdint>

class CmObject;
class FNPath;

// Settings files: an object's attribute form kept as an XML document named
// after a settings name in the application's folder (special folder 1),
// read back from there or, failing that, from the settings folder.
//
// Saving writes the whole document to a temporary file in the same folder, flushed
// to the disk, and only then puts it in place of the old file, so a failed
// save leaves the old file as it was. While the file is replaced a backup
// of it is kept under the name followed by "_old", removed once the new
// file is in place. With `ask`, an existing file is replaced only when the
// user agrees.
bool saveDefaultsFile(const char16_t* name, const char* rootName, CmObject& object, bool ask);
bool loadDefaultsFile(const char16_t* name, const char* rootName, CmObject* object);

namespace DefaultsFile {

// The application's folder (1) or the settings folder (3) with an optional
// sub-folder, made when missing; false while the application has not set
// that folder.
bool specialFolder(std::int32_t kind, const char16_t* subFolder, FNPath& folder);

// The file halves, by native path: the bytes put in place of the file
// through a flushed temporary file beside it (the old file linked to
// `backup` meanwhile, when that is not empty), and a document read into
// the object.
bool replaceFile(const std::string& path, const void* data, std::size_t size, const std::string& backup);
bool readFile(const std::string& path, const char* rootName, CmObject* object);

} // namespace DefaultsFile
