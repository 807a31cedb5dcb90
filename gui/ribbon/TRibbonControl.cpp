#include "gui/ribbon/TRibbonControl.h"

#include "foundation/core/Identifiers.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TBenchMark.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TAppMainWindow.h"
#include "gui/appkit/TEyeCatcher.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonMainButton.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonDocuments.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/WaveProcessSection.h"
#include "gui/transport/TTransportLayout.h"
#include "gui/transport/TransportBarPosition.h"
#include "model/document/NewMarkerNames.h"

#include <QActionGroup>
#include <QPainter>

namespace {

// The tab's icon for the normal mode, and the same drawn faintly for the disabled mode.
QIcon TabIcon(const QString& name)
{
  const QPixmap normal = Pixmap(name);
  QIcon icon;
  // Without a pixmap there is nothing to paint a faint copy from, so the icon stays empty.
  if (normal.isNull())
    return icon;
  icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
  QPixmap faint(normal.size());
  faint.fill(Qt::transparent);
  QPainter painter(&faint);
  painter.setOpacity(0.1);
  painter.drawPixmap(0, 0, normal);
  // The painter has to let go of the pixmap before the icon takes it.
  painter.end();
  icon.addPixmap(faint, QIcon::Disabled, QIcon::Off);
  return icon;
}

// Indexed by tab, so the entries follow the tab numbers from View to Render; ConfigureSectionGroup
// checks the index before it reads this table or the next.
constexpr int kPlaceholderOfTab[kTabCount] = {
    kKeyViewPlaceholder, kKeyEditPlaceholder,     kKeyInsertPlaceholder, kKeyProcessPlaceholder,
    kKeyFadePlaceholder, kKeyEnvelopePlaceholder, kKeyRenderPlaceholder};

// The document types some content section of the tab is shown for: a tab
// not built yet shows its stand-in for them.
constexpr int kDocTypesOfTab[kTabCount] = {
    kDocTypeWave | kDocTypeAudioMontage,                   // View
    kDocTypeWave | kDocTypeAudioMontage | kDocTypePodcast, // Edit
    kDocTypeWave | kDocTypeAudioMontage,                   // Insert
    kDocTypeWave,                                          // Process
    kDocTypeAudioMontage,                                  // Fade
    kDocTypeAudioMontage,                                  // Envelope
    kDocTypeWave | kDocTypeAudioMontage,                   // Render
};

// Counts the ribbon's update while the scope lives.
class TRibbonUpdateScope
{
public:
  explicit TRibbonUpdateScope(TRibbon& ribbon) : m_ribbon(ribbon) { m_ribbon.BeginUpdate(); }
  ~TRibbonUpdateScope() { m_ribbon.EndUpdate(); }

private:
  TRibbon& m_ribbon;
};

// The guarded pointer turns null by itself when the ribbon is destroyed, so MainRibbon() does not
// return a dangling pointer.
QPointer<TRibbonControl>& MainRibbonPointer()
{
  static QPointer<TRibbonControl> ribbon;
  return ribbon;
}

} // namespace

