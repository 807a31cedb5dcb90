// Writes the style files of the factory themes and the resource list that
// compiles them into the program: <folder>/Preferences/Style/<theme>/
// AudioFile.dat and AudioMontage.dat, and <folder>/FactoryStyles.qrc.
#include "framework/appkit/ApplicationTheme.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/themes/factory/FactoryStyleTables.h"
#include "gui/waveview/StyleFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
  // Has to come before the application object, which loads the platform plugin; with "offscreen"
  // the tool runs on a machine without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // With the prefix "/" an entry Preferences/Style/... is found as ":/Preferences/Style/...", the
  // name FactoryStyleFile builds.
  QString resources = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
  // A factory theme left out of this list would have no resource, and LoadWaveStyles would quietly
  // show the built-in defaults for it.
  for (int theme : {int(kThemeLight), int(kThemeDark), int(kThemeBlack), int(kThemeSonmira8)}) {
    const QString waveFile = StylePresetRelativeFileName(QString::fromLatin1(kWaveStyleFileName), theme);
    const QString montageFile =
        StylePresetRelativeFileName(QString::fromLatin1(kMontageStyleFileName), theme);
    const TStatus wave = WriteWaveStyleFile(FactoryWaveStyles(theme), out.filePath(waveFile));
    const TStatus montage = WriteMontageStyleFile(FactoryMontageColors(theme), out.filePath(montageFile));
    // Both files have been tried by now, so one run reports the first failure of the pair. Leaving
    // here means the resource list is not written for an incomplete set of files.
    for (const TStatus* status : {&wave, &montage})
      if (!status->IsOk()) {
        std::fprintf(stderr, "%s\n", qPrintable(status->Error().text));
        return 1;
      }
    for (const QString& file : {waveFile, montageFile})
      resources += QStringLiteral("    <file>%1</file>\n").arg(file);
  }
  resources += QStringLiteral("  </qresource>\n</RCC>\n");
  QFile list(out.filePath(QStringLiteral("FactoryStyles.qrc")));
  // Written last, once every file it names exists.
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(resources.toUtf8()) < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(list.fileName()));
    return 1;
  }
  return 0;
}
