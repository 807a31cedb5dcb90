#pragma once

// The montage colours dialog: a tree of every colourable part of the
// montage colour set's schemes and of its style colours, colour controls
// that set the selected part's colour (for both channels, and for the same
// part of every checked scheme, when asked), copy, paste and hide, and an
// undo stack of its own that outlives the dialog: the changes made while one
// part stays selected are one step. Every change reaches all open montages
// at once. Only the custom theme is edited; the theme box chooses the
// theme. Shown alone or embedded in the backstage options page. Main thread.

#include "gui/appkit/TDialog.h"
#include "gui/montage/TMontageTreeColors.h"

#include <QColor>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QColorDialog;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QToolButton;
class QUndoStack;
class TDialogAdapter;
class QTreeWidgetItem;

class TMontageColorDialog : public TDialog
{
  Q_OBJECT
public:
  explicit TMontageColorDialog(QWidget* parent = nullptr, bool embedded = false);
  ~TMontageColorDialog() override;

  TMontageTreeColors* Tree() const { return m_tree; }
  // The item of a part under a scheme ("Left", "Right" or the scheme itself
  // for a scheme-wide part; the style's parts under scheme -1).
  QTreeWidgetItem* PartItem(int scheme, int part, int channel = 0) const;
  QTreeWidgetItem* SchemeItem(int scheme) const;
  QCheckBox* ChangeBothChannels() const { return m_changeBothChannels; }
  QCheckBox* HideElement() const { return m_hideElement; }
  QToolButton* UndoButton() const { return m_undo; }
  QToolButton* RedoButton() const { return m_redo; }
  QToolButton* CopyButton() const { return m_copy; }
  QToolButton* PasteButton() const { return m_paste; }
  QComboBox* ThemeBox() const { return m_theme; }
  QWidget* ColorControls() const { return m_colorControls; }
  QSpinBox* RedField() const { return m_red; }
  QGroupBox* ConditionBox() const { return m_conditionBox; }
  QCheckBox* ChannelsCondition() const { return m_condNumChannels; }
  QSpinBox* ChannelsField() const { return m_numChannels; }
  QCheckBox* NameCondition() const { return m_condName; }
  QLineEdit* NameField() const { return m_name; }
  QColor EditedColor() const;

  // The steps of every opening of the dialog.
  static QUndoStack& UndoStack();
  // The set the dialog edits was replaced: it lets go of the colours it
  // pointed at and shows the selected item's colour from the new set.
  void ForgetEditedColors();

  void accept() override;

public slots:
  void _UpdatedCondition();
  void _NewCellText(QTreeWidgetItem* item, int column);
  void _NewSelectedItem();
  void _Undo();
  void _Redo();
  void _Hide();
  void _Copy();
  void _Paste();
  void _TriangleColorChange(const QColor& color);

private:
  void BuildForm(bool embedded);
  void BuildTree();
  void BuildConditionBox(QGridLayout* grid);
  void LoadCondition(int scheme);
  QTreeWidgetItem* AddPart(QTreeWidgetItem* parent, int scheme, int part, int channel);
  void ApplyColor(const QColor& color);
  void ShowColor(const QColor& color);
  void RefreshSwatches();
  void SetupThemeControls();
  void OnThemeSelected(int index);
  void OverwriteTheme(int theme, const QString& caption);
  void EnableForTheme();

  QComboBox* m_theme = nullptr;
  QToolButton* m_resetTheme = nullptr;
  QWidget* m_colorControls = nullptr;
  TMontageTreeColors* m_tree = nullptr;
  QSpinBox* m_red = nullptr;
  QSpinBox* m_green = nullptr;
  QSpinBox* m_blue = nullptr;
  QColorDialog* m_colorTriangle = nullptr;
  QToolButton* m_copy = nullptr;
  QToolButton* m_paste = nullptr;
  QCheckBox* m_hideElement = nullptr;
  QCheckBox* m_changeBothChannels = nullptr;
  QToolButton* m_undo = nullptr;
  QToolButton* m_redo = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QGroupBox* m_conditionBox = nullptr;
  QCheckBox* m_condFileExt = nullptr;
  QLineEdit* m_fileExt = nullptr;
  QCheckBox* m_condName = nullptr;
  QLineEdit* m_name = nullptr;
  QCheckBox* m_condSampleRate = nullptr;
  QSpinBox* m_sampleRateLow = nullptr;
  QSpinBox* m_sampleRateHigh = nullptr;
  QCheckBox* m_condBitResolution = nullptr;
  QComboBox* m_bitResolutionLow = nullptr;
  QComboBox* m_bitResolutionHigh = nullptr;
  QCheckBox* m_condNumChannels = nullptr;
  QSpinBox* m_numChannels = nullptr;

  QTreeWidgetItem* m_selected = nullptr;
  QTreeWidgetItem* m_counterpart = nullptr;
  QColor* m_edited = nullptr;
  QColor* m_counterpartColor = nullptr;
  QColor m_clipboard;
  QColor m_remembered = Qt::black;
  QList<QTreeWidgetItem*> m_checkableSchemes;
  int m_reloading = 0;
};

// The dialog built embedded, for the backstage options page.
TDialogAdapter* NewMontageColorDialogAdapter(QWidget* parent);
// The open dialog, if any, after the colour set was loaded anew.
void RefreshMontageColorDialog();
