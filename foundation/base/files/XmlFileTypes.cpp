/*
 * Hands out two file-type records, each built on its first request and then shared by reference.
 */
#include "foundation/base/files/XmlFileTypes.h"

#include "foundation/base/files/FFileType.h"

namespace XmlFileTypes {

const FFileType& xmlFile()
{
  static const FFileType type(u"Vantorell XML File", u"TEXT", u"xml", u"xml");
  return type;
}

const FFileType& xmlBackupFile()
{
  static const FFileType type(u"Vantorell XML File (Backup)", u"TEXT", u"xml.backup", u"xml.backup");
  return type;
}

} // namespace XmlFileTypes
