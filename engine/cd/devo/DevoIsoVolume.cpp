#include "engine/cd/devo/DevoIsoVolume.h"

#include "engine/cd/devo/DevoBurnCalls.h"
#include "engine/cd/devo/DevoIsoFileTree.h"
#include "engine/cd/devo/DevoIsofsCalls.h"

// libisofs's own form of the data source record, the one its header
// declares; libburn's header keeps the same record in its namespace.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr int kMaxVolumeName = 32;

} // namespace

bool DevoIsoStarted()
{
  static const bool started = [] {
    if (!LoadDiscLibraries() || Isofs().iso_init() < 0)
      return false;
    Isofs().iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"),
                                    const_cast<char*>("sonmira: "));
    // Names on disk are UTF-8 whatever the process locale says.
    Isofs().iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
    return true;
  }();
  return started;
}

namespace {

QString IsoReason(int code)
{
  return QString::fromLocal8Bit(Isofs().iso_error_to_msg(code));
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
      Burn().burn_source_free(reinterpret_cast<burn::burn_source*>(source));
    if (opts)
      Isofs().iso_write_opts_free(opts);
    if (image)
      Isofs().iso_image_unref(image);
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

int TDevoIsoVolume::Read(uint8_t* buffer, int bytes)
{
  // Block by block, as libburn reads: a larger read that meets the end
  // answers only the end and loses the blocks before it.
  constexpr int kBlock = 2048;
  burn_source* source = m_state->source;
  int done = 0;
  while (done + kBlock <= bytes) {
    const int read = source->read ? source->read(source, buffer + done, kBlock)
                                  : source->read_xt(source, buffer + done, kBlock);
    if (read < 0)
      return done > 0 ? done : read;
    done += read;
    if (read < kBlock)
      break;
  }
  return done;
}

namespace {

// The entries' folders and files in the image's tree; the entries name
// their folders before what they hold.
QString AddEntries(IsoImage* image, const std::vector<TDevoVolumeEntry>& entries)
{
  QHash<QString, IsoDir*> folders{{QString(), Isofs().iso_image_get_root(image)}};
  for (const TDevoVolumeEntry& entry : entries) {
    const int cut = entry.discPath.lastIndexOf(QLatin1Char('/'));
    const QString parentPath = cut < 0 ? QString() : entry.discPath.left(cut);
    IsoDir* parent = folders.value(parentPath);
    if (!parent)
      return QStringLiteral("The folder of “%1” is not on the volume.").arg(entry.discPath);
    const QByteArray name = entry.discPath.mid(cut + 1).toUtf8();
    if (entry.sourceFile.isEmpty()) {
      IsoDir* folder = nullptr;
      if (int code = Isofs().iso_tree_add_new_dir(parent, name.constData(), &folder); code < 0)
        return QStringLiteral("The folder “%1” could not be made: %2").arg(entry.discPath, IsoReason(code));
      folders.insert(entry.discPath, folder);
      continue;
    }
    if (QFileInfo(entry.sourceFile).isSymLink())
      return QStringLiteral("A symbolic link (alias or shortcut) has been found. It was not imported.") +
             QStringLiteral(" (“%1”)").arg(entry.sourceFile);
    if (int code = AddDevoIsoFile(image, parent, name, entry.sourceFile); code < 0)
      return QStringLiteral("The file “%1” could not be read: %2").arg(entry.sourceFile, IsoReason(code));
  }
  return {};
}

} // namespace

TResult<TDevoIsoVolume> TDevoIsoVolume::Make(const TDevoDataSession& session)
{
  const bool fromEntries = session.sourceFolder.isEmpty();
  const QString folder = QDir::cleanPath(session.sourceFolder);
  if (!fromEntries && !QFileInfo(folder).isDir())
    return TError{QStringLiteral("The folder “%1” to write does not exist.").arg(folder)};
  if (session.volumeName.isEmpty() || session.volumeName.size() > kMaxVolumeName)
    return TError{QStringLiteral("The volume name must have 1 to %1 characters.").arg(kMaxVolumeName)};
  if (!fromEntries)
    if (const QString link = FirstSymbolicLink(folder); !link.isEmpty())
      return TError{
          QStringLiteral("A symbolic link (alias or shortcut) has been found. It was not imported.") +
          QStringLiteral(" (“%1”)").arg(link)};
  if (!DevoIsoStarted())
    return TError{DiscLibraryStartFailure(QStringLiteral("The ISO 9660 library could not be started."))};

  auto state = std::make_unique<TState>();
  const QByteArray name = session.volumeName.toUtf8();
  if (int code = Isofs().iso_image_new(name.constData(), &state->image); code < 0)
    return TError{QStringLiteral("The volume could not be made: %1").arg(IsoReason(code))};
  if (fromEntries) {
    if (const QString problem = AddEntries(state->image, session.entries); !problem.isEmpty())
      return TError{problem};
  } else {
    QString failedPath;
    if (int code =
            AddDevoIsoFolder(state->image, Isofs().iso_image_get_root(state->image), folder, failedPath);
        code < 0)
      return TError{QStringLiteral("The folder “%1” could not be read: %2").arg(failedPath, IsoReason(code))};
  }

  // Rock Ridge keeps the names and the tree as they are on disk, Joliet
  // keeps them for readers without Rock Ridge; level 3 takes files of any
  // size.
  if (int code = Isofs().iso_write_opts_new(&state->opts, 0); code < 0)
    return TError{QStringLiteral("The volume could not be made: %1").arg(IsoReason(code))};
  Isofs().iso_write_opts_set_iso_level(state->opts, 3);
  Isofs().iso_write_opts_set_rockridge(state->opts, 1);
  Isofs().iso_write_opts_set_joliet(state->opts, 1);
  Isofs().iso_write_opts_set_joliet_long_names(state->opts, 1);
  Isofs().iso_write_opts_set_joliet_longer_paths(state->opts, 1);
  Isofs().iso_write_opts_set_allow_deep_paths(state->opts, 1);
  // A session after others (the audio of a CD-Extra disc) addresses its
  // blocks from the disc's start, so that the volume reads where it lies.
  Isofs().iso_write_opts_set_ms_block(state->opts, session.startBlock);
  if (int code = Isofs().iso_image_create_burn_source(state->image, state->opts, &state->source); code < 0) {
    state->source = nullptr;
    const QString what = fromEntries ? session.volumeName : folder;
    return TError{QStringLiteral("The volume of “%1” could not be made: %2").arg(what, IsoReason(code))};
  }
  return TDevoIsoVolume(std::move(state));
}