TRibbonControl::TRibbonControl(QWidget* editArea, QWidget* mainWindow, ETabBuilding building)
    : TAbstractRibbon(editArea), m_editArea(editArea), m_mainWindow(mainWindow)
{
  // The registry has to be set before m_envelopeState is made, since that constructor fetches its
  // shape commands from it. With another kind of main window no registry is set here.
  if (auto* window = qobject_cast<TMainWindow*>(mainWindow))
    SetActionRegistry(window->GetActionRegistry());
  SetStateFile(TAppSettings::GetSettingFile(QStringLiteral("Preferences/Ribbon.dat")));
  RefreshVariableContext();

  m_placeholderKeys = {kKeyViewPlaceholder,    kKeyEditPlaceholder, kKeyInsertPlaceholder,
                       kKeyProcessPlaceholder, kKeyFadePlaceholder, kKeyEnvelopePlaceholder,
                       kKeyRenderPlaceholder};
  // Each key listed belongs to one tab. The keys start at 2, which lets 0 stand for no section in
  // the lookups below.
  m_keyToTab = {{2, kTabView},     {3, kTabView},    {4, kTabView},    {5, kTabEdit},      {6, kTabEdit},
                {7, kTabEdit},     {8, kTabEdit},    {9, kTabEdit},    {10, kTabEdit},     {11, kTabEdit},
                {12, kTabEdit},    {13, kTabInsert}, {14, kTabInsert}, {15, kTabProcess},  {16, kTabProcess},
                {17, kTabProcess}, {18, kTabFade},   {19, kTabFade},   {20, kTabEnvelope}, {21, kTabEnvelope},
                {22, kTabRender},  {23, kTabRender}};
  m_tabs = {kTabView, kTabEdit, kTabInsert, kTabProcess, kTabFade, kTabEnvelope, kTabRender};
  const struct
  {
    int tab;
    const char* title;
    const char* icon;
    const char* command;
  } tabs[] = {
      {kTabView, QT_TR_NOOP("View"), "tab_view 16", "ActActivateRibbonView"},
      {kTabEdit, QT_TR_NOOP("Edit"), "tab_edit 16", "ActActivateRibbonEdit"},
      {kTabInsert, QT_TR_NOOP("Insert"), "tab_insert 16", "ActActivateRibbonInsert"},
      {kTabProcess, QT_TR_NOOP("Process"), "process 16", "ActActivateRibbonProcess"},
      {kTabFade, QT_TR_NOOP("Fade"), "tab_fade 16", "ActActivateRibbonFade"},
      {kTabEnvelope, QT_TR_NOOP("Envelope"), "tab_envelope 16", "ActActivateRibbonEnvelope"},
      {kTabRender, QT_TR_NOOP("Render"), "render 16", "ActActivateRibbonRender"},
  };
  for (const auto& t : tabs) {
    m_tabIcons.insert(t.tab, TabIcon(QLatin1String(t.icon)));
    m_tabTitles.insert(t.tab, tr(t.title));
    m_tabCommands.insert(t.tab, t.command);
  }

  SetSkipLayout(true);
  m_envelopeState = std::make_unique<TClipEnvelopeRibbonState>(*this);

  TRibbonMainButton* button = AddMainButton(Icon(QStringLiteral("Sonmira 16")), tr("FILE"));
  button->DefaultAction()->setProperty("_zid_RelatedActionForShortcut", QByteArray("ActToggleBackstageView"));
  m_backstageAction = new QAction(this);
  connect(m_backstageAction, &QAction::triggered, this, &TRibbonControl::_ToggleBackstageView);
  button->SetShowBackstageViewAction(m_backstageAction);

  // Each tab's sections in a row: the tabs show in the order of their sections.
  std::unique_ptr<TTaggedInputStream> stream = CreateConfigInputStream();
  for (int tab : m_tabs) {
    CreatePlaceholder(kPlaceholderOfTab[tab]);
    if (building == ETabBuilding::kAllTabsNow) {
      CreateTabSections(tab, *stream);
      continue;
    }
    TRibbonSection* standIn = AddSection("Later" + QByteArray::number(tab), tab, kContentSection);
    standIn->hide();
    m_standIns.insert(tab, standIn);
  }
  if (!m_standIns.isEmpty())
    KeepSavedMarkerNames();

  ConfigureForDocument(nullptr);
  m_defaultSections = {{"Wave", 6},      {"AudioMontage", 7}, {"Batch", 8},  {"BasicAudioCd", 9},
                       {"DvdAudio", 10}, {"Podcast", 11},     {"Script", 12}};
  SetSkipLayout(false);
}

// Fade and Envelope have no case here; CreateLaterSections runs for every tab after the switch.
// The Process hook is registered here, while CreateRenderSection registers its own.
void TRibbonControl::CreateTabSections(int tab, TTaggedInputStream& stream)
{
  switch (tab) {
  case kTabView:
    CreateWaveViewSection();
    break;
  case kTabEdit:
    CreateEditWaveSection();
    break;
  case kTabInsert:
    CreateMontageInsertSection(stream);
    break;
  case kTabProcess:
    CreateWaveProcessSection(*this);
    m_configureHooks[kTabProcess] <<
        [this](QObject* document) { return UpdateWaveProcessSection(*this, document); };
    break;
  case kTabRender:
    CreateRenderSection();
    break;
  default:
    break;
  }
  CreateLaterSections(tab);
}

