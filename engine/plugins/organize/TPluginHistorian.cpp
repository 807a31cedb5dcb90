/*
 * Keeps one list of plug-in keys per context and stores them as repeated "id" values in one
 * section per context. Construction loads the lists, AddPlugin changes them and marks them dirty,
 * and Save, also called on destruction, writes only when they are dirty. The process-wide instance
 * is made and released by the functions registered in kHistorian.
 */
#include "engine/plugins/organize/TPluginHistorian.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TException.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TAppSettings.h"

#include <memory>

namespace {

constexpr const char* kRoot = "lru";
constexpr const char* kIdTag = "id";

std::unique_ptr<TPluginHistorian> g_historian;

const TAutoSetting kHistorian(
    "PluginHistorian", [] { g_historian = std::make_unique<TPluginHistorian>(); },
    [] { g_historian.reset(); });

} // namespace

TPluginHistorian* GetPluginHistorian()
{
  return g_historian.get();
}

QString TPluginHistorian::DefaultFileName()
{
  return TAppSettings::GetSettingFile(QStringLiteral("Cache/lru_plugins.txt"));
}

TPluginHistorian::TPluginHistorian(const QString& file) : m_file(file.isEmpty() ? DefaultFileName() : file)
{
  // Registering the type by name lets the signal's context argument travel through queued
  // connections.
  qRegisterMetaType<EPluginContext>("EPluginContext");
  Load();
}

TPluginHistorian::~TPluginHistorian()
{
  Save();
}

const QList<QByteArray>& TPluginHistorian::GetList(EPluginContext context) const
{
  // A context outside the range is clamped to the first or last list, whereas AddPlugin ignores
  // it.
  const int index = qBound(0, static_cast<int>(context), kPluginContextCount - 1);
  return m_lists[index];
}

void TPluginHistorian::Load()
{
  m_dirty = false;
  TConfig config(QString::fromLatin1(kRoot));
  config.Load(TFileName(m_file)); // a missing or unreadable file leaves the lists empty
  const TConfigKey* root = config.Root().Find(QString::fromLatin1(kRoot));
  for (int i = 0; i < kPluginContextCount; ++i) {
    // Cleared before the section is looked up, so a context missing from the file ends up empty.
    m_lists[i].clear();
    const TConfigKey* section = root ? root->Find(GetPluginContextName(EPluginContext(i))) : nullptr;
    if (!section)
      continue;
    // Reads the n-th "id" until an empty one comes back, so an empty value in the middle would end
    // the list.
    for (int n = 0;; ++n) {
      const QByteArray key = section->GetString8(QString::fromLatin1(kIdTag), QByteArray(), n);
      if (key.isEmpty())
        break;
      m_lists[i].append(key);
    }
  }
}

bool TPluginHistorian::Save()
{
  if (!m_dirty)
    return true;
  // Cleared before the write, so after a failure another attempt is made only once AddPlugin has
  // set it again.
  m_dirty = false;
  TConfig config(QString::fromLatin1(kRoot));
  TConfigKey& root = config.Root().Get(QString::fromLatin1(kRoot));
  for (int i = 0; i < kPluginContextCount; ++i) {
    TConfigKey& section = root.Get(GetPluginContextName(EPluginContext(i)));
    for (int n = 0; n < m_lists[i].size(); ++n)
      section.SetString8(QString::fromLatin1(kIdTag), m_lists[i][n], n);
  }
  // A cache: losing it costs only the order of the menus.
  return ResultOf(QString(), [&] { config.Save(TFileName(m_file)); }).IsOk();
}

void TPluginHistorian::AddPlugin(const QByteArray& key, EPluginContext context)
{
  const int index = static_cast<int>(context);
  if (key.isEmpty() || index < 0 || index >= kPluginContextCount)
    return;
  m_dirty = true;
  QList<QByteArray>& list = m_lists[index];
  // Removing the key first keeps it unique: using C in the list A, B, C gives C, A, B.
  list.removeOne(key);
  list.prepend(key);
  // A loop, because Load does not limit the length and a long file may leave more than one key to
  // drop.
  while (list.size() > kMaxEntries)
    list.removeLast();
  emit SignalAddedPlugin(key, context);
  // The nested call uses kAny and so goes no deeper. A use in a specific context therefore emits
  // the signal twice, the first time before the collecting list has the key.
  if (context != EPluginContext::kAny)
    AddPlugin(key, EPluginContext::kAny);
}
