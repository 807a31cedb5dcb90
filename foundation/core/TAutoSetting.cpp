/*
 * Keeps a process-wide list of settings and global objects and drives them through start, saving
 * and shut-down. Each TAutoSetting constructor adds its object to the registry, which also holds
 * the settings root and the write permission. At start the callbacks are run and fed from the
 * loaded files; at the end the write callbacks fill new streams that replace those files, before
 * anything is torn down. Callbacks run inside Guarded, so an exception from one is logged and the
 * pass goes on.
 */
#include "foundation/core/TAutoSetting.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcSettings, "Zodu.Settings")

namespace {

const char* const kGeneralHeader = "General";

// Runs one callback; what it throws is logged, so that one failing setting
// does not keep the others from being read, written or torn down.
template <typename F> void Guarded(const QString& name, const char* step, F&& callback)
{
  try {
    callback();
  } catch (const std::exception& e) {
    qCWarning(lcSettings).noquote() << step << name << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcSettings).noquote() << step << name << "failed";
  }
}

} // namespace

// Every registered setting, in registration order, and the settings state.
class TAutoSettingRegistry
{
public:
  // Built on first use, so a static setting in any source file can register whatever the
  // initialization order. As the registry is complete before that setting's constructor ends, it
  // also outlives static settings, whose destructors still need it.
  static TAutoSettingRegistry& Get()
  {
    static TAutoSettingRegistry registry;
    return registry;
  }

  // Pointers only, not owned: each setting enters itself in its constructor and leaves in its
  // destructor.
  std::vector<TAutoSetting*> settings;
  QString root;
  // SaveOwn and SaveGeneral do not look at this; their callers, Save and SaveAll, must test it
  // first.
  bool canWrite = true;

  QString RootFolder() const
  {
    if (!root.isEmpty())
      return root;
    const QString app = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Sonmira")
                                                                      : QCoreApplication::applicationName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Sonmira/") + app;
  }
  QString FileName(const QString& relative) const { return RootFolder() + QLatin1Char('/') + relative; }

  // Reads a settings file; a file that exists but cannot be read is renamed
  // aside. The answer is empty when there is nothing to read.
  std::unique_ptr<TTaggedInputStream> Load(const QString& relative) const
  {
    const QString file = FileName(relative);
    if (!QFile::exists(file))
      return nullptr;
    auto stream = std::make_unique<TTaggedInputStream>(TTaggedStream::kBinaryMode, TFileName(file));
    if (stream->IsValid())
      return stream;
    const QString aside = file + QStringLiteral(".bad");
    // QFile::rename does not replace an existing file, so an earlier ".bad" has to go first; only
    // the latest one is kept.
    QFile::remove(aside);
    const bool renamed = QFile::rename(file, aside);
    qCWarning(lcSettings).noquote() << "Unreadable settings file" << file
                                    << (renamed ? QStringLiteral("set aside as ") + aside
                                                : QStringLiteral("could not be set aside"));
    return nullptr;
  }

  static void Read(const TAutoSetting& setting, TTaggedInputStream* stream, bool inSection)
  {
    // The bytes of a stream with nothing written to it, made once. A callback without stored data
    // thus still reads from a well-formed stream and needs no special case.
    static const QByteArray kEmpty =
        TTaggedOutputStream(TTaggedStream::kBinaryMode, QString()).GetAsByteArray();
    if (stream) {
      // One stream serves many settings, and the previous callback may have left it anywhere, so
      // every read starts from the top.
      stream->MoveToDataStart();
      if (!inSection || stream->MoveDown(setting.m_name.toUtf8().constData())) {
        // If the callback throws, Guarded still returns normally and the reading ends here; the
        // callback is not run again on the empty stream.
        Guarded(setting.m_name, "Reading", [&] { setting.m_read(*stream); });
        return;
      }
    }
    TTaggedInputStream empty(TTaggedStream::kBinaryMode, kEmpty);
    Guarded(setting.m_name, "Reading", [&] { setting.m_read(empty); });
  }

