/*
 * Holds the settings for publishing by FTP, keeps their passwords for the session and derives the
 * remote paths and public addresses from them. Restoring a config fills in the password from the
 * session store, which is keyed by host and user name and shared by all configs behind one mutex.
 * The free functions at the end combine the host, the folder of the feed file name and the web
 * site, so media files land beside the feed, and webSite has to be the public address of that same
 * folder.
 */
#include "model/podcast/TFtpConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/podcast/PodcastStreamTexts.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

#include <cstring>

namespace {

struct TPasswordStore
{
  QMutex lock;
  QHash<QByteArray, QByteArray> passwords;
};

// A function-local static is built on first use, and the language makes that first call
// thread-safe; the mutex inside guards the table from then on.
TPasswordStore& PasswordStore()
{
  static TPasswordStore store;
  return store;
}

// The line feed keeps the two parts apart: host "ab" with user "c" and host "a" with user "bc"
// would otherwise share one key.
QByteArray PasswordKey(const QByteArray& host, const QByteArray& userName)
{
  return host + '\n' + userName;
}

QByteArray Trimmed(QByteArray text, const char* characters, bool leading, bool trailing)
{
  while (leading && !text.isEmpty() && std::strchr(characters, text.front()))
    text.remove(0, 1);
  while (trailing && !text.isEmpty() && std::strchr(characters, text.back()))
    text.chop(1);
  return text;
}

} // namespace

TFtpConfig::TFtpConfig() : TAbstractPreset(QStringLiteral("FtpConfig"), QStringLiteral("Presets/FtpConfig"))
{
}

// Tells only equal (0) from different (1) and gives no order for sorting. The password counts, so
// changing it alone makes two configs differ; a preset of another class is always different.
int TFtpConfig::Compare(const TAbstractPreset& other) const
{
  const auto* ftp = dynamic_cast<const TFtpConfig*>(&other);
  if (!ftp)
    return 1;
  const bool same = host == ftp->host && userName == ftp->userName && password == ftp->password &&
                    feedFileName == ftp->feedFileName && webSite == ftp->webSite &&
                    passiveMode == ftp->passiveMode;
  return same ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TFtpConfig::Clone() const
{
  return std::make_unique<TFtpConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TFtpConfig::CreateDefault() const
{
  return std::make_unique<TFtpConfig>();
}

bool TFtpConfig::ResetToDefaults()
{
  *this = TFtpConfig();
  return true;
}

// A new config already has a feed file name, so the other four texts decide.
bool TFtpConfig::IsComplete() const
{
  return !host.isEmpty() && !userName.isEmpty() && !password.isEmpty() && !feedFileName.isEmpty() &&
         !webSite.isEmpty();
}

void TFtpConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  SetText8(stream, host, "hos");
  SetText8(stream, userName, "use");
  SetText8(stream, feedFileName, "fn");
  SetText8(stream, webSite, "url");
  stream.SetValue(passiveMode, "pmo");
}

void TFtpConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  host = GetText8(stream, host, "hos");
  userName = GetText8(stream, userName, "use");
  feedFileName = GetText8(stream, feedFileName, "fn");
  webSite = GetText8(stream, webSite, "url");
  passiveMode = stream.GetValue(passiveMode, "pmo");
  // Host and user name must be restored before this point, because both branches use them as the
  // key of the password store.
  const QByteArray legacy = GetText8(stream, QByteArray(), "psw");
  if (!legacy.isEmpty()) {
    password = legacy;
    RememberPassword();
  } else {
    // Replaces whatever password the object held, with an empty one when the store knows none for
    // this login.
    password = FtpPasswords::Find(host, userName);
  }
}

void TFtpConfig::WriteSection(TTaggedOutputStream& stream, const char* tag) const
{
  const TTaggedSectionScope section(stream, tag);
  WriteState(stream);
}

void TFtpConfig::RestoreSection(TTaggedInputStream& stream, const char* tag)
{
  const TTaggedSectionScope section(stream, tag);
  // Without the section nothing is touched; calling RestoreState anyway would still replace the
  // password.
  if (section.Exists())
    RestoreState(stream);
}

