/*
 * Holds both style sets and the theme id of each for the whole process, and decides which file
 * fills a set. A theme id is turned into a file name, the user's copy or a compiled-in resource,
 * and a loader then replaces the whole set from that file. At start-up ReadThemeSetting does this
 * for both sets and may correct the ids; the Apply functions do it later without touching the ids,
 * so their caller sets the id itself. Saving goes by the ids, so an id must match its set before a
 * save.
 */
#include "gui/themes/DisplayThemes.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/StyleFiles.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/WaveViewPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace {

int g_waveTheme = kThemeNone;
int g_montageTheme = kThemeNone;

// Built on first use, not during static initialisation. The pointer itself is handed out so that
// LoadMontageStyles can exchange the whole object.
std::unique_ptr<TMontageViewOptions>& MontageSetPointer()
{
  static std::unique_ptr<TMontageViewOptions> set = std::make_unique<TMontageViewOptions>();
  return set;
}

bool Exists(const QString& file)
{
  // False for a folder and for an empty name, so both count as a missing file. Works for ":/"
  // resource names too.
  return QFileInfo(file).isFile();
}

// The application's theme when it is a factory one; Light otherwise, so
// that no fall-back can go round for ever.
int FactoryApplicationTheme()
{
  return IsFactoryStyleTheme(ThemeExt()) ? ThemeExt() : int(kThemeLight);
}

QString FactoryOrDeveloperFile(const QString& baseName, int theme)
{
  // The user copy of a factory theme is the one a save writes with the developer interface on.
  // With it off the copy stays on disk but is passed over.
  if (g_developerUi && Exists(UserStyleFile(baseName, theme)))
    return UserStyleFile(baseName, theme);
  return FactoryStyleFile(baseName, theme);
}

// Tells a failed read once the event loop runs: at start-up the window is
// not up yet.
void TellLater(const TStatus& status)
{
  if (status.IsOk())
    return;
  // Copied, because the status is gone by the time the timer fires. The application object as
  // context drops the call if it is destroyed first.
  const TError error = status.Error();
  QTimer::singleShot(0, QCoreApplication::instance(), [error] { ShowError(error); });
}

} // namespace

int CurrentWaveTheme()
{
  return g_waveTheme;
}

void SetCurrentWaveTheme(int theme)
{
  g_waveTheme = theme;
}

int CurrentMontageTheme()
{
  return g_montageTheme;
}

void SetCurrentMontageTheme(int theme)
{
  g_montageTheme = theme;
}

TMontageViewOptions& MontageColorSet()
{
  // The reference lasts only until the next LoadMontageStyles, which destroys this object; fetch
  // it again after SignalMontageColorSetReplaced.
  return *MontageSetPointer();
}

QString UserStyleFile(const QString& baseName, int theme)
{
  return QDir(TAppSettings::GetRootPath(TAppSettings::kActive))
      .filePath(StylePresetRelativeFileName(baseName, theme));
}

QString FactoryStyleFile(const QString& baseName, int theme)
{
  // The resources have the same relative layout as the settings root, so one function names the
  // files of both.
  return QStringLiteral(":/") + StylePresetRelativeFileName(baseName, theme);
}

QString ChooseStartupStyleFile(const QString& baseName, int& theme)
{
  QString file;
  if (theme == kThemeCustom) {
    file = UserStyleFile(baseName, kThemeCustom);
    // Here the old file stands in for the custom one without being copied, and the theme stays
    // custom.
    if (!Exists(file))
      file = UserStyleFile(baseName, kThemeNone);
    if (Exists(file))
      return file;
    // Goes back through the reference into the stored id, so the next write of the setting keeps
    // the replacement.
    theme = FactoryApplicationTheme();
  } else if (theme == kThemeNone) {
    file = UserStyleFile(baseName, kThemeNone);
    if (Exists(file)) {
      // The user's colours from before themes become the custom theme.
      theme = kThemeCustom;
      const QString custom = UserStyleFile(baseName, kThemeCustom);
      // An existing custom file is not overwritten, and the folder is made first because
      // QFile::copy creates none. This start loads the old file either way.
      if (!Exists(custom) && QDir().mkpath(QFileInfo(custom).absolutePath()))
        QFile::copy(file, custom);
      return file;
    }
    theme = FactoryApplicationTheme();
  }
  // Catches a stored id that is neither custom, none nor a factory theme.
  if (!IsFactoryStyleTheme(theme))
    theme = FactoryApplicationTheme();
  return FactoryOrDeveloperFile(baseName, theme);
}

