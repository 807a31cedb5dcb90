#pragma once

#include <QObject>
#include <QString>

// Pictures of the program for a person to look at, taken by the program
// itself when the environment variable SONMIRA_SCREENSHOTS names a folder:
// once the first audio-file view has painted its waveform, the main window
// ("main-window.png"), then, after a click on the ribbon's main button, the
// backstage Open page browsing the file's folder
// ("backstage-open.png") and its recent files ("backstage-recent.png");
// then the program closes its window and ends. Each step is logged under
// "Sonmira.Screenshots" so that the test that runs it can follow.
class TScreenshotRun : public QObject
{
public:
  // Starts a run when the variable is set; none otherwise.
  static void StartFromEnvironment();

  void ViewPainted();

private:
  explicit TScreenshotRun(const QString& folder);
  bool Save(const char* name);
  void ShowOpenPage();
  void WaitForBrowser(int attemptsLeft);
  void ShowRecentFiles();
  void Finish();

  QString m_folder;
  QString m_file;
  bool m_started = false;
};