void TRibbonControl::BuildTab(int tab)
{
  TRibbonSection* standIn = m_standIns.take(tab);
  if (!standIn)
    return;
  TRibbonUpdateScope update(*this);
  const auto build = [&] {
    // A builder may ask for a section of another tab, which is then built first, in its own place.
    const TRibbonSection* outerInsertion = InsertionPoint();
    SetInsertionPoint(standIn);
    std::unique_ptr<TTaggedInputStream> stream = CreateConfigInputStream();
    CreateTabSections(tab, *stream);
    SetInsertionPoint(outerInsertion);
    RemoveSection(standIn);
    ConfigureSectionGroup(tab, m_document);
    if (tab == kTabInsert)
      PublishMarkerNames();
  };
  // The commands the tab makes missed the update of every command that the
  // document's focus brought.
  if (TActionRegistry* registry = ActionRegistry())
    registry->UpdateActionsChangedBy(build);
  else
    build();
}

void TRibbonControl::BuildLaterTabs()
{
  for (int tab : m_tabs)
    BuildTab(tab);
}

TRibbonSection* TRibbonControl::SectionToShow(TRibbonSection* section)
{
  // The fallback is -1 because 0 is a valid tab (View).
  const int tab = m_standIns.key(section, -1);
  if (tab < 0)
    return section;
  BuildTab(tab);
  // The tab's first section that is shown now takes the stand-in's place.
  const QString title = m_tabTitles.value(tab);
  for (int i = 0; i < SectionCount(); ++i) {
    TRibbonSection* built = SectionAt(i);
    // The tab's placeholder has the same title but is disabled, so the isEnabled() test keeps it
    // from being returned.
    if (!built->isHidden() && built->isEnabled() && built->Title() == title)
      return built;
  }
  return nullptr;
}

TRibbonSection* TRibbonControl::SectionOfKey(int key)
{
  if (m_keyToTab.contains(key) && !m_placeholderKeys.contains(key))
    BuildTab(m_keyToTab.value(key));
  return m_sections.value(key);
}

TRibbonControl::~TRibbonControl()
{
  // The child sections and the guarded main pointer last until the base destructors run, so the
  // state can still be saved here and the comparison below still holds.
  SaveState();
  // Its fields no longer name markers.
  if (MainRibbonPointer() == this)
    NewMarkerNames() = TNewMarkerNames();
}

TRibbonControl* TRibbonControl::MainRibbon()
{
  return MainRibbonPointer();
}

void TRibbonControl::SetMainRibbon(TRibbonControl* ribbon)
{
  MainRibbonPointer() = ribbon;
  if (ribbon)
    ribbon->PublishMarkerNames();
  else
    NewMarkerNames() = TNewMarkerNames();
}

void TRibbonControl::_ToggleBackstageView()
{
  emit SignalToggleBackstage();
}

TRibbonSection* TRibbonControl::AddSection(const QByteArray& name, int tabIndex,
                                           ERibbonSectionType sectionType)
{
  return TRibbon::AddSection(name, m_tabIcons.value(tabIndex), m_tabTitles.value(tabIndex),
                             m_tabCommands.value(tabIndex), sectionType);
}

void TRibbonControl::CreatePlaceholder(int key)
{
  const int tab = m_keyToTab.value(key, 0);
  // The name is new on each run, so it cannot serve to find the placeholder again; the key in
  // m_sections does that.
  const QByteArray name = (QLatin1Char('{') + NewUuid() + QLatin1Char('}')).toLatin1();
  TRibbonSection* section = AddSection(name, tab, kPlaceholderSection);
  m_sections.insert(key, section);
  section->setEnabled(false);
}

QString TRibbonControl::TabTitleForKey(int key) const
{
  return m_keyToTab.contains(key) ? m_tabTitles.value(m_keyToTab.value(key)) : QString();
}

QIcon TRibbonControl::TabIconForKey(int key) const
{
  return m_keyToTab.contains(key) ? m_tabIcons.value(m_keyToTab.value(key)) : QIcon();
}

QByteArray TRibbonControl::DocTypeName(int docType) const
{
  return TDocManager::DocTypeName(docType);
}

