/*
 * Keeps one browsing state per filter flag in a single global map and moves that map to and from
 * the settings. A lookup by flag builds a temporary state as its key and hands out the entry the
 * map holds, so changes made through that pointer are what the next write stores. A folder can
 * have two homes, the state and the document factory of its flag; setting it fills both, and
 * reading it prefers the factory.
 */
#include "gui/filebrowser/TFileBrowserMemento.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"

#include <QStandardPaths>

TFlexHashMap<TFileBrowserMemento> g_fileBrowserStates([] { return new TFileBrowserMemento(0); });

namespace {
TAutoSetting s_fileBrowserStatesSetting("FileBrowser2", ReadFileBrowserStates, WriteFileBrowserStates);

TDocFactory* FactoryOfFlag(int flag)
{
  // Flag 0 has no document type, so its folder lives in the state alone.
  return flag ? TDocManager::Instance().FindFactoryOfType(flag) : nullptr;
}
} // namespace

TFileName TFileBrowserMemento::RelatedPath() const
{
  TFileName folder = m_folder;
  // A factory's path replaces m_folder even when that path is empty: such a flag then falls
  // through to the documents folder, not back to m_folder.
  if (TDocFactory* factory = FactoryOfFlag(m_flag))
    folder = TFileName(factory->GetOpenPath());
  if (folder.IsEmpty() || !TFile::Exist(folder, TFile::kFolderOnly))
    folder = TFileName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  folder.EnsurePortableSeparators();
  return folder;
}

void TFileBrowserMemento::SetRelatedPath(const TFileName& folder)
{
  m_folder = folder;
  if (TDocFactory* factory = FactoryOfFlag(m_flag))
    factory->SetOpenPath(folder.qString());
}

void TFileBrowserMemento::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(m_filterText, "fil");
  stream.SetValue(m_folder, "Pat");
  stream.SetValue(m_autoPlay, "aut");
  stream.SetValue(m_flag, "flt");
}

bool TFileBrowserMemento::RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  m_filterText = stream.GetValue(m_filterText, "fil");
  m_folder = stream.GetValue(m_folder, "Pat");
  m_autoPlay = stream.GetValue(m_autoPlay, "aut");
  // The flag is the hash and the comparison key, so this line decides which flag the restored
  // state answers for.
  m_flag = stream.GetValue(m_flag, "flt");
  return true;
}

TFileBrowserMemento* FindFileBrowserState(int flag)
{
  return g_fileBrowserStates.FindEqualOrCreate(TFileBrowserMemento(flag));
}

void ReadFileBrowserStates(TTaggedInputStream& stream)
{
  g_fileBrowserStates.RestoreState(stream, nullptr, "sta", 0);
}

void WriteFileBrowserStates(TTaggedOutputStream& stream)
{
  g_fileBrowserStates.WriteState(stream, nullptr, "sta", 0);
}
