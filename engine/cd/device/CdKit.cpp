/*
 * Starts and stops the kit and connects it with the program. InitCdKit hands over a table of
 * callbacks, through which status, progress, log texts and the question about cancelling reach the
 * current progress receiver and the CD log. The access word chosen there is passed to the kit
 * calls and is 0 while the kit is not running. A second table carries this program's scan, drive
 * information and writing functions for the device entries. Texts cross the border as zero-ended
 * arrays of UCS-4 codes.
 */
#include "engine/cd/device/CdKit.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/ICdProgressReceiver.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/TFileName.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <atomic>
#include <cstring>

namespace {

bool s_started = false;
uint16_t s_accessWord = 0;
TCdKitCallbacks s_callbacks;
// Not owned: whoever sets a receiver must take it back before destroying it. The atomic covers the
// pointer alone, not the life of the object behind it.
std::atomic<ICdProgressReceiver*> s_receiver{nullptr};

constexpr int kStatusLabel = 0;

void StatusInformation(const uint32_t* text, uint32_t value, int kind)
{
  const QString shown = KitWideTextToString(text);
  // Speed messages go to the log but not to the status label.
  if (kind != kDevoStatusSpeed)
    if (ICdProgressReceiver* receiver = CdProgressReceiver())
      receiver->SetStatusText(kStatusLabel, shown);
  if (LogCd().isInfoEnabled())
    qCInfo(LogCd).noquote() << CdKitStatusKindName(kind) + QStringLiteral(":") << shown
                            << QStringLiteral("(%1)").arg(CdHexText(value));
}

void Progress(int percentage, int kind)
{
  ICdProgressReceiver* receiver = CdProgressReceiver();
  // A negative percentage is no progress value and leaves the bars as they are.
  if (percentage < 0 || !receiver)
    return;
  const int bar = CdKitProgressBar(kind, receiver->BarCount());
  if (bar >= 0)
    receiver->SetBar(bar, percentage);
}

int AnswerZero()
{
  return 0;
}

void LogText(const uint32_t* text)
{
  if (text && LogCd().isInfoEnabled())
    qCInfo(LogCd).noquote() << KitWideTextToString(text);
}

// Answers 1 to ask for an abort. Without a receiver nothing can be cancelled, so the answer is 0.
int AbortQuery()
{
  ICdProgressReceiver* receiver = CdProgressReceiver();
  return receiver && receiver->IsCancelled() ? 1 : 0;
}

void Nothing() {}

// The kit is given the address of this table, so it must stay valid for as long as the kit runs.
const TDevoUiCallbacks kUiCallbacks{
    StatusInformation,  Progress,   {AnswerZero, AnswerZero, AnswerZero, AnswerZero},
    {LogText, LogText}, AbortQuery, Nothing};

int AnswerZeroForEntry(const TCdrEntry*, int, int, int)
{
  return 0;
}

// The folder the kit's libraries would lie in on a system that needs one:
// "lib" beside the executable's folder. Only named in the trace; the
// current folder is never changed.
QString KitLibraryFolder()
{
  // For an executable /opt/app/bin/prog the folder is /opt/app/bin, and the answer /opt/app/lib.
  const QString executableFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  return QDir(QFileInfo(executableFolder).absolutePath()).filePath(QStringLiteral("lib"));
}

} // namespace

QString DefaultCdKitConfigFolder()
{
  return TFileName::CreateApplicationRelative(SystemLibraryRelPath(QStringLiteral("Devo/Cfg"))).qString();
}

bool IsCdDiagnosticsOn()
{
  return DiagnosticsSwitches().cd;
}

void CdTrace(const QString& line)
{
  if (IsCdDiagnosticsOn())
    qCInfo(LogCd).noquote() << line;
}

int CdKitLanguageCode(const QString& localeName)
{
  // Diagnostics take precedence over the locale and give 0, the same code as a language without a
  // case below. Otherwise "de_AT" gives 2, as the country plays no part.
  if (IsCdDiagnosticsOn())
    return 0;
  switch (QLocale(localeName).language()) {
  case QLocale::French:
    return 3;
  case QLocale::German:
    return 2;
  case QLocale::Italian:
    return 5;
  case QLocale::Japanese:
    return 8;
  case QLocale::Spanish:
    return 4;
  default:
    return 0;
  }
}

TStatus InitCdKit(const QString& configFolder)
{
  // A further start succeeds without doing anything; another configFolder passed then is ignored.
  if (s_started)
    return {};
  const bool diagnostics = IsCdDiagnosticsOn();
  const int language = CdKitLanguageCode(QLocale().name());
  // Must be set before the kit calls below that take it; a failed start resets it to 0.
  s_accessWord = diagnostics ? kDevoDiagnosticsAccessWord : kDevoAccessWord;
  CdTrace(QStringLiteral("Devo: Path before: %1").arg(QDir::currentPath()));
  CdTrace(QStringLiteral("Devo: New Path: %1").arg(KitLibraryFolder()));

  TCdCommandResult result;
  const bool started =
      InitDevoToolkitExSX(&kUiCallbacks, language, nullptr, diagnostics ? 16 : 0, &result) != 0;
  QString report;
  result.Report("InitDevoToolkitExSX", true, &report);
  if (LogCd().isInfoEnabled())
    qCInfo(LogCd).noquote() << "DEVO Version" << tk_getversion();
  CdTrace(QStringLiteral("Devo: Path After: %1").arg(QDir::currentPath()));
  if (!started) {
    s_accessWord = 0;
    return TError{report};
  }

  TStatus status;
  // The folder has to be known before tk_initgen works with the configuration. The converted text
  // is a temporary that lives to the end of this statement, which covers the call.
  tk_setcfgdirW(KitWideTextData(MakeKitWideText(configFolder)));
  tk_initgen(s_accessWord, &result, nullptr);
  // What the kit skipped of its configuration (an image drive whose cue
  // sheet is missing) is told to the user.
  if (result.severity == uint32_t(EDevoSeverity::kInformation))
    status.AddWarning(QString::fromUtf8(result.message, int(strnlen(result.message, sizeof result.message))));
  result.Report("tk_initgen", true);
  CdTrace(QStringLiteral("Devo config directory: %1").arg(configFolder));

  const QString workingFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                    .filePath(QStringLiteral("CdTemp"));
  // mkpath also succeeds for a folder that already exists, so the warning means that there is none
  // to use.
  if (!QDir().mkpath(workingFolder))
    status.AddWarning(QCoreApplication::translate(
                          "Cd", "The folder “%1” for the temporary files of CD writing cannot be created.")
                          .arg(QDir::toNativeSeparators(workingFolder)));
  tk_setworkingdirW(s_accessWord, &result, KitWideTextData(MakeKitWideText(workingFolder)));
  result.Report("tk_setworkingdirW", true);
  CdTrace(QStringLiteral("Devo working directory: %1").arg(workingFolder));
  // Reached even if tk_initgen or the working folder failed: those are reported or returned as
  // warnings, and ExitCdKit still has to stop the kit.
  s_started = true;
  return status;
}

