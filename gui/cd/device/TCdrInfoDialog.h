#pragma once
// The drive's identification and the speeds it offers for the loaded
// medium, shown for a recorder from the CD writing dialogs, with a button
// that copies the shown information as text. Filled once; while it exists
// it counts as a CD user, so the recorder it opened stays open. Main thread.
#include "engine/cd/device/CdRecords.h"
#include "gui/appkit/TDialog.h"

#include <memory>
#include <vector>

class QLabel;

class TCdrInfoDialog : public TDialog
{
  Q_OBJECT
public:
  TCdrInfoDialog(QWidget* parent, const TCdrEntry& entry);
  ~TCdrInfoDialog() override;

  // The nine shown rows as "caption" + "value" lines.
  QString CopiedText() const;

public slots:
  void _Copy();

private:
  void BuildForm();
  void Fill();

  TCdrEntry m_entry;
  std::unique_ptr<TDevoRecorderInfo> m_info;
  struct TRow
  {
    QLabel* caption;
    QLabel* value;
  };
  std::vector<TRow> m_rows; // the order of the copied text
  QLabel* m_driveLetterCaption = nullptr;
  QLabel* m_driveLetter = nullptr;
};

// Shows the dialog modally for a recorder (kind 0); nothing for any other kind.
void ShowDeviceInfo(QWidget* parent, const TCdrEntry& entry);
