#pragma once

// The FTP settings a podcast is published under (preset kind "FtpConfig",
// folder "Presets/FtpConfig", and the section "ftp" of every podcast file):
// server, login, the feed file's path on the server, the public address of
// that path and the passive-mode switch. The password never reaches a
// preset or podcast file: there is no credential store on this platform, so
// it lives in memory (FtpPasswords) until the program ends, and an older
// file's stored password is taken there once and never written again.

#include "framework/appkit/TAbstractPreset.h"

#include <QByteArray>

class TFtpConfig : public TAbstractPreset
{
public:
  TFtpConfig();
  TFtpConfig(const TFtpConfig& other) = default;
  TFtpConfig& operator=(const TFtpConfig& other) = default;

  // Texts are 8-bit Latin-1.
  QByteArray host;                         // "hos", optionally beginning "ftp://"
  QByteArray userName;                     // "use"
  QByteArray password;                     // in memory only
  QByteArray feedFileName = "Podcast.xml"; // "fn": path and name of the feed on the server
  QByteArray webSite;                      // "url": the public address of the feed's folder
  bool passiveMode = true;                 // "pmo"

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // Host, user name, password, feed file name and web site all set.
  bool IsComplete() const;
  // The password is not written; the section is the caller's.
  void WriteState(TTaggedOutputStream& stream) const override;
  // Takes the password kept in memory for the host and user name, or the
  // stored one of an older file, which is kept in memory from then on.
  void RestoreState(TTaggedInputStream& stream) override;

  // The section of a podcast file.
  void WriteSection(TTaggedOutputStream& stream, const char* tag) const;
  void RestoreSection(TTaggedInputStream& stream, const char* tag);

  // What the dialog stores for a typed feed file name: blanks become "_"
  // and "\" becomes "/".
  static QByteArray NormalisedFeedFileName(const QByteArray& typed);
  // Keeps the password in memory under the host and user name (the
  // dialog's commit).
  void RememberPassword() const;
};

// The passwords of the session, by host and user name.
class FtpPasswords
{
public:
  static QByteArray Find(const QByteArray& host, const QByteArray& userName);
  static void Store(const QByteArray& host, const QByteArray& userName, const QByteArray& password);
  static void ForgetAll();
};

// "http://" in front of an address without a scheme; empty stays empty.
QByteArray EnsureHttpFormat(const QByteArray& address);
// Whether the address looks like a web address: a scheme of http, https or
// ftp and a host.
bool IsValidUrl(const QByteArray& address);
// Whether the text looks like an e-mail address.
bool IsValidEmail(const QByteArray& address);

// The remote path of a local file ("host/folder/name"); the public URL too
// when asked. With replaceBlanks the name's blanks become "_".
QByteArray FtpTargetPath(const TFtpConfig& settings, const QString& localFile, QByteArray* publicUrl,
                         bool replaceBlanks);
// The public address of the feed.
QByteArray PublishedFeedUrl(const TFtpConfig& settings);
// The name of the feed file; "Podcast.xml" when the setting has none.
QString FeedFileTitle(const TFtpConfig& settings);
// The folder part of the feed file name ("" for a feed at the top).
QByteArray FtpRemoteFolder(const TFtpConfig& settings);
// The host without "ftp://" and surrounding slashes.
QByteArray FtpBareHost(const TFtpConfig& settings);
