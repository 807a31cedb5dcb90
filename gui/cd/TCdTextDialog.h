#pragma once

// The CD-Text editor: a page for the whole disc ("Album") and one for each
// CD track, the disc's character set, the restriction to ASCII and whether
// CD-Text is written at all. It works on a copy of the records and hands
// back only those that changed, each with its owner key, so that the caller
// applies them as one undo step.

#include "gui/appkit/TDialog.h"
#include "model/montage/TCdTrackInfo.h"

#include <QList>
#include <QStringList>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

class TCdTextDialog : public TDialog
{
  Q_OBJECT
public:
  // The editor's line edits, in the order of the record's texts.
  static constexpr int kEditCount = 7;
  static constexpr int kDiscIdEdit = 6;

  // startPage: -1 the album, t the page of CD track t+1.
  TCdTextDialog(QWidget* parent, const QList<TCdTextInfo>& records, bool writeCdText,
                const QStringList& trackNames, int startPage);

  int CurrentPage() const { return m_page; }
  // The working copy, the page on screen included.
  QList<TCdTextInfo> Records();
  bool WriteCdText() const;
  // Whether the restriction filter changed a text since the last call.
  bool TakeBeep();

  QLineEdit* Edit(int field) const { return m_edits[size_t(field)]; }
  QScrollBar* ScrollBar() const { return m_scrollBar; }
  QToolButton* CopyTitleButton() const { return m_copyTitle; }
  QToolButton* CopyAllButton() const { return m_copyAll; }
  QToolButton* CopyToNextButton(int field) const { return m_copyToNext[size_t(field)]; }
  QComboBox* CharacterSetBox() const { return m_charCode; }
  QCheckBox* RestrictToAsciiBox() const { return m_restrictToAscii; }
  QCheckBox* WriteCdTextBox() const { return m_burnCdText; }
  QLabel* Legend() const { return m_legend; }
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }

public slots:
  void _ButtonClicked(QAbstractButton* button);
  void _NewScrollValue(int value);
  void _PrevTrack();
  void _NextTrack();
  void _FirstTrack();
  void _LastTrack();
  void _TrackToTitle();
  void _TracksToTitles();
  // Performer, songwriter, composer, arranger and message to every later
  // record.
  void _CopyToNext1() { CopyToNext(1); }
  void _CopyToNext2() { CopyToNext(2); }
  void _CopyToNext3() { CopyToNext(3); }
  void _CopyToNext4() { CopyToNext(4); }
  void _CopyToNext5() { CopyToNext(5); }
  void _CharacterSetChanged();
  void _RestrictToAsci(bool on);
  void _TitleEdited() { TextEdited(0); }
  void _PerformerEdited() { TextEdited(1); }
  void _SongwriterEdited() { TextEdited(2); }
  void _ComposerEdited() { TextEdited(3); }
  void _ArrangerEdited() { TextEdited(4); }
  void _MessageEdited() { TextEdited(5); }
  void _DiscIdEdited() { TextEdited(6); }

protected:
  bool CommitData() override;

private:
  void CopyToNext(int field);
  void TextEdited(int field);
  void BuildForm();
  void ShowPage();
  void StorePage();
  // The filter of the restriction to ASCII; true when it changed the text.
  bool Filter(QString& text) const;
  QString TrackName(int track) const;

  QList<TCdTextInfo> m_records;
  const QStringList& m_names;
  int m_page = -1;
  bool m_beep = false;
  QLabel* m_legend = nullptr;
  std::array<QLabel*, kEditCount> m_labels{};
  std::array<QLineEdit*, kEditCount> m_edits{};
  QToolButton* m_copyTitle = nullptr;
  std::array<QToolButton*, 5> m_copyToNext{};
  QToolButton* m_copyAll = nullptr;
  QScrollBar* m_scrollBar = nullptr;
  QComboBox* m_charCode = nullptr;
  QCheckBox* m_restrictToAscii = nullptr;
  QCheckBox* m_burnCdText = nullptr;
  QPushButton* m_import = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Runs the editor. False when the user cancels or confirms without a change:
// records and flag stay. True after a change: the records are those that
// changed (none when only the flag did), the flag the one chosen.
bool RunCdTextEditor(QWidget* parent, QList<TCdTextInfo>& records, bool& writeCdText,
                     const QStringList& trackNames, int startPage);

// The process-wide restriction to ASCII ("restrictToAscii" of the settings
// group "CdText"); every editor shares it and it changes at once.
bool IsCdTextRestrictedToAscii();
void SetCdTextRestrictedToAscii(bool on);
