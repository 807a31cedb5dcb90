#pragma once

#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EMarkerType.h"

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class QCheckBox;
class TAction;
class TClipEnvelopeRibbonState;
class TContextualVariableSet;
class TLineEdit;
class TMenu;
class TRibbonPanel;
class TRibbonSection;
class TClip;
class TTaggedInputStream;

// The ribbon of the main window, at the top of the edit area: the main
// button "FILE" and seven tabs, View, Edit, Insert, Process, Fade, Envelope
// and Render. Each tab holds a disabled placeholder section and one content
// section per kind of document; whenever the focused document changes, every
// tab shows the section that fits it, and the ribbon chooses the tab to bring
// to the front, remembering per document type the section the user was on.
// It keeps the state several tab builders share: the marker name fields and
// the Insert panels, the clip fade and envelope state, the fade-editing
// commands and a text-variable context.
//
// A ribbon may build its tabs' sections when first needed: until then each
// tab holds an empty stand-in with the tab's title, shown for the document
// types the tab's sections serve, so that the tab row looks as it will. The
// sections are built when the tab comes to the front, when a section is
// asked for by its key, or all at once by BuildLaterTabs.
class TRibbonControl : public TAbstractRibbon
{
  Q_OBJECT
public:
  enum class ETabBuilding
  {
    kAllTabsNow,
    kWhenFirstNeeded,
  };

  TRibbonControl(QWidget* editArea, QWidget* mainWindow, ETabBuilding building = ETabBuilding::kAllTabsNow);
  ~TRibbonControl() override;

  // Builds every tab not built yet.
  void BuildLaterTabs();
  bool IsTabBuilt(int tab) const { return !m_standIns.contains(tab); }

  // The main window's ribbon, whose marker name fields name new markers
  // (it writes them to NewMarkerNames); null without one. The main window
  // names it once it is made, and null when it goes.
  static TRibbonControl* MainRibbon();
  static void SetMainRibbon(TRibbonControl* ribbon);

  // TAbstractRibbon
  void ConfigureForDocument(TDocument* document) override;
  bool ActivateTab(int tabIndex, bool userAction) override;
  // Reconfigures the whole tab that holds the section.
  virtual void ConfigureSectionForDocument(TRibbonSection* section, TDocument* document);
  // TRibbon
  int BackstageViewTopPos() const override;
  void FillBarPositionMenu(TMenu* menu) override;

  // The tab builders' way of making a section in a tab: it carries the
  // tab's icon, title and activation command.
  TRibbonSection* AddSection(const QByteArray& name, int tabIndex, ERibbonSectionType sectionType);
  QString TabTitleForKey(int key) const;
  QIcon TabIconForKey(int key) const;
  int TabOfKey(int key) const { return m_keyToTab.value(key, 0); }
  bool IsPlaceholderKey(int key) const { return m_placeholderKeys.contains(key); }
  // Builds the section's tab first when it is not built yet.
  TRibbonSection* SectionOfKey(int key);
  void SetSectionOfKey(int key, TRibbonSection* section) { m_sections.insert(key, section); }
  // Shows the section of the key exactly for documents of the types (a mask); true when shown.
  bool ShowSectionFor(int key, QObject* document, int docTypes);
  // True when some content section of the tab applies to the document.
  bool ConfigureSectionGroup(int tabIndex, QObject* document);
  bool ActivateSectionByKey(int key, bool evenWhenMinimized, BForce force);
  // The key of the section last current for documents of that type; 0 when none.
  int RememberedSectionKey(const QByteArray& docTypeName) const
  {
    return m_rememberedSections.value(docTypeName);
  }
  int CurrentDocType() const { return m_currentDocType; }

  // Fade editing of the Fade tab.
  void SetFadeEditCommands(TAction* fadeIn, TAction* fadeOut);
  bool IsEditingFadeIn() const;
  bool IsEditingFadeOut() const;
  void EditFadeIn(bool evenWhenMinimized);
  void EditFadeOut(bool evenWhenMinimized);