// "my feeds\show 1.xml" becomes "my_feeds/show_1.xml". FtpRemoteFolder splits at "/" only and
// relies on this form.
QByteArray TFtpConfig::NormalisedFeedFileName(const QByteArray& typed)
{
  QByteArray name = typed;
  name.replace(' ', '_');
  name.replace('\\', '/');
  return name;
}

void TFtpConfig::RememberPassword() const
{
  FtpPasswords::Store(host, userName, password);
}

QByteArray FtpPasswords::Find(const QByteArray& host, const QByteArray& userName)
{
  TPasswordStore& store = PasswordStore();
  const QMutexLocker guard(&store.lock);
  return store.passwords.value(PasswordKey(host, userName));
}

void FtpPasswords::Store(const QByteArray& host, const QByteArray& userName, const QByteArray& password)
{
  TPasswordStore& store = PasswordStore();
  const QMutexLocker guard(&store.lock);
  // An empty password removes the entry; Find answers an empty text for an unknown login, so the
  // two cases look alike to callers.
  if (password.isEmpty())
    store.passwords.remove(PasswordKey(host, userName));
  else
    store.passwords.insert(PasswordKey(host, userName), password);
}

void FtpPasswords::ForgetAll()
{
  TPasswordStore& store = PasswordStore();
  const QMutexLocker guard(&store.lock);
  store.passwords.clear();
}

QByteArray EnsureHttpFormat(const QByteArray& address)
{
  if (address.isEmpty())
    return address;
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  if (scheme.match(QString::fromLatin1(address)).hasMatch())
    return address;
  return "http://" + address;
}

bool IsValidUrl(const QByteArray& address)
{
  const QUrl url(QString::fromUtf8(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The scheme is required, so an address typed without one fails unless EnsureHttpFormat has
  // completed it first.
  return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "ftp") &&
         !url.host().isEmpty() && !address.contains(' ');
}

// The domain needs at least one dot, and none of its parts may begin or end with a hyphen.
bool IsValidEmail(const QByteArray& address)
{
  static const QRegularExpression email(
      QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                     "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+"
                     // RSS allows the name in parentheses after the address.
                     "(?:\\s+\\([^()]*\\))?$"));
  return email.match(QString::fromUtf8(address)).hasMatch();
}

QByteArray FtpBareHost(const TFtpConfig& settings)
{
  QByteArray host = Trimmed(settings.host, "\\/", true, true);
  if (host.toLower().startsWith("ftp://"))
    host.remove(0, 6);
  return host;
}

// "feeds/pod/show.xml" gives "feeds/pod".
QByteArray FtpRemoteFolder(const TFtpConfig& settings)
{
  const int slash = settings.feedFileName.lastIndexOf('/');
  return slash < 0 ? QByteArray() : settings.feedFileName.left(slash);
}

QByteArray FtpTargetPath(const TFtpConfig& settings, const QString& localFile, QByteArray* publicUrl,
                         bool replaceBlanks)
{
  QByteArray name = QFileInfo(localFile).fileName().toUtf8();
  // Done before both addresses are built, so they agree on the name: with host "server" and feed
  // "pod/show.xml", "/audio/my talk.mp3" goes to "server/pod/my_talk.mp3" and the public URL ends
  // in "/my_talk.mp3" too.
  if (replaceBlanks)
    name.replace(' ', '_');
  if (publicUrl)
    *publicUrl = EnsureHttpFormat(Trimmed(settings.webSite, "\\/", false, true) + '/' +
                                  Trimmed(name, "/", true, true));
  return FtpBareHost(settings) + '/' + FtpRemoteFolder(settings) + '/' + name;
}

QByteArray PublishedFeedUrl(const TFtpConfig& settings)
{
  // Only the name is used, since webSite already stands for the feed's folder.
  const QByteArray feedName = QFileInfo(QString::fromLatin1(settings.feedFileName)).fileName().toLatin1();
  return EnsureHttpFormat(Trimmed(settings.webSite, "/\\", true, true) + '/' +
                          Trimmed(feedName, "/\\", true, true));
}

QString FeedFileTitle(const TFtpConfig& settings)
{
  const QString name = QFileInfo(QString::fromLatin1(settings.feedFileName)).fileName();
  return name.isEmpty() ? QStringLiteral("Podcast.xml") : name;
}