void ExitCdKit()
{
  if (!s_started)
    return;
  // The kit forgets its recorders when it stops: close them first so that
  // no handle outlives it.
  CloseAllOpenRecorders();
  TCdCommandResult result;
  tk_exitgen(s_accessWord, &result);
  result.Report("tk_exitgen", true);
  int32_t logging = 0;
  const bool asked = tk_getloginfo(s_accessWord, &result, &logging) != 0;
  result.Report("tk_getloginfo", true);
  // Logging is stopped only if the kit says that it is on. These calls still need the access word,
  // which is why it is cleared last.
  if (asked && logging) {
    tk_stoplogging(s_accessWord, &result);
    result.Report("tk_stoplogging", true);
  }
  ExitDevoToolkit();
  s_started = false;
  s_accessWord = 0;
}

bool IsCdKitStarted()
{
  return s_started;
}

uint16_t CdKitAccessWord()
{
  return s_accessWord;
}

// Leaves writeAudioDisc alone; that one is set separately by SetCdKitWriteAudioDisc.
void InstallCdKitCallbacks()
{
  s_callbacks.empty = Nothing;
  s_callbacks.scanCdDevices = ScanCdDevices;
  s_callbacks.getDriveInfo = GetDriveInfo;
  for (auto& answer : s_callbacks.answers)
    answer = AnswerZeroForEntry;
}

void SetCdKitWriteAudioDisc(int (*writer)(const TDiscLayout& layout, TWriteCdTask& context))
{
  s_callbacks.writeAudioDisc = writer;
}

// Refers to the one static table, so the pointers that ScanForDeviceCombo stores in its entries
// stay valid and see later changes.
const TCdKitCallbacks& CdKitCallbacks()
{
  return s_callbacks;
}

void SetCdProgressReceiver(ICdProgressReceiver* receiver)
{
  s_receiver = receiver;
}

ICdProgressReceiver* CdProgressReceiver()
{
  return s_receiver;
}

QString CdKitStatusKindName(int kind)
{
  switch (kind) {
  case 1:
    return QStringLiteral("Volume name");
  case 2:
    return QStringLiteral("Number of tracks");
  case 3:
    return QStringLiteral("Current track");
  case 4:
    return QStringLiteral("Current action");
  case 5:
    return QStringLiteral("Current subaction");
  case 6:
    return QStringLiteral("Current directory (in virtual image)");
  case 7:
    return QStringLiteral("Free sectors available (in current track)");
  case 8:
    return QStringLiteral("Current tape");
  case 9:
    return QStringLiteral("Current recorder in use");
  case 10:
    return QStringLiteral("Current tape unit in use");
  case 11:
    return QStringLiteral("Current harddisk/cdrom drive in use");
  case 20:
    return QStringLiteral("Current speed");
  default:
    return QStringLiteral("???");
  }
}

// Kind 3 goes to bar 1 if there are at least two bars, else to bar 0. Kind 100 needs a third bar;
// with fewer it gives -1 and Progress drops the value. The remaining kinds use bar 0.
int CdKitProgressBar(int kind, int barCount)
{
  if ((kind >= 1 && kind <= 7) || kind == 14)
    return barCount > 1 ? 1 : 0;
  if (kind == 100)
    return barCount > 2 ? 2 : -1;
  return 0;
}

TKitWideText MakeKitWideText(const QString& text)
{
  // One element per code point: a character that takes two QChars as a surrogate pair becomes a
  // single code. "Ok" gives 79, 107, 0.
  const QVector<uint> codes = text.toUcs4();
  TKitWideText wide(codes.begin(), codes.end());
  wide.push_back(0);
  return wide;
}

TKitWideText MakeKitWideText(const TFileName& name)
{
  return MakeKitWideText(name.qString());
}

// A null text gives just the closing 0, so the result is never without an element.
TKitWideText CopyKitWideText(const uint32_t* text)
{
  TKitWideText wide;
  if (text)
    for (const uint32_t* code = text; *code; ++code)
      wide.push_back(*code);
  wide.push_back(0);
  return wide;
}

QString KitWideTextToString(const uint32_t* text)
{
  const TKitWideText wide = CopyKitWideText(text);
  // The closing 0 is not part of the string. As it is always there, the length cannot fall below
  // 0, and a null text reads as an empty string.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(wide.data()), int(wide.size()) - 1);
}