  // The Insert tab: the fields that name new markers.
  void RefreshVariableContext();
  std::shared_ptr<TContextualVariableSet> VariableContext() const { return m_variableContext; }
  TLineEdit* MarkerNameField() const { return m_markerName; }
  TLineEdit* EndMarkerNameField() const { return m_endMarkerName; }
  QCheckBox* EndMarkerNameCheckBox() const { return m_differentEndName; }
  TRibbonPanel* MarkersPanel() const { return m_markersPanel; }
  TRibbonPanel* AudioFilePanel() const { return m_audioFilePanel; }
  TRibbonPanel* ImportPanel() const { return m_importPanel; }

  // The Envelope and Fade tabs' shared state.
  TClipEnvelopeRibbonState& EnvelopeState() const { return *m_envelopeState; }

  // The Render section's callback, placed here by its builder.
  void SetRenderSectionCallback(std::function<void()> callback) { m_renderCallback = std::move(callback); }

public slots:
  // The main button: shows or hides the backstage view.
  void _ToggleBackstageView();
  // The user began to edit a clip's fade-in (part 0), fade-out (1) or
  // envelope body (2): while the Fade or Envelope tab is current, the tab
  // of that part comes to the front.
  void _EditEnvelope(TClip* clip, qint32 function, int subFunction, int part, frame_t pointOffset);

protected:
  // TRibbon: a tab's stand-in gives way to the tab's sections.
  TRibbonSection* SectionToShow(TRibbonSection* section) override;

private:
  void CreatePlaceholder(int key);
  // The tab's sections, made in their place of the row.
  void BuildTab(int tab);
  void CreateTabSections(int tab, TTaggedInputStream& stream);
  // Until the Insert tab is built, the saved marker names are written back as read.
  void KeepSavedMarkerNames();
  QByteArray DocTypeName(int docType) const;

  // Tab builders and their configure hooks.
  void CreateMontageInsertSection(TTaggedInputStream& stream);
  bool UpdateMontageInsertSection(QObject* document);
  TRibbonPanel* CreateMarkersPanel(TRibbonSection* section, TTaggedInputStream& stream);
  void CreateMarkerNameButtons(TRibbonPanel* panel, TTaggedInputStream& stream, const QByteArray& stateKey);
  // The main ribbon writes its marker name fields to NewMarkerNames.
  void PublishMarkerNames() const;
  void AddMarkerButtons(TRibbonPanel* panel);
  void CreateEditWaveSection();
  bool UpdateEditWaveSection(QObject* document);
  void CreateEditProjectPanel(TRibbonSection* section);
  void CreateWaveViewSection();
  bool UpdateWaveViewSection(QObject* document);
  // The Render section (TRenderSection.cpp): shown for audio files and
  // montages, whose render options it loads.
  void CreateRenderSection();
  bool UpdateRenderSection(QObject* document);
  // The tab's sections that folders above build (RibbonSectionBuilders.h);
  // each is made empty while no builder is registered.
  void CreateLaterSections(int tab);

  int m_currentDocType = 0;
  QMap<int, TRibbonSection*> m_sections;
  QHash<QByteArray, int> m_defaultSections;
  QHash<QByteArray, int> m_rememberedSections;
  QList<int> m_tabs;
  QHash<int, QIcon> m_tabIcons;
  QHash<int, QString> m_tabTitles;
  QHash<int, QByteArray> m_tabCommands;
  QHash<int, int> m_keyToTab;
  QSet<int> m_placeholderKeys;
  // The stand-ins of the tabs not built yet, by tab.
  QHash<int, TRibbonSection*> m_standIns;
  // The document the ribbon was last configured for, for the tabs built later.
  QPointer<TDocument> m_document;
  // The configure hooks of each tab, in call order.
  QHash<int, QList<std::function<bool(QObject*)>>> m_configureHooks;
  std::function<void()> m_renderCallback;
  QPointer<QWidget> m_editArea;
  QPointer<QWidget> m_mainWindow;
  TRibbonPanel* m_markersPanel = nullptr;
  TLineEdit* m_markerName = nullptr;
  TLineEdit* m_endMarkerName = nullptr;
  QCheckBox* m_differentEndName = nullptr;
  TRibbonPanel* m_audioFilePanel = nullptr;
  TRibbonPanel* m_importPanel = nullptr;
  std::shared_ptr<TContextualVariableSet> m_variableContext;
  std::unique_ptr<TClipEnvelopeRibbonState> m_envelopeState;
  QPointer<TAction> m_editFadeIn;
  QPointer<TAction> m_editFadeOut;
  QAction* m_backstageAction = nullptr;
};
