#pragma once

#include "foundation/core/TFileName.h"
#include "gui/appkit/TDialog.h"
#include "gui/missingfiles/MissingFilesForm.h"

#include <QList>

class TMediaFileLinkList;

// Asks the user for replacements of the media files a montage could not
// find, and answers whether its opening goes on. The montage reader calls
// it after its first reading when files are missing; on true it reads the
// montage again with the chosen replacements, on false it cancels.
bool RunMissingFileDialog(QWidget* parent, const TFileName& montageFileName, TMediaFileLinkList& links);

// The dialog lists the missing files (row i shows link i) and gathers
// candidates for them: from folder moves learned in earlier dialogs of this
// run, by searching a folder for same-named files, from one file the user
// picks, and from a file dropped on the candidate list. The user chooses
// one candidate per file; a candidate of another channel count or sample
// rate is shown disabled and cannot be chosen. It edits only the reader's
// links, never the montage.
class TMissingFileDialog : public TDialog, public Ui::MontageMissingFiles
{
  Q_OBJECT
public:
  // The mark shown in front of a missing file's name (its cell's Qt::UserRole).
  enum EFileMark
  {
    kNoCandidates = 0, // "Nil 12"
    kUnresolved = 1,   // "check_red 12": candidates, none validly chosen
    kResolved = 2      // "check 12"
  };

  TMissingFileDialog(QWidget* parent, const TFileName& montageFileName, TMediaFileLinkList& links);
  ~TMissingFileDialog() override;

  void done(int result) override;

public slots:
  void _SearchAll();
  void _ReplaceOne();
  void _SelectAll();
  void _MissingFileSelectionChanged();
  void _CandidateSelectionChanged();
  void _Reset();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FillMissingFileRow(int row);
  void UpdateFileMarks(int row, bool focusWhenComplete);
  void ShowCandidates(int row, bool focusWhenComplete);
  void ResolveFromLearnedFolders();
  void UpdateControls(bool focusWhenComplete);
  int GetSingleSelectedRow() const;
  // The rows of the missing files wholly selected, in selection order.
  QList<int> SelectedRows() const;
  void ReplaceCandidates(int row, const TFileName& fileName);
  void LearnFolders() const;
  void SelectRow(QTableWidget* table, int row);

  TMediaFileLinkList* m_links;
};
