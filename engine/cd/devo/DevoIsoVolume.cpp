#include "engine/cd/devo/DevoIsoVolume.h"

#include "engine/cd/devo/DevoIsoFileTree.h"

// libisofs's own form of the data source record, the one its header
// declares; libburn's header keeps the same record in its namespace.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kMaxVolumeName = 32;

bool IsoStarted()
{
  static const bool started = [] {
    if (iso_init() < 0)
      return false;
    iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"),
                            const_cast<char*>("sonmira: "));
    // Names on disk are UTF-8 whatever the process locale says.
    iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
    return true;
  }();
  return started;
}

QString IsoReason(int code)
{
  return QString::fromLocal8Bit(iso_error_to_msg(code));
}

// The first symbolic link in the tree, or an empty text.
QString FirstSymbolicLink(const QString& folder)
{
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (QFileInfo(path).isSymLink())
      return path;
  }
  return {};
}

} // namespace

struct TDevoIsoVolume::TState
{
  IsoImage* image = nullptr;
  IsoWriteOpts* opts = nullptr;
  burn_source* source = nullptr;

  ~TState()
  {
    // Freeing the source ends libisofs's writer thread, read to the end or not.
    if (source)
      burn::burn_source_free(reinterpret_cast<burn::burn_source*>(source));
    if (opts)
      iso_write_opts_free(opts);
    if (image)
      iso_image_unref(image);
  }
};

TDevoIsoVolume::TDevoIsoVolume(std::unique_ptr<TState> state) : m_state(std::move(state)) {}
TDevoIsoVolume::TDevoIsoVolume(TDevoIsoVolume&&) noexcept = default;
TDevoIsoVolume& TDevoIsoVolume::operator=(TDevoIsoVolume&&) noexcept = default;
TDevoIsoVolume::~TDevoIsoVolume() = default;

burn_source* TDevoIsoVolume::Source() const
{
  return m_state->source;
}

qint64 TDevoIsoVolume::Bytes() const
{
  return qint64(m_state->source->get_size(m_state->source));
}

TResult<TDevoIsoVolume> TDevoIsoVolume::Make(const TDevoDataSession& session)
{
  const QString folder = QDir::cleanPath(session.sourceFolder);
  if (!QFileInfo(folder).isDir())
    return TError{QStringLiteral("The folder “%1” to write does not exist.").arg(folder)};
  if (session.volumeName.isEmpty() || session.volumeName.size() > kMaxVolumeName)
    return TError{QStringLiteral("The volume name must have 1 to %1 characters.").arg(kMaxVolumeName)};
  if (const QString link = FirstSymbolicLink(folder); !link.isEmpty())
    return TError{QStringLiteral("A symbolic link (alias or shortcut) has been found. It was not imported.") +
                  QStringLiteral(" (“%1”)").arg(link)};
  if (!IsoStarted())
    return TError{QStringLiteral("The ISO 9660 library could not be started.")};

  auto state = std::make_unique<TState>();
  const QByteArray name = session.volumeName.toUtf8();
  if (int code = iso_image_new(name.constData(), &state->image); code < 0)
    return TError{QStringLiteral("The volume could not be made: %1").arg(IsoReason(code))};
  QString failedPath;
  if (int code = AddDevoIsoFolder(state->image, iso_image_get_root(state->image), folder, failedPath);
      code < 0)
    return TError{QStringLiteral("The folder “%1” could not be read: %2").arg(failedPath, IsoReason(code))};

  // Rock Ridge keeps the names and the tree as they are on disk, Joliet
  // keeps them for readers without Rock Ridge; level 3 takes files of any
  // size.
  if (int code = iso_write_opts_new(&state->opts, 0); code < 0)
    return TError{QStringLiteral("The volume could not be made: %1").arg(IsoReason(code))};
  iso_write_opts_set_iso_level(state->opts, 3);
  iso_write_opts_set_rockridge(state->opts, 1);
  iso_write_opts_set_joliet(state->opts, 1);
  iso_write_opts_set_joliet_long_names(state->opts, 1);
  iso_write_opts_set_joliet_longer_paths(state->opts, 1);
  iso_write_opts_set_allow_deep_paths(state->opts, 1);
  if (int code = iso_image_create_burn_source(state->image, state->opts, &state->source); code < 0) {
    state->source = nullptr;
    return TError{QStringLiteral("The volume of “%1” could not be made: %2").arg(folder, IsoReason(code))};
  }
  return TDevoIsoVolume(std::move(state));
}
