/*
 * Keeps the module list in one function-local object behind a mutex. Append adds in call order
 * without looking for duplicates, and Entries returns a copy that later changes do not touch.
 */
#include "engine/plugins/scan/TPlugInDLL.h"

#include <mutex>

namespace {

struct TList
{
  std::mutex mutex;
  std::vector<TPlugInDLL> entries;
};

TList& List()
{
  static TList s_list;
  return s_list;
}

} // namespace

namespace PluginDllList {

void Append(const TPlugInDLL& entry)
{
  std::lock_guard<std::mutex> guard(List().mutex);
  List().entries.push_back(entry);
}

std::vector<TPlugInDLL> Entries()
{
  std::lock_guard<std::mutex> guard(List().mutex);
  return List().entries;
}

void Clear()
{
  std::lock_guard<std::mutex> guard(List().mutex);
  List().entries.clear();
}

} // namespace PluginDllList
