#pragma once
// The dialog in which the user decides in what form audio files are
// written: file type, extension, audio format, channels, rate, bits, encoder
// settings and metadata, or, where the caller allows it, a list of format
// presets written all at once. It edits a working copy of the caller's
// selection and writes it back only on OK; it keeps the preset within what
// the type can write by conforming it after every change of type, format or
// channels. It never writes audio.
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/AudioFileFormatForm.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TAudioFileFormatSet.h"
#include "model/formats/TMultiAudioFileFormatModel.h"
#include "model/formats/TPseudoConfig.h"

#include <QFont>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QSharedPointer>

#include <memory>
#include <optional>

class TContextualVariableSet;
class TMenu;

class TAudioFileFormatDialog : public TDialog, public Ui::AudioFileFormat
{
  Q_OBJECT
public:
  using Ui::AudioFileFormat::m_presetBox;
  // Option bits; the whole word also goes to the conforming rule.
  enum EOption
  {
    kNoMatchSource = 0x01,    // "Match Source File" is not offered
    kNoExtension = 0x10,      // the extension box stays disabled and empty
    kOnlyStreamValues = 0x20, // only channels, rate and bits stay open
    kPresetEditing = 0x80,    // Save in place of OK
    kComparison = 0x8000,     // lossy types only, no list
  };
  static constexpr int kFactoryMenuIdBase = 100000;

  TAudioFileFormatDialog(QWidget* parent, TAudioFileFormatSelection& selection, const TSamplePattern* source,
                         int options, QSharedPointer<TContextualVariableSet> contextData);
  ~TAudioFileFormatDialog() override;

  void done(int result) override;

  bool PresetSaved() const { return m_presetSaved; }
  bool IsMultiFormatMode() const { return m_multiMode; }
  int Options() const { return m_options; }
  TAudioFileFormatConfig& WorkingPreset() { return m_working; }
  TMultiAudioFileFormatModel& Model() { return *m_model; }
  TPseudoConfig& EncodingSubPreset() { return *m_encoding; }
  TPseudoConfig& AttributesSubPreset() { return *m_attributes; }
  const QSharedPointer<TContextualVariableSet>& ContextData() const { return m_contextData; }

  // The format-list menu at a screen point for a list index; answers the
  // chosen preset's relative file name, or nothing.
  QString RunFormatListMenu(const QPoint& at, const QModelIndex& index);
  // The encoding and metadata boxes' edit command; true when it changed the preset.
  bool EditSubPreset(TPseudoConfig* pseudo);
  // Why the metadata of the chosen type cannot be edited here; empty when it can.
  QString MetaDataEditUnavailableReason() const;

protected:
  // Showing the preset (when the dialog opens and whenever the controls must
  // show the working preset again).
  void LoadData() override;
  // The controls into the working preset and the model.
  void SaveData() override;
  void AfterLoadPreset() override;

private slots:
  void _UpdateFileExtBox();
  void _DontSaveMetaData(bool);
  void _MetaDataAsSourceFile(bool);
  void _SpecificMetaData(bool);
  void _EncodingMenuHook(TMenu* menu, bool* canShowMoreMenu);
  void _MetaDataMenuHook(TMenu* menu, bool* canShowMoreMenu);
  void _NewType();
  void _NewSubFormat();
  void _NewChannels();
  void _NewSampleRate() {}
  void _AddFormat();
  void _AddFormatAt(const QPoint& at);
  void _SaveOrSaveAsPreset();
  void _RemoveFormat();
  void _MultiFormat(bool multi);
  void _SelectedAudioFileFormatPreset(const QItemSelection& selected, const QItemSelection& deselected);
  void _CellClicked(const QModelIndex& index);
  void _CellDoubleClicked(const QModelIndex& index);
  void _ListClicked(const QPoint& at);
  void _AboutToLoadPreset();
  void _CancelledLoadPreset(TAbstractPreset::EType type, int context);
  void _LoadedMultiPreset(TAbstractPreset::EType type, int context);
  void _CheckMultiFormatConfig();

private:
  bool ShowsMatchSource() const;
  int SelectedType() const;
  void FillTypeBox();
  void Conform(int type, int format);
  void RefreshExtensionBox(bool recompute);
  void RefreshFormatBox();
  void RefreshChannelBox();
  void RefreshSampleRateBox();
  void RefreshBitsAndEncodingBoxes();
  void RefreshMetaDataBox();
  void RefreshTitles(bool clearLinks);
  void FillChoiceBox(QComboBox* box, const TFormatChoiceList& list, bool boldZero);
  void SelectRow(const QModelIndex& index);
  void AddPresetRow(const QString& presetName);
  void LinkSubPresets(bool link);
  bool ChecksPassOnOk();
  void PrepareListPage();
  // The nested dialogs of the list page.
  QString EditPresetInNestedDialog(TAudioFileFormatConfig& preset);
  QString EditRowPreset(int row);
  QString CreatePreset();

  std::optional<FIO_TFormatInfo> m_formatRecord;
  std::optional<FIO_TFormatInfo> m_typeRecord;
  TAudioFileFormatConfig m_original;
  TAudioFileFormatSelection& m_selection;
  TAudioFileFormatConfig m_working;
  TMultiAudioFileFormatModel* m_model;
  QItemSelectionModel* m_selectionModel;
  bool m_multiMode;
  bool m_allowMulti;
  bool m_presetSaved = false;
  std::unique_ptr<TPseudoConfig> m_encoding;
  std::unique_ptr<TPseudoConfig> m_attributes;
  std::optional<TSamplePattern> m_source;
  int m_options;
  QFont m_boldFont;
  TFormatChoiceList m_formats;
  TFormatChoiceList m_rates;
  TFormatChoiceList m_channels;
  TFormatChoiceList m_bits;
  QSharedPointer<TContextualVariableSet> m_contextData;
};