QString ChooseStyleFile(const QString& baseName, int theme)
{
  if (!IsFactoryStyleTheme(theme)) {
    const QString custom = UserStyleFile(baseName, kThemeCustom);
    if (Exists(custom))
      return custom;
    // Changes the local copy only: the caller's id stays custom while the colours come from the
    // application's theme.
    theme = FactoryApplicationTheme();
  }
  return FactoryOrDeveloperFile(baseName, theme);
}

TStatus LoadWaveStyles(const QString& fileName)
{
  // The shared list is changed in place, so references to its styles do not survive a load.
  std::vector<TWaveStyle>& list = WaveStyleList();
  list.clear();
  TStatus status;
  if (Exists(fileName)) {
    TResult<std::vector<TWaveStyle>> read = ReadWaveStyleFile(fileName);
    if (read)
      list = std::move(read).Value();
    else
      status = read.Error();
  }
  // A file with 5 styles gets 10 built-in ones behind them; one with 17 keeps all 17. This also
  // makes the two indexes below valid after a missing or failed file.
  while (int(list.size()) < kWaveStyleCount)
    list.emplace_back();
  // Replaces whatever names the file gave, so that these two follow the program's language.
  list[0].name = QCoreApplication::translate("UI", "Default");
  list[1].name = QCoreApplication::translate("UI", "Conditional #1");
  return status;
}

TStatus LoadMontageStyles(const QString& fileName)
{
  auto fresh = std::make_unique<TMontageViewOptions>();
  TStatus status;
  if (Exists(fileName))
    status = ReadMontageStyleFile(*fresh, fileName);
  // Swapped in after a failed read as well, so each load ends with a new object and the signal.
  MontageSetPointer() = std::move(fresh);
  emit TAppSignals::Instance().SignalMontageColorSetReplaced();
  return status;
}

TStatus ApplyWaveStylePreset(int theme)
{
  return LoadWaveStyles(ChooseStyleFile(QString::fromLatin1(kWaveStyleFileName), theme));
}

TStatus ApplyMontageStylePreset(int theme)
{
  return LoadMontageStyles(ChooseStyleFile(QString::fromLatin1(kMontageStyleFileName), theme));
}

TStatus SaveWaveStyles()
{
  // A skipped save answers OK, just like a written one.
  if (!g_developerUi && g_waveTheme != kThemeCustom)
    return {};
  const int target = g_developerUi ? g_waveTheme : int(kThemeCustom);
  return WriteWaveStyleFile(WaveStyleList(), UserStyleFile(QString::fromLatin1(kWaveStyleFileName), target));
}

TStatus SaveMontageStyles()
{
  if (!g_developerUi && g_montageTheme != kThemeCustom)
    return {};
  const int target = g_developerUi ? g_montageTheme : int(kThemeCustom);
  return WriteMontageStyleFile(MontageColorSet(),
                               UserStyleFile(QString::fromLatin1(kMontageStyleFileName), target));
}

void ReadThemeSetting(TTaggedInputStream& stream)
{
  // The id goes into the global first, because the choice takes it by reference and may change it
  // before the load.
  g_waveTheme = stream.GetValue(int(kThemeNone), "waveStyle");
  TellLater(LoadWaveStyles(ChooseStartupStyleFile(QString::fromLatin1(kWaveStyleFileName), g_waveTheme)));
  g_montageTheme = stream.GetValue(int(kThemeNone), "montageStyle");
  TellLater(
      LoadMontageStyles(ChooseStartupStyleFile(QString::fromLatin1(kMontageStyleFileName), g_montageTheme)));
}

void WriteThemeSetting(TTaggedOutputStream& stream)
{
  stream.SetValue(g_waveTheme, "waveStyle");
  stream.SetValue(g_montageTheme, "montageStyle");
}

void RegisterThemeSetting()
{
  // The static makes repeated calls register the setting once.
  static const TAutoSetting setting("Theme", ReadThemeSetting, WriteThemeSetting);
}
