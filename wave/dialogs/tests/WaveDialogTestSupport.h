#pragma once
// What the dialog tests of audio-file documents share: a runner that shows
// modal dialogs and works them from the test, and the formats they choose
// between (Wave, AIFF, FLAC and Ogg Vorbis).
#include "platform/zid/ModalRunner.h"

#include <QDialog>
#include <QString>

#include <ostream>

#include <functional>

class TScopedDialogRunner : public IModalRunner
{
public:
  TScopedDialogRunner() : m_previous(g_modalRunner.Install(this)) {}
  ~TScopedDialogRunner() override { g_modalRunner.Install(m_previous); }

  // Works the shown dialog and closes it; without a step it is cancelled.
  std::function<void(QDialog&)> onDialog;
  int dialogs = 0;

  int RunDialog(QDialog& dialog) override;

private:
  IModalRunner* m_previous;
};

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}
