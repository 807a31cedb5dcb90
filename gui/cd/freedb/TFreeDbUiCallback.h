#pragma once

// What the FreeDB client shows the user for the Import Audio CD window: the
// outcome of a look-up or a submission in a message box, and the list of
// possible albums to choose from. Lives for one look-up or submission. Main
// thread.

#include "engine/cd/freedb/CddbRecords.h"

class QWidget;

class TFreeDbUiCallback : public Cddb::CallbackInterface
{
public:
  explicit TFreeDbUiCallback(QWidget* panel) : m_panel(panel) {}
  ~TFreeDbUiCallback() override = default;

  void ReportResult(Cddb::EResult result) override;
  int ChooseMatch(const QStringList& matches) override;

  // The message of a result.
  static QString ResultText(Cddb::EResult result);

private:
  QWidget* m_panel;
};
