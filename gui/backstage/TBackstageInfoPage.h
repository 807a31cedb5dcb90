#pragma once

#include "gui/appkit/TBackstagePage.h"
#include "gui/backstage/BackstageInfoForm.h"

#include <functional>

class IBackstageMainWindow;
class TInfoMetaDataView;
class TSamplePattern;
class TMontage;
class TWave;

// The Info page: what the active document is. Its name, extension and
// folder (renaming and moving its file through the document's own rename),
// its file's size, date and format, an audio file's bit resolution and
// sample rate (changed as the file's declared properties) and sample
// attributes, buttons that delete the file, reveal it or copy its path and
// name, and on the right its metadata. It holds no document: every refill
// looks the active one up again.
class TBackstageInfoPage : public TBackstagePage, public TBackstageInfoForm
{
  Q_OBJECT
public:
  TBackstageInfoPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);

  void ConfigureForDocType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void ResetPage() override {}
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override {}

  // The metadata pane: the page's own summary tree (none when the metadata
  // window's page variant stands in its place), and the pane as a widget.
  TInfoMetaDataView* MetaDataView() const;
  QWidget* MetaDataPane() const { return m_metaDataPane; }
  // The file name the name fields describe now (folder, name with its
  // forbidden characters replaced by "-", extension); empty without an
  // active document.
  QString ComposeNewFileName() const;

public slots:
  void _EditModeChanged(bool on);
  void _OnMontageMode();
  void _NameChanged();
  void _ApplyNameChanges();
  void _NewMontageProperties();
  void _NewWaveProperties();
  void _ApplyWaveProperties();
  void _ApplyMontageProperties();

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TDocument* Document() const;
  TWave* ActiveWave() const;
  TMontage* ActiveMontage() const;
  void ConnectCommand(QPushButton* button, const char* key);
  void SetupNameFields(TDocument* document);
  void SetupFileProperties(TDocument* document);
  void SetupAudioProperties(TDocument* document);
  void SetupWaveAudioProperties(TWave& wave);
  void SetupMontageAudioProperties(TMontage& montage);
  void FillMontageChannels(TMontage& montage);
  void SetupSampleAttributes(TDocument* document);
  // The file's pattern with the rate and resolution chosen on the page.
  TSamplePattern ChosenWavePattern(const TWave& wave) const;

  const IBackstageMainWindow* m_mainWindow;
  int m_updateDepth = 0;
  QWidget* m_metaDataPane = nullptr;
  std::function<void(TDocument*)> m_showMetaData;
};