  bool SaveGeneral(const TTaggedInputStream* previous) const
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, kGeneralHeader);
    QSet<QByteArray> owned;
    for (auto it = settings.rbegin(); it != settings.rend(); ++it) {
      const TAutoSetting& setting = **it;
      // Leaves out settings with their own file, nameless ones and pure global objects or
      // procedures. A setting with only a read callback passes and claims its name, so its old
      // group is not copied back below.
      if (setting.HasOwnFile() || setting.m_name.isEmpty() || (!setting.m_write && !setting.m_read))
        continue;
      const QByteArray name = setting.m_name.toUtf8();
      owned.insert(name);
      // Back to the top for each setting, so that groups become siblings and not children of the
      // group written before.
      out.MoveToDataStart();
      out.MoveDown(name.constData());
      if (setting.m_write)
        Guarded(setting.m_name, "Writing", [&] { setting.m_write(out); });
    }
    if (previous) {
      // Groups of settings not registered in this run are kept.
      out.MoveToDataStart();
      // Walks the children of the current section, so previous must still stand at its top, as a
      // stream fresh from Load does; one already used for reading would not do.
      for (const auto& section : previous->GetCurrentSection()->Children())
        if (!owned.contains(section->Name()))
          out.CopySection(section);
    }
    out.CloseWriting();
    return out.SaveAs(TFileName(FileName(TAutoSetting::kGeneralFile)));
  }

  // The setting must have a write callback. Calling an empty one would throw, Guarded would log
  // it, and a file without the setting's values would still be saved.
  bool SaveOwn(const TAutoSetting& setting) const
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, setting.m_streamName);
    Guarded(setting.m_name, "Writing", [&] { setting.m_write(out); });
    out.CloseWriting();
    return out.SaveAs(TFileName(FileName(setting.m_file)));
  }

  bool SaveAll() const
  {
    if (!canWrite)
      return false;
    bool ok = true;
    for (auto it = settings.rbegin(); it != settings.rend(); ++it)
      if ((*it)->HasOwnFile() && (*it)->m_write)
        ok = SaveOwn(**it) && ok;
    const auto previous = Load(TAutoSetting::kGeneralFile);
    return SaveGeneral(previous.get()) && ok;
  }
};

TAutoSetting::TAutoSetting(const char* name, TReadProc read, TWriteProc write)
    : m_name(QString::fromUtf8(name ? name : "")), m_read(std::move(read)), m_write(std::move(write))
{
  Register();
}

TAutoSetting::TAutoSetting(const char* name, TProc create, TProc destroy)
    : m_name(QString::fromUtf8(name ? name : "")), m_create(std::move(create)), m_destroy(std::move(destroy))
{
  Register();
}

// The unused nullptr argument only tells this form from the create and destroy one, whose
// callbacks have the same type. The difference matters at start: start procedures run after all
// create callbacks.
TAutoSetting::TAutoSetting(const char* name, TProc start, TProc end, std::nullptr_t)
    : m_name(QString::fromUtf8(name ? name : "")), m_start(std::move(start)), m_end(std::move(end))
{
  Register();
}

// The one form that fills m_file, which HasOwnFile goes by; with a null or empty file name the
// setting falls back to a group of the general file.
TAutoSetting::TAutoSetting(const char* name, TReadProc read, TWriteProc write, const char* streamName,
                           const char* file, const QString& displayName, int flags)
    : m_name(QString::fromUtf8(name ? name : "")), m_read(std::move(read)), m_write(std::move(write)),
      m_streamName(QString::fromUtf8(streamName ? streamName : "")),
      m_file(QString::fromUtf8(file ? file : "")), m_displayName(displayName), m_flags(flags)
{
  Register();
}

TAutoSetting::TAutoSetting(TProc create, TProc destroy)
    : TAutoSetting(nullptr, std::move(create), std::move(destroy))
{
}

// A setting destroyed before DeleteGlobalObjects is no longer in the list, so its write, end and
// destroy callbacks do not run there.
TAutoSetting::~TAutoSetting()
{
  auto& settings = TAutoSettingRegistry::Get().settings;
  settings.erase(std::remove(settings.begin(), settings.end(), this), settings.end());
}

void TAutoSetting::Register()
{
  TAutoSettingRegistry::Get().settings.push_back(this);
}

