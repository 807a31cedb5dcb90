#pragma once

class FFileType;

// The file types of attribute trees stored as XML documents and of their
// backups, and the start of the question asked before such a file is
// replaced.
namespace XmlFileTypes {

const FFileType& xmlFile();
const FFileType& xmlBackupFile();

inline constexpr const char* kReplaceQuestion = "Do you want to replace ";

} // namespace XmlFileTypes
