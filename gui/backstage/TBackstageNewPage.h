#pragma once

#include "gui/appkit/TBackstagePage.h"

#include <memory>

class IBackstageMainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class TSamplePattern;
class TTemplateHelper;

// The New page: a new audio file or montage from a template, from custom
// properties or from the current file, and a new podcast. Its navigator's
// folders "Wave" and "AudioMontage" open into "Custom", "From Current
// File" and "Templates";
// the properties last used for a custom audio file and the child chosen
// last in each folder are kept across runs ("zBackstageNew").
class TBackstageNewPage : public TBackstagePage
{
  Q_OBJECT
public:
  enum EChild
  {
    kWaveTemplates = 1,
    kWaveCustom = 2,
    kWaveFromCurrent = 3,
    kMontageTemplates = 4,
    kMontageCustom = 5,
    kMontageFromCurrent = 6,
  };
  enum EStackPage
  {
    kTemplatePage = 0,
    kWaveCreateBlank = 1,
    kMenuPage = 2,
    kMontageCreateBlank = 3,
  };

  TBackstageNewPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);
  ~TBackstageNewPage() override;

  void ConfigureForDocType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void ResetPage() override {}
  bool IsPageAvailable() override { return true; }
  // Clicks the first visible of the Create buttons.
  void TriggerDefaultAction() override;

  // The pattern a custom audio file gets (the setting's "pat"), and the one
  // of a custom montage ("mon").
  static TSamplePattern& CustomPattern();
  static TSamplePattern& CustomMontagePattern();
  TTemplateHelper* TemplateHelper() const { return m_templateHelper.get(); }

  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_stack;
  QListWidget* m_templates;
  QCheckBox* m_useTemplateName;
  QComboBox* m_bits;
  QComboBox* m_channelsWave;
  QComboBox* m_sampleRateWave;
  QPushButton* m_customWave;
  QLabel* m_listCaption;
  QListWidget* m_list;
  QPushButton* m_create;
  QComboBox* m_channelsMontage;
  QComboBox* m_sampleRateMontage;
  QPushButton* m_customMontage;

signals:
  // "Create Podcast", for the main window; nobody answers until podcasts
  // are built.
  void SignalNewPodcast();

public slots:
  void _NewCustomWave();
  void _NewCustomMontage();
  void _TemplateItemPressed(QListWidgetItem* item);
  void _CurrentTemplateItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
  void _NewFromCurrentTemplate(QListWidgetItem* item);
  void _NewTemplate();
  void _ExploreTemplates();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildForm();
  QWidget* BuildTemplatePage();
  QWidget* BuildCustomWavePage();
  QWidget* BuildMenuPage();
  QWidget* BuildCustomMontagePage();
  void SetupNavigator();
  void BuildFolder(const QByteArray& folder);
  void EnsureTemplateHelper();
  void ShowTemplates();
  void FillCustomWave();
  void FillCustomMontage();
  void FillMontageActionList();
  void FillActionList(const QString& caption, const QList<const char*>& keys);
  void FillWaveActionList();
  void RunListEntry();

  const IBackstageMainWindow* m_mainWindow;
  std::unique_ptr<TTemplateHelper> m_templateHelper;
  // The folder whose child was chosen last ("Wave" or "AudioMontage"): the
  // templates shown are of its kind.
  QByteArray m_folder = "Wave";
};