QString TAutoSetting::GetFileName() const
{
  if (HasOwnFile())
    return TAutoSettingRegistry::Get().FileName(m_file);
  if (m_read || m_write)
    return TAutoSettingRegistry::Get().FileName(kGeneralFile);
  return QString();
}

bool TAutoSetting::Save(bool andFlush) const
{
  const auto& registry = TAutoSettingRegistry::Get();
  // True here means only that nothing was attempted; the write callback runs when
  // DeleteGlobalObjects saves everything.
  if (!andFlush)
    return true;
  if (!registry.canWrite || !m_write)
    return false;
  if (HasOwnFile())
    return registry.SaveOwn(*this);
  // The general file is rewritten whole, so it is loaded again first to carry over groups that no
  // setting of this run owns. The write callbacks of all other general settings run as well.
  const auto previous = registry.Load(kGeneralFile);
  return registry.SaveGeneral(previous.get());
}

void TAutoSetting::CreateGlobalObjects()
{
  auto& registry = TAutoSettingRegistry::Get();
  // Copies: a callback may register or remove settings.
  const std::vector<TAutoSetting*> settings = registry.settings;
  // A full pass of its own, so that start and read callbacks can use any global object, whichever
  // order the settings were registered in.
  for (TAutoSetting* setting : settings)
    if (setting->m_create)
      Guarded(setting->m_name, "Creating", setting->m_create);

  // Loaded only after the create callbacks, so a root folder set by one of them already counts.
  const auto general = registry.Load(kGeneralFile);
  QMap<QString, std::shared_ptr<TTaggedInputStream>> ownFiles;
  for (TAutoSetting* setting : settings) {
    if (setting->m_start)
      Guarded(setting->m_name, "Starting", setting->m_start);
    if (!setting->m_read)
      continue;
    if (setting->HasOwnFile()) {
      // Testing for the key and not for a stream means a missing or unreadable file, stored as
      // null, is tried once only, even when several settings name it.
      if (!ownFiles.contains(setting->m_file))
        ownFiles.insert(setting->m_file, std::shared_ptr<TTaggedInputStream>(registry.Load(setting->m_file)));
      TAutoSettingRegistry::Read(*setting, ownFiles.value(setting->m_file).get(), false);
    } else {
      TAutoSettingRegistry::Read(*setting, general.get(), true);
    }
  }
}

void TAutoSetting::DeleteGlobalObjects()
{
  auto& registry = TAutoSettingRegistry::Get();
  const std::vector<TAutoSetting*> settings = registry.settings;
  // Saving comes before the loop below because write callbacks may need the objects it destroys.
  // Testing canWrite here avoids the warning when writing is merely forbidden, as SaveAll answers
  // false then too.
  if (registry.canWrite && !registry.SaveAll())
    qCWarning(lcSettings) << "Some settings files could not be written";
  for (auto it = settings.rbegin(); it != settings.rend(); ++it) {
    if ((*it)->m_end)
      Guarded((*it)->m_name, "Ending", (*it)->m_end);
    if ((*it)->m_destroy)
      Guarded((*it)->m_name, "Destroying", (*it)->m_destroy);
  }
}

void TAutoSetting::SetSettingsRoot(const QString& folder)
{
  // cleanPath drops a trailing slash, and FileName adds its own. An empty folder stays empty,
  // which makes RootFolder use the default again.
  TAutoSettingRegistry::Get().root = QDir::cleanPath(folder);
}

QString TAutoSetting::GetSettingsRoot()
{
  return TAutoSettingRegistry::Get().RootFolder();
}

void TAutoSetting::SetCanWriteSettings(bool canWrite)
{
  TAutoSettingRegistry::Get().canWrite = canWrite;
}

bool TAutoSetting::CanWriteSettings()
{
  return TAutoSettingRegistry::Get().canWrite;
}

bool TAutoSetting::IsRegistered(const QString& name)
{
  const std::vector<TAutoSetting*>& settings = TAutoSettingRegistry::Get().settings;
  return std::any_of(settings.begin(), settings.end(),
                     [&](const TAutoSetting* s) { return s->GetName() == name; });
}
