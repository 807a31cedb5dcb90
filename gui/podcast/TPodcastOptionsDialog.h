#pragma once

// The "Global Podcast Options" dialog: what publishing does with a feed
// picture that is too large, a custom offset from GMT for the feed's dates,
// and the external HTML editor; OK writes them into the options
// ("PodcastDoc"), Cancel changes nothing.

#include <QDialog>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TDecimalNumberEditControl;

class TPodcastOptionsDialog : public QDialog
{
  Q_OBJECT
public:
  explicit TPodcastOptionsDialog(QWidget* parent);

  QGroupBox* m_pictureResizeMode;
  QRadioButton* m_pict144;
  QRadioButton* m_pict88;
  QRadioButton* m_pictErr;
  QGroupBox* m_custTimeOffset;
  TDecimalNumberEditControl* m_timeOffset;
  QLineEdit* m_htmlEditor;
  QDialogButtonBox* m_buttonBox;

private:
  void Commit();

  QButtonGroup* m_resizing;
};

// True when the user confirmed; with focusHtmlEditor the keyboard starts in
// the editor's field (after the editor could not be started).
bool RunPodcastOptionsDialog(QWidget* parent, bool focusHtmlEditor);
