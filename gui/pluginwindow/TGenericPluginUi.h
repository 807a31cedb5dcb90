#pragma once

#include "gui/pluginwindow/TPluginEditorHost.h"

#include <QString>
#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QSignalMapper;
class QSlider;
class QToolButton;
class TPluginParameterValue;

// The editor of a built-in processor: a framed row of standard controls per
// published parameter of its set, with the parameter's name, its value as
// text, its unit and one control (a slider, a list box, a pair of radio
// buttons or a check box). The editor works on a copy of the set; each
// change goes into the copy and on to the running element. Main thread.
class TGenericPluginUi : public TPluginEditorHost
{
  Q_OBJECT

public:
  // The kinds of parameter that get a row.
  enum EParameterKind
  {
    kKindInteger = 1,
    kKindContinuous = 2,
    kKindTextValue = 5,
    kKindTextList = 7
  };
  static constexpr int kSliderRange = 1000;
  // A stepped list with more values than this becomes a slider.
  static constexpr int kMostListedValues = 24;

  // The set is required; the editor keeps a copy of it.
  TGenericPluginUi(TRefOpcodes* parameters, const TPluginRef& ref);
  ~TGenericPluginUi() override;

  int RowCount() const { return int(m_rows.size()); }
  int ParameterIndexOf(int row) const { return m_rows.value(row).index; }
  QString NameOf(int row) const { return m_rows.value(row).name; }
  // The unit the row shows beside its value.
  QString UnitOf(int row) const;
  double ValueOf(int row) const { return m_rows.value(row).value; }
  // The text the row shows for its value (empty for lists and switches).
  QString ValueTextOf(int row) const;
  QSlider* Slider(int row) const { return m_rows.value(row).slider; }
  QCheckBox* CheckBox(int row) const { return m_rows.value(row).checkBox; }
  QComboBox* ListBox(int row) const { return m_rows.value(row).listBox; }
  QRadioButton* OffButton(int row) const { return m_rows.value(row).offButton; }
  QRadioButton* OnButton(int row) const { return m_rows.value(row).onButton; }
  QToolButton* ValueButton(int row) const { return m_rows.value(row).valueButton; }
  TRefOpcodes* OwnParameters() const { return m_params; }
  // A value in the units the row shows, and back ("Hz" and "kHz" are
  // fractions of the sample rate, "%" a fraction of one).
  double ToDisplayUnits(int row, double value) const;
  double FromDisplayUnits(int row, double value) const;
  // The row with that parameter index, -1 when none.
  int RowOfParameter(int index) const;

  // TPluginEditorHost
  bool FindsParametersByPosition() const override { return true; }
  QByteArray FindParameterAt(const QPoint& posInView, QWidget* widgetUnderMouse, int viewHeight) override;
  void BuildPluginView(void* parent, QSize* size, void** nativeView, void** handler, bool embedNative,
                       const QPoint& screenPos) override;
  void DestroyPluginView() override;
  QSize GetViewSize() override;

  // TPluginUi: remote control reaches a parameter by its index as decimal
  // text, with values normalized to its range.
  QByteArray FindParameterByTitle(const QString& title) override;
  void StepParameter(const QByteArray& id, double delta) override;
  void SetParameterValue(const QByteArray& id, double value) override;
  double GetParameterValue(const QByteArray& id) override;
  void RestoreState(TRefOpcodes* parameters) override;
  void SaveState(TRefOpcodes* parameters) override;
  void SetStreamFormat(int sampleRate, int channelCount, int channelLayout) override;

public slots:
  void _ValueChanged(int row) override;
  // The typing dialog, run modally.
  void _EditValue(int row) override;
  void _SliderReset(int row) override;
  void _UpdateControls(const TRefOpcodes* parameters) override;

public:
  // The typing dialog with `answer` in the user's place (tests); a null
  // answer runs the dialog modally.
  void EditValue(int row, const std::function<int(TPluginParameterValue&)>& answer);

private:
  struct TRow
  {
    int kind = kKindContinuous;
    bool typingDisabled = false;
    int index = 0;
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    double step = 1;
    QString valueText;
    QString name;
    QString unit;
    QLabel* nameLabel = nullptr;
    QLabel* valueLabel = nullptr;
    QToolButton* valueButton = nullptr;
    QLabel* unitLabel = nullptr;
    QSlider* slider = nullptr;
    QRadioButton* offButton = nullptr;
    QRadioButton* onButton = nullptr;
    QCheckBox* checkBox = nullptr;
    QComboBox* listBox = nullptr;
  };
  enum class EControl
  {
    kSlider,
    kListBox,
    kTwoState
  };

  // The element the editor's changes go to; null without one.
  TPlugin* Element() const;
  TOpcodes* Own() const;
  // A fresh set with default values, released by its holder.
  TRefOpcodes* CreateDefaultSet() const;
  static void ReleaseSet(TRefOpcodes* set);
  EControl ChooseControl(const TRow& row) const;
  void BuildRow(int r, QWidget* view, QGridLayout* grid, const QFont& font, int nameWidth);
  void AddSlider(TRow& row, int r, QFrame* frame, QHBoxLayout* box);
  void AddListBox(TRow& row, int r, QFrame* frame, QHBoxLayout* box);
  // The check box frame replaces `frame` in the grid; returns the frame kept.
  QFrame* AddTwoState(TRow& row, int r, QFrame* frame, QHBoxLayout* box, QGridLayout* grid);
  void Display(int row, bool updateControls);
  void DisplayRow(TRow& row, int r, bool updateControls);
  void ShowMasterResamplerRate(TRow& row);
  int SliderPosition(const TRow& row) const;
  // Sets a value into the copy and the element, as the set accepts it.
  void ApplyValue(int row, double value);
  bool IsLeveler() const;
  bool IsMasterResampler() const;

  TRefOpcodes* m_params = nullptr;
  QVector<TRow> m_rows;
  float m_unitSampleRate = 44100.0f;
  int m_elementChannels = 2;
  QSignalMapper* m_changeMapper = nullptr;
  QSignalMapper* m_resetMapper = nullptr;
  QSignalMapper* m_editMapper = nullptr;
};
