#pragma once

#include "gui/appkit/TDialog.h"
#include "gui/wavepreferences/WavePreferencesForm.h"
#include "gui/wavepreferences/WaveStyleElements.h"
#include "gui/waveview/TWaveStyle.h"
#include "model/file/TAudioFileNameUnionParser.h"

#include <QColor>

#include <vector>

// The "Audio Files Preferences" dialog: the audio-file editor preferences
// on its "Editing" and "File" pages, the dual-mono name patterns, and the
// style editor on its "Style" page. Options take effect when the user
// confirms; the analog waveform option and the style edits are shown at
// once and undone by Cancel. Modal (ShowWavePreferences) or embedded in a
// page (NewWavePreferencesDialog, without buttons).
class TWavePreferencesDialog : public TDialog, public Ui::WavePreferencesDialog
{
  Q_OBJECT
public:
  enum EPage
  {
    kPageNone = -1,
    kPageEditing = 0,
    kPageFile = 1,
    kPageStyle = 2
  };

  TWavePreferencesDialog(QWidget* parent, int page, bool embedded);
  ~TWavePreferencesDialog() override;

  bool IsEmbedded() const { return m_embedded; }
  bool StylesChanged() const { return m_stylesChanged; }
  const TAudioFileNameUnionParser& WorkingParser() const { return m_parser; }

  void done(int result) override;

public slots:
  void _Copy();
  void _Paste();
  void _UpdateStyleControls(int index);
  void _UpdateElementControls();
  void _UpdateElementControlsEx() { _UpdateElementControls(); }
  void _EditCompanionFolder();
  void _DualMonoSelector();
  void _WriteRiffMarkers(bool state);
  void _WriteMrkMarkers(bool state);
  void _WriteBwfMarkers(bool state);
  void _UpdatedElementColor(QColor color);
  void _UpdatedElementTransparency(double value);
  void _UpdatedElementOption();
  void _UpdatedCondition();
  void _UpdatedStyleName(QString s);
  void _SaveWaveSettings();
  void _InterpolatedWaveZoomedCurve(bool state);
  void _OnFinished(int result);

private:
  void LoadOptions();
  void StoreOptions();
  void StoreShownPattern();
  void SetupStylePage();
  void SetupThemeControls();
  void BuildElementTree();
  void UpdateElementIcons();
  void EnableEditingForTheme();
  void SwitchTheme(int index);
  void ResetFromFactoryTheme(int theme, const QString& caption);
  // The style the style combo shows, and its index.
  int StyleIndex() const;
  TWaveStyle* SelectedStyle();
  // The one selected tree item's place, or none.
  bool SelectedPlace(TElementPlace* place) const;
  void StyleEdited();

  bool m_embedded = false;
  bool m_finished = false;
  std::vector<TWaveStyle> m_stylesAtOpening;
  bool m_stylesChanged = false;
  TAudioFileNameUnionParser m_parser;
  int m_shownPattern = -1;
  bool m_interpolatedAtOpening = true;
  QColor m_copiedColor;
  int m_filling = 0;
};

// Runs the dialog modally on the page; the result is applied when it ends.
void ShowWavePreferences(QWidget* parent, int page);
// The dialog to place inside a page: embedded, without its buttons.
TWavePreferencesDialog* NewWavePreferencesDialog(QWidget* parent, int page);