void TRibbonControl::ConfigureForDocument(TDocument* document)
{
  TRibbonUpdateScope update(*this);
  std::unique_ptr<TBenchMark> bench;
  if (BenchDocActivation().isDebugEnabled())
    bench = std::make_unique<TBenchMark>("TRibbonControl::ConfigureForDocument");
  auto checkpoint = [&bench](const char* label) {
    if (bench)
      bench->ShowElapsedTime(QLatin1String(label));
  };

  TRibbonSection* current = CurrentSection();
  const QString currentTitle = current ? current->Title() : QString();
  const int currentKey = current ? m_sections.key(current, 0) : 0;

  m_document = document;
  const int newType = document ? document->GetDocType() : kDocTypeNone;
  const bool typeChanged = newType != m_currentDocType;
  if (typeChanged) {
    if (m_currentDocType != kDocTypeNone)
      m_rememberedSections.insert(DocTypeName(m_currentDocType), currentKey);
    m_currentDocType = newType;
  }
  checkpoint("After docType != m_currentDocType");

  for (int tab : m_tabs)
    ConfigureSectionGroup(tab, document);
  checkpoint("After ConfigureSectionGroup");
  checkpoint("Before updateCurrentSection");
  // Tabs are laid out before a section is chosen among them.
  EndUpdate();
  // Opens the update again for the scope object to close; without this its EndUpdate would have no
  // matching begin.
  BeginUpdate();

  if (!typeChanged) {
    EnsureValidActiveSection();
  } else {
    // The choices in turn are the section remembered for the new type, a tab titled like the
    // previous one unless a placeholder was in front, the type's default, and whatever
    // EnsureValidActiveSection picks. On the first change from a montage to an audio file nothing
    // is remembered for Wave, so a user on Edit stays on Edit. A minimized ribbon passes over both
    // choices by key, because evenWhenMinimized is false.
    const QByteArray name = DocTypeName(newType);
    if (ActivateSectionByKey(m_rememberedSections.value(name, 0), false, false)) {
      checkpoint("After ActivateSectionByKey");
    } else if (!m_placeholderKeys.contains(currentKey) && ActivateNamedSection(currentTitle, false)) {
      checkpoint("After ActivateNamedSection");
    } else if (ActivateSectionByKey(m_defaultSections.value(name, 0), false, false)) {
      checkpoint("After ActivateSectionByKey #2");
    } else {
      EnsureValidActiveSection();
    }
  }
}

bool TRibbonControl::ShowSectionFor(int key, QObject* document, int docTypes)
{
  const bool applies = (DocTypeOf(document) & docTypes) != 0;
  if (TRibbonSection* section = m_sections.value(key))
    section->setVisible(applies);
  return applies;
}

bool TRibbonControl::ConfigureSectionGroup(int tabIndex, QObject* document)
{
  if (tabIndex < 0 || tabIndex >= kTabCount)
    return false;
  bool applies = false;
  if (TRibbonSection* standIn = m_standIns.value(tabIndex)) {
    applies = (DocTypeOf(document) & kDocTypesOfTab[tabIndex]) != 0;
    standIn->setVisible(applies);
  }
  // The hook stands left of the ||, so it runs even when an earlier one applied; otherwise later
  // sections would keep the visibility of the previous document.
  for (const auto& hook : m_configureHooks.value(tabIndex))
    applies = hook(document) || applies;
  if (TRibbonSection* placeholder = m_sections.value(kPlaceholderOfTab[tabIndex]))
    placeholder->setVisible(!applies && !AutoHideTabs());
  return applies;
}

bool TRibbonControl::ActivateSectionByKey(int key, bool evenWhenMinimized, BForce force)
{
  // Tested before SectionOfKey, so a refused call does not build a tab.
  if (!evenWhenMinimized && IsMinimized())
    return false;
  TRibbonSection* section = SectionOfKey(key);
  const int index = section ? IndexOfSection(section) : -1;
  if (index < 0)
    return false;
  return SetCurrentSection(index, force);
}

bool TRibbonControl::ActivateTab(int tabIndex, bool userAction)
{
  return ActivateNamedSection(m_tabTitles.value(tabIndex), userAction);
}

void TRibbonControl::ConfigureSectionForDocument(TRibbonSection* section, TDocument* document)
{
  const QList<int> keys = m_sections.keys(section);
  if (keys.isEmpty())
    return;
  ConfigureSectionGroup(m_keyToTab.value(keys.first(), 0), document);
}

int TRibbonControl::BackstageViewTopPos() const
{
  int top = TRibbon::BackstageViewTopPos();
  if (g_transportBarSettings.position == kTransportBarTop && TransportBar())
    top += TransportBar()->geometry().height();
  return top;
}

