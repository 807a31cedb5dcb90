/*
 * Keeps program names per plug-in file and instance in one static list. GetProgramNameList
 * searches by file and instance, then falls back to the file's template, and only when that is
 * missing too looks the file up among the scanned plug-ins and reads the names.
 * UpdateCurrentProgramName changes a single entry of an existing list, and ForgetProgramNames
 * drops an instance's list but leaves the template for later instances.
 */
#include "engine/plugins/presets/TQbxProgramNameList.h"

#include "engine/plugins/presets/Qbx2ProgramFiles.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/plugins/scan/TPlugInDLL.h"
#include "foundation/base/plugins/AEffect.h"

#include <QCoreApplication>

#include <list>

namespace {

std::list<TQbxProgramNameList>& Lists()
{
  // Callers keep pointers to elements, so the container must not move them when it grows; a
  // std::list does not.
  static std::list<TQbxProgramNameList> lists;
  return lists;
}

bool SameFile(const QString& a, const QString& b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

TQbxProgramNameList* Find(const QString& file, AEffect* instance)
{
  for (TQbxProgramNameList& list : Lists())
    if (SameFile(list.File(), file) && list.Instance() == instance)
      return &list;
  return nullptr;
}

// The result points into entries, so the caller's vector must outlive it.
const TPlugInDLL* ScannedFile(const QString& file, std::vector<TPlugInDLL>& entries)
{
  entries = PluginDllList::Entries();
  for (const TPlugInDLL& entry : entries)
    if (SameFile(entry.file.qString(), file))
      return &entry;
  return nullptr;
}

// The names, read from a second instance so that the live one is not moved
// through its programs.
QStringList ReadNames(const TPlugInDLL& scanned, AEffect* live)
{
  QStringList names;
  TQbxShell shell;
  const TPluginRef ref = TPluginRef::Create(scanned.name, kPluginTypeQbx2, scanned.uniqueId);
  if (InitQbxPlugin(shell, ref, scanned.file.qString(), 512, 0).IsOk() && shell.HasInstance()) {
    AEffect* second = shell.Instance()->Effect();
    // Declared after shell, so the lock is released before the shell is destroyed.
    std::lock_guard guard(shell.Instance()->Lock());
    for (int i = 0; i < second->programCount; ++i) {
      char buffer[257] = {};
      // The indexed request takes the program number as its index argument and does not change the
      // live program; kSetProgram below takes it as its value argument and goes to the second
      // instance alone.
      if (live && live->dispatch(live, QbxOpcode::kGetProgramNameIndexed, i, 0, buffer, 0) != 0) {
        buffer[256] = '\0';
        names << QString::fromLocal8Bit(buffer);
      } else {
        second->dispatch(second, QbxOpcode::kSetProgram, 0, i, nullptr, 0);
        names << Qbx2ProgramFiles::CurrentProgramName(second);
      }
    }
    return names;
  }
  // No second instance could be opened: numbered names from 1 stand in, so three programs give
  // "Program 1" to "Program 3". Without a live instance the list stays empty.
  for (int i = 1; live && i <= live->programCount; ++i)
    names << QCoreApplication::translate("Qbx2Presets", "Program %1", "QBX preset").arg(i);
  return names;
}

} // namespace

TQbxProgramNameList* GetProgramNameList(const QString& pluginFile, AEffect* instance, bool create)
{
  if (TQbxProgramNameList* found = Find(pluginFile, instance))
    return found;
  if (!create)
    return nullptr;
  if (TQbxProgramNameList* templ = Find(pluginFile, nullptr)) {
    Lists().emplace_back(*templ);
    Lists().back().m_instance = instance;
    return &Lists().back();
  }
  Lists().emplace_back(pluginFile, nullptr);
  TQbxProgramNameList* templ = &Lists().back();
  std::vector<TPlugInDLL> entries;
  const TPlugInDLL* scanned = ScannedFile(pluginFile, entries);
  if (!scanned)
    return nullptr; // the empty template serves the next requests
  templ->m_names = ReadNames(*scanned, instance);
  Lists().emplace_back(*templ);
  Lists().back().m_instance = instance;
  return &Lists().back();
}

void ForgetProgramNames(const QString& pluginFile, AEffect* instance)
{
  // A null instance removes nothing, which is what protects the templates.
  Lists().remove_if([&](const TQbxProgramNameList& list) {
    return instance && list.Instance() == instance && SameFile(list.File(), pluginFile);
  });
}

void UpdateCurrentProgramName(const QString& pluginFile, AEffect* instance)
{
  TQbxProgramNameList* list = Find(pluginFile, instance);
  if (!list || !instance)
    return;
  const int current = int(instance->dispatch(instance, QbxOpcode::kGetProgram, 0, 0, nullptr, 0));
  if (current >= 0 && current < list->Names().size())
    list->Names()[current] = Qbx2ProgramFiles::CurrentProgramName(instance);
}
