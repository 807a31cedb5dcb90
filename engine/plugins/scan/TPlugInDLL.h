#pragma once

#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One registered plug-in module or shell member of the module list.
struct TPlugInDLL
{
  enum EKind
  {
    kOffline = 2,
    kRealTime = 3
  };

  TFileName file;
  QString name; // the file title, or the member's name
  QByteArray uniqueId;
  int kind = kRealTime;
  bool shellMember = false;

  // Entries are the same module when their paths are, without regard to case.
  bool IsSameFile(const TPlugInDLL& other) const
  {
    return file.qString().compare(other.file.qString(), Qt::CaseInsensitive) == 0;
  }
};

// The process-wide module list ("PluginDllList"), filled by the start-up
// scan and kept until the process ends. Any thread.
namespace PluginDllList {
void Append(const TPlugInDLL& entry);
std::vector<TPlugInDLL> Entries();
void Clear();
} // namespace PluginDllList
