#pragma once
// Real audio-file documents for the pages that save: files that sox makes,
// opened through the audio-file kind into the project (with plain views),
// and the outside programs that judge what was written.
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/tests/TTestViews.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "model/document/TWaveFactory.h"

#include <QStringList>
#include <QWidget>

class TWave;

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}

// Runs the program; its standard output (and error), empty when it could
// not run. ok tells whether it ended with 0.
QString RunTool(const QString& program, const QStringList& arguments, bool* ok = nullptr);

class SavingFixture : public BackstageFixture
{
protected:
  SavingFixture();
  ~SavingFixture() override;

  // A file of sine tones (one pitch per channel) that sox writes with the
  // channels and bits (32: float).
  QString MakeSoxFile(const QString& path, int channels, int bits, double seconds = 0.1);
  // Opens the file as the user opens one, into a tab of the active group.
  TWave* Open(const QString& path);
  // Opens a fresh sox file and marks it as edited.
  TWave* OpenEdited(const QString& path, int channels = 2, int bits = 24, double seconds = 0.1);
  void Run(int ms = 30);
  // A picture of the window with the backstage, for a person to look at.
  void KeepPicture(const QString& name);

  TTestViews m_views;
  TWaveFactory m_waveFactory;
  QWidget m_window;
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr};
};
