/*
 * Loads a restoration library through QLibrary, resolves its entry points and asks for method
 * records by rising index until one comes back without a name. Those records fill the method list
 * and the id-to-index map; processing then goes by index, while callers look methods up by id. A
 * function-local holder keeps the program's instance, which is created on the first request and
 * destroyed on release.
 */
#include "engine/restorer/TWaveformRestorer.h"

#include "foundation/core/ApplicationPaths.h"

#include <cstring>

TWaveformRestorer::TWaveformRestorer(const QString& path) : QLibrary(path)
{
  // Symbols are resolved while loading, so a library with an unresolved reference fails here and
  // not in the middle of a repair.
  setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!load())
    return;
  m_init = reinterpret_cast<TRestorationInit>(resolve("init"));
  m_describe = reinterpret_cast<TRestorationDescribe>(resolve("getMethodDescription"));
  m_process = reinterpret_cast<TRestorationProcess>(resolve("process"));
  TRestorationMethodInfo info;
  for (int index = 0; Describe(index, info); ++index) {
    TRestorationMethod method;
    method.index = index;
    method.id = info.id;
    method.name = QString::fromUtf8(info.name);
    method.description = info.description ? QString::fromUtf8(info.description) : QString();
    method.contextBeforeMs = info.contextBeforeMs;
    method.contextAfterMs = info.contextAfterMs;
    m_methods.push_back(method);
    // emplace keeps the first index when two methods carry the same id.
    m_indexById.emplace(info.id, index);
  }
}

TWaveformRestorer::~TWaveformRestorer()
{
  if (isLoaded())
    unload();
}

bool TWaveformRestorer::Describe(int index, TRestorationMethodInfo& info) const
{
  // The zeroed record is what ends the constructor's loop: a bundle leaves it alone for an index
  // past its table, so the name stays null.
  std::memset(&info, 0, sizeof info);
  info.index = index;
  if (!m_describe)
    return false;
  m_describe(&info);
  return info.name && info.name[0] != '\0';
}

int TWaveformRestorer::IndexOfId(qint64 id) const
{
  const auto found = m_indexById.find(id);
  return found == m_indexById.end() ? -1 : found->second;
}

void TWaveformRestorer::InitOnce(quint64 windowId, TRestorationResultCallback callback)
{
  if (m_initialised || !m_init)
    return;
  m_init(windowId, callback);
  m_initialised = true;
}

int TWaveformRestorer::Process(float** channels, int channelCount, int rate, int offset, int length,
                               int method, int* before, int* after) const
{
  if (!m_process)
    return -1;
  return m_process(0, channels, channelCount, rate, offset, length, method, before, after);
}

QString WaveformRestorerPath()
{
  return ResolveApplicationRelative(SystemLibraryRelPath(OsLibraryFileName(QStringLiteral("Vorlinde"))));
}

namespace {

struct TRestorerHolder
{
  bool tried = false;
  std::unique_ptr<TWaveformRestorer> restorer;
};

TRestorerHolder& Holder()
{
  static TRestorerHolder holder;
  return holder;
}

} // namespace

TWaveformRestorer* GetWaveformRestorer()
{
  TRestorerHolder& holder = Holder();
  // The flag is set before loading, so a failed load is not repeated. It also outlives
  // ReleaseWaveformRestorer, after which this answers null.
  if (!holder.tried) {
    holder.tried = true;
    auto restorer = std::make_unique<TWaveformRestorer>(WaveformRestorerPath());
    if (restorer->isLoaded() && restorer->IsUsable())
      holder.restorer = std::move(restorer);
  }
  return holder.restorer.get();
}

void ReleaseWaveformRestorer()
{
  Holder().restorer.reset();
}