void TRibbonControl::FillBarPositionMenu(TMenu* menu)
{
  if (!menu)
    return;
  auto addGroup = [this, menu](const QString& title, const QList<QPair<QString, int>>& entries, int current,
                               const std::function<void(int)>& choose) {
    if (!title.isEmpty())
      menu->AddSection(title);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // The groups are children of the ribbon but end with the menu, so menus filled again and again
    // do not pile them up.
    connect(menu, &QObject::destroyed, group, &QObject::deleteLater);
    for (const QPair<QString, int>& entry : entries) {
      // A plain copy, not a structured binding: the lambda below captures it.
      const int value = entry.second;
      QAction* action = menu->addAction(entry.first);
      action->setCheckable(true);
      action->setData(value);
      action->setChecked(value == current);
      group->addAction(action);
      // With an edit area as context the connection ends when that area does. choose is copied
      // because the function passed to addGroup is gone by the time an entry is triggered.
      connect(action, &QAction::triggered, m_editArea ? m_editArea.data() : static_cast<QObject*>(this),
              [choose, value] { choose(value); });
    }
  };
  addGroup(tr("Command Bar"), {{tr("Top Right"), 0}, {tr("Top Left"), 2}, {tr("Bottom Left"), 1}},
           QuickAccessBarPosition(), [this](int value) { _SetQuickAccessBarPos(value); });
  addGroup(tr("Transport Bar"), {{tr("Top"), 2}, {tr("Middle"), 5}, {tr("Bottom"), 3}, {tr("Hidden"), -1}},
           g_transportBarSettings.position, [this](int value) {
             // The edit area places the bar (a direct connection: done on return).
             emit SignalTransportBarPositionChosen(value);
             if (QWidget* bar = TransportBar()) {
               bar->hide();
               bar->setVisible(value != kTransportBarHidden);
               if (value != kTransportBarHidden)
                 TEyeCatcher::Run(bar, 1000);
             }
             if (m_editArea)
               m_editArea->update();
           });
  menu->AddSeparator();
  addGroup(QString(), {{tr("Left"), 1}, {tr("Centered"), 2}, {tr("Right"), 4}},
           g_transportBarSettings.positionH, [this](int value) {
             g_transportBarSettings.positionH = value;
             QWidget* bar = TransportBar();
             if (auto* layout = bar ? dynamic_cast<TTransportLayout*>(bar->layout()) : nullptr)
               layout->SetRowAlignment(value);
           });
}

void TRibbonControl::SetFadeEditCommands(TAction* fadeIn, TAction* fadeOut)
{
  m_editFadeIn = fadeIn;
  m_editFadeOut = fadeOut;
}

bool TRibbonControl::IsEditingFadeIn() const
{
  return m_editFadeIn && m_editFadeIn->isChecked();
}

bool TRibbonControl::IsEditingFadeOut() const
{
  return m_editFadeOut && m_editFadeOut->isChecked();
}

void TRibbonControl::EditFadeIn(bool evenWhenMinimized)
{
  // Activation comes first because it can build the Fade tab, and the commands are looked at after
  // it. Its result is ignored, so the checks are set even when a minimized ribbon refuses.
  ActivateSectionByKey(kKeyMontageFade, evenWhenMinimized, false);
  if (m_editFadeIn)
    m_editFadeIn->setChecked(true);
  if (m_editFadeOut)
    m_editFadeOut->setChecked(false);
}

void TRibbonControl::EditFadeOut(bool evenWhenMinimized)
{
  ActivateSectionByKey(kKeyMontageFade, evenWhenMinimized, false);
  if (m_editFadeOut)
    m_editFadeOut->setChecked(true);
  if (m_editFadeIn)
    m_editFadeIn->setChecked(false);
}

void TRibbonControl::_EditEnvelope(TClip*, qint32, int, int part, frame_t)
{
  // Reads m_sections directly, so the test itself builds no tab. With another section in front the
  // call changes nothing; otherwise part 0 selects the fade-in, 1 the fade-out and 2 the envelope.
  if (!IsCurrentSection(m_sections.value(kKeyMontageEnvelope)) &&
      !IsCurrentSection(m_sections.value(kKeyMontageFade)))
    return;
  switch (part) {
  case 0:
    EditFadeIn(false);
    break;
  case 1:
    EditFadeOut(false);
    break;
  case 2:
    ActivateSectionByKey(kKeyMontageEnvelope, false, false);
    break;
  default:
    break;
  }
}
