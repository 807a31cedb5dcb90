/*
 * Keeps the CD ripping options, reading speed, proxy password and translated track word in
 * function-local statics, reached through accessor functions. Three TAutoSetting objects link them
 * to the settings: one fetches the translation, the other two read and write the groups
 * "CdGrabber" and "CdGrabbing". The password takes a path of its own: Read may pick it up from a
 * stored group, but Write leaves it out.
 */
#include "model/cd/CdImportSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TString.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TemporaryFolders.h"

#include <QCoreApplication>

namespace {

QString& TrackWordValue()
{
  // Starts as the untranslated word, so CdTrackWord() has an answer before the "CdImport" setting
  // stores the translation.
  static QString word = QStringLiteral("Track");
  return word;
}

QByteArray& ProxyPasswordValue()
{
  static QByteArray password;
  return password;
}

// The 8-bit texts of the group, stored as the settings' 8-bit text.
QByteArray GetText8(const TTaggedInputStream& stream, const char* tag)
{
  // Copies by explicit length, as SetText8 does, so the text is not cut at a zero byte by this
  // conversion. A missing tag gives an empty text.
  const TString<char> text = stream.GetValue(TString<char>(), tag);
  return QByteArray(text.data(), int(text.size()));
}

void SetText8(TTaggedOutputStream& stream, const QByteArray& text, const char* tag)
{
  stream.SetValue(TString<char>(text.constData(), size_t(text.size())), tag);
}

// Registered in this order: the track word first, then the two
// stored groups.
const TAutoSetting kCdImport(
    "CdImport", [] { TrackWordValue() = QCoreApplication::translate("", "Track"); }, [] {}, nullptr);
const TAutoSetting kCdGrabber("CdGrabber", ReadCdGrabberSettings, WriteCdGrabberSettings);
const TAutoSetting kCdGrabbing(
    "CdGrabbing", [](TTaggedInputStream& stream) { CdGrabbingSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { CdGrabbingSettings().Write(stream); });

} // namespace

TCdGrabbingSettings& CdGrabbingSettings()
{
  static TCdGrabbingSettings settings;
  return settings;
}

TFileName TCdGrabbingSettings::TrackFolder() const
{
  // The fallback is worked out on each call and the field stays empty, so code that needs a usable
  // folder should call this and not read trackFolder.
  return trackFolder.IsEmpty() ? TFileName(GetTempPathNot(TFileName())) : trackFolder;
}

void TCdGrabbingSettings::Read(TTaggedInputStream& stream)
{
  // Missing keys fall back to these fresh defaults, not to what is in memory; a group without
  // "Preroll" sets prerollMs to 0 whatever it was.
  const TCdGrabbingSettings defaults;
  audioOnEnd = stream.GetValue(defaults.audioOnEnd, "AudioOnEndImp");
  openTracks = stream.GetValue(defaults.openTracks, "OpenImpTracks");
  reader = GetText8(stream, "CdReader");
  trimSilence = stream.GetValue(defaults.trimSilence, "TrimSil");
  playThroughMaster = stream.GetValue(defaults.playThroughMaster, "PlayMs");
  timeStyle = stream.GetValue(defaults.timeStyle, "CddaTmD");
  autoCddb = stream.GetValue(defaults.autoCddb, "AutoCDDB");
  proxyPort = stream.GetValue(defaults.proxyPort, "PrxPort");
  const QByteArray clearPassword = GetText8(stream, "PrxPass");
  // An absent or empty "PrxPass" must not wipe a password already set during this run.
  if (!clearPassword.isEmpty())
    SetCdProxyPassword(clearPassword);
  proxyHost = GetText8(stream, "PrxHost");
  proxyUser = GetText8(stream, "PrxUser");
  email = GetText8(stream, "Email");
  autoRefresh = stream.GetValue(defaults.autoRefresh, "AutoCddaRefresh");
  ultraSafe = stream.GetValue(defaults.ultraSafe, "ParanMod");
  ultraPasses = stream.GetValue(defaults.ultraPasses, "ParanLev");
  prerollMs = stream.GetValue(defaults.prerollMs, "Preroll");
  postrollMs = stream.GetValue(defaults.postrollMs, "Postroll");
  channelMask = stream.GetValue(defaults.channelMask, "CddaMask");
  createPeakFile = stream.GetValue(defaults.createPeakFile, "CreatePeakFile");
  extractPause0 = stream.GetValue(defaults.extractPause0, "ExtractPause0");
  titlesToMetadata = stream.GetValue(defaults.titlesToMetadata, "ConvertToAttr");
  // From here three values pass themselves as fallback: if autoReadIsrc is true and its key is
  // missing, it stays true, whereas a missing "AutoCDDB" gives false.
  autoReadIsrc = stream.GetValue(autoReadIsrc, "AutoReadIsrc");
  autoReadCdText = stream.GetValue(autoReadCdText, "AutoReadCdText");
  japaneseCdText = stream.GetValue(japaneseCdText, "JapaneseCdText");
  sourcePath = stream.GetValue(TFileName(), "SourcePath");
  trackFolder = stream.GetValue(TFileName(), "CdTrackPath");
}

void TCdGrabbingSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(audioOnEnd, "AudioOnEndImp");
  stream.SetValue(openTracks, "OpenImpTracks");
  SetText8(stream, reader, "CdReader");
  stream.SetValue(trimSilence, "TrimSil");
  stream.SetValue(playThroughMaster, "PlayMs");
  stream.SetValue(timeStyle, "CddaTmD");
  stream.SetValue(autoCddb, "AutoCDDB");
  stream.SetValue(proxyPort, "PrxPort");
  // No "PrxPass": the password is never stored in clear.
  SetText8(stream, proxyHost, "PrxHost");
  SetText8(stream, proxyUser, "PrxUser");
  SetText8(stream, email, "Email");
  stream.SetValue(autoRefresh, "AutoCddaRefresh");
  stream.SetValue(ultraSafe, "ParanMod");
  stream.SetValue(ultraPasses, "ParanLev");
  stream.SetValue(prerollMs, "Preroll");
  stream.SetValue(postrollMs, "Postroll");
  stream.SetValue(channelMask, "CddaMask");
  stream.SetValue(createPeakFile, "CreatePeakFile");
  stream.SetValue(extractPause0, "ExtractPause0");
  stream.SetValue(titlesToMetadata, "ConvertToAttr");
  stream.SetValue(autoReadIsrc, "AutoReadIsrc");
  stream.SetValue(autoReadCdText, "AutoReadCdText");
  stream.SetValue(japaneseCdText, "JapaneseCdText");
  stream.SetValue(sourcePath, "SourcePath");
  // Stores the resolved folder, not the field: with an empty trackFolder the temporary folder's
  // path is written, and the next Read puts that path into the field.
  stream.SetValue(TrackFolder(), "CdTrackPath");
}

// Returns a reference, so callers both read and set the speed through it, and
// WriteCdGrabberSettings stores whatever was set last.
int& CdReadSpeed()
{
  static int speed = 1;
  return speed;
}

void ReadCdGrabberSettings(TTaggedInputStream& stream)
{
  // A missing key sets the speed back to 1.
  CdReadSpeed() = stream.GetValue(1, "readCdaSpeed");
}

void WriteCdGrabberSettings(TTaggedOutputStream& stream)
{
  stream.SetValue(CdReadSpeed(), "readCdaSpeed");
}

QByteArray CdProxyPassword()
{
  return ProxyPasswordValue();
}

void SetCdProxyPassword(const QByteArray& password)
{
  ProxyPasswordValue() = password;
}

const QString& CdTrackWord()
{
  return TrackWordValue();
}

QString DefaultCdTrackName(int number)
{
  // Pads the number with zeros to at least two digits: 7 gives "Track 07", 12 gives "Track 12",
  // and 100 keeps its three digits.
  return QStringLiteral("%1 %2").arg(CdTrackWord()).arg(number, 2, 10, QLatin1Char('0'));
}
