/*
 * Builds the ribbon's Render section and keeps it in step with the focused document. The section
 * fills five panels with widgets and hands them to one render helper, which loads them for a
 * document, reads them back and starts the rendering. TRibbonControl creates the section hidden
 * and hooks it into the configuration of the Render tab. Choices are read back when the section is
 * hidden and before another document's context replaces the one shown. The Output panel takes its
 * widths from the room its neighbours leave.
 */
#include "gui/ribbon/TRenderSection.h"

#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/StyleStandardIcons.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TRibbon.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// The fixed context lets the classes here share the translations of TRibbonControl's own tr()
// texts.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TRibbonControl", text);
}

} // namespace

TOutputRibbonPanel::TOutputRibbonPanel(TRenderSection* section)
    : TRibbonPanel(section, Tr("Output"), kColumns), m_renderSection(section)
{
}

TOutputRibbonPanel::~TOutputRibbonPanel() = default;

QList<int> TOutputRibbonPanel::WidthsFor(int sectionWidth, int otherWidths)
{
  // A section 1000 wide whose other panels take 450 gives n = 450 and the list 250, 350, 450. With
  // the others at 950 the clamp raises n from -50 to 100, and the test width == n still lets that
  // one width in, so the list is not empty.
  const int n = std::clamp(sectionWidth - otherWidths - 100, 100, 600);
  QList<int> widths;
  for (int width = n; width >= 200 || width == n; width -= 100)
    widths.prepend(width);
  return widths;
}

QList<int> TOutputRibbonPanel::GetPreferredWidths() const
{
  const QList<TRibbonPanel*> others = {m_renderSection->SourcePanel(), m_renderSection->ResultPanel(),
                                       m_renderSection->OptionsPanel(), m_renderSection->RenderPanel()};
  // While the constructor is still adding panels some of these are null: Output comes third,
  // before Options and Render. Returning here keeps the loop below off null pointers.
  if (!m_renderSection->OutputPanel() || others.contains(nullptr))
    return {};
  int otherWidths = 0;
  for (const TRibbonPanel* panel : others)
    otherWidths += panel->IsFolded() ? panel->FoldedWidth() : panel->UnfoldedWidth();
  return WidthsFor(m_renderSection->width(), otherWidths);
}

TRenderSection::TRenderSection(TRibbonControl& ribbon)
    : TRibbonSection(&ribbon, "Render", ribbon.TabIconForKey(kKeyRender), ribbon.TabTitleForKey(kKeyRender),
                     "ActActivateRibbonRender", TRibbon::kContentSection, nullptr),
      m_helper(new TRenderUiHelper(this, false))
{
  // The helper must exist before the panels, because the Add methods below pass their widgets to
  // it.
  m_helper->setObjectName(QStringLiteral("RenderUiHelper"));
  AddSourcePanel();
  AddResultPanel();
  AddOutputPanel();
  AddOptionsPanel();
  AddRenderPanel();
}

TRenderSection::~TRenderSection() = default;

void TRenderSection::AddSourcePanel()
{
  m_source = AddPanel(Tr("Source"), TRibbonPanel::kColumns);
  m_source->setObjectName(QStringLiteral("RibbonRender::Options"));
  auto* label = new QLabel;
  label->setAlignment(Qt::AlignCenter);
  auto* sourceList = new QComboBox;
  sourceList->setObjectName(QStringLiteral("RenderSource"));
  sourceList->setMinimumWidth(150);
  sourceList->setMaxVisibleItems(20);
  auto* regionList = new QComboBox;
  regionList->setObjectName(QStringLiteral("RenderRegion"));
  regionList->setMaxVisibleItems(30);
  // The label stands where the page shows its source kinds; the ribbon has none.
  m_source->AddWidget(label)->setVisible(false);
  m_source->AddWidget(sourceList);
  // As with the label above, the returned action is what shows or hides the widget in the panel,
  // so the helper gets it together with the list.
  QAction* regionAction = m_source->AddWidget(regionList);
  m_helper->SetSourceControls(sourceList, regionList, regionAction);
}

void TRenderSection::AddResultPanel()
{
  m_result = AddPanel(Tr("Result"), TRibbonPanel::kColumns);
  QAction* inPlaceAction = nullptr;
  QRadioButton* inPlace = m_result->AddRadioButton(QIcon(), Tr("In Place"), &inPlaceAction);
  inPlace->setObjectName(QStringLiteral("RenderInPlace"));
  // The other two keep their places while In Place is not offered.
  QSizePolicy keep = inPlace->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  inPlace->setSizePolicy(keep);
  QRadioButton* unnamed = m_result->AddRadioButton(QIcon(), Tr("Unnamed File"));
  unnamed->setObjectName(QStringLiteral("RenderUnnamedFile"));
  QRadioButton* named = m_result->AddRadioButton(QIcon(), Tr("Named File"));
  named->setObjectName(QStringLiteral("RenderNamedFile"));
  m_helper->SetInPlaceButton(inPlace, inPlaceAction);
  m_helper->SetUnnamedFileButton(unnamed);
  m_helper->SetNamedFileButton(named);
}

void TRenderSection::AddOutputPanel()
{
  auto* output = new TOutputRibbonPanel(this);
  output->setProperty("_zid_ExpandableRibbonPanel", true);
  AddPanel(output);
  // Set only after AddPanel returns, so a width request made during that call gets an empty list
  // from GetPreferredWidths.
  m_output = output;
  m_helper->SetNamingPanel(output);

  auto* titleBox = new QWidget;
  auto* titleLayout = new QHBoxLayout(titleBox);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  auto* title = new TFileTitleControl;
  title->setObjectName(QStringLiteral("FileTitle"));
  titleLayout->addWidget(title);
  output->AddWidgetWithCaption(titleBox, Tr("Name"), QIcon());
  m_helper->SetFileTitleControl(title);

  auto* folder = new TFolderNameControl;
  folder->setObjectName(QStringLiteral("FolderControl"));
  // The folder's browse button shows its text.
  for (QToolButton* button : folder->findChildren<QToolButton*>())
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  output->AddWidgetWithCaption(folder, Tr("Location"), QIcon());
  m_helper->SetFolderControl(folder);

  auto* formats = new TPresetBox;
  formats->setObjectName(QStringLiteral("RenderFormat"));
  // The box's menu opens from an arrow.
  formats->SetRightIcon(StandardIconOf(formats->style(), QStyle::SP_ArrowDown));
  output->AddWidgetWithCaption(formats, Tr("Format"), QIcon());
  m_helper->SetFormatBox(formats);
}

void TRenderSection::AddOptionsPanel()
{
  m_options = AddPanel(Tr("Options"), TRibbonPanel::kRow);
  TMenu* menu = m_options->AddMenu(::Icon(QStringLiteral("settings_ribbon 32")), Tr("Options"),
                                   Qt::ToolButtonTextUnderIcon);
  menu->setObjectName(QStringLiteral("RenderOptionsMenu"));
  m_helper->SetOptionsMenu(menu, false);
  m_helper->SetOptionsPanel(m_options);
}

void TRenderSection::AddRenderPanel()
{
  m_render = AddPanel(Tr("Render"), TRibbonPanel::kRow);
  QAction* start = m_render->AddAction(::Icon(QStringLiteral("render_ribbon 32")), Tr("Start"),
                                       Qt::ToolButtonTextUnderIcon);
  start->setObjectName(QStringLiteral("RenderStart"));
  // The button's tool tip shows the key of the command that starts a rendering.
  start->setProperty("_zid_RelatedActionForShortcut", QByteArray("ActStartRender"));
  m_helper->SetStartAction(start);
  if (QToolButton* button = m_render->FindButtonWithAction(start))
    m_helper->SetStartButton(button);
}

void TRenderSection::RefreshSection()
{
  m_helper->RefreshControls();
}

// Qt sends this event also when a parent is hidden, so hiding the window saves the settings too,
// not only the setVisible(false) in ShowSectionFor.
void TRenderSection::hideEvent(QHideEvent* event)
{
  TRibbonSection::hideEvent(event);
  SaveControlSettings();
  // The choices made here reach the render options that the other hosts show.
  m_helper->ReadOptions();
}

void TRibbonControl::CreateRenderSection()
{
  auto* section = new TRenderSection(*this);
  section->hide();
  TRibbon::AddSection(section);
  m_sections.insert(kKeyRender, section);
  // The helper is captured through a guarded pointer, so a call that comes after its destruction
  // does nothing.
  SetRenderSectionCallback([helper = QPointer<TRenderUiHelper>(section->Helper())] {
    if (helper)
      helper->Start();
  });
  section->LoadControlSettings();
  // ConfigureSectionGroup calls this hook for the Render tab; a true result keeps the tab's
  // placeholder hidden.
  m_configureHooks[kTabRender] << [this](QObject* document) { return UpdateRenderSection(document); };
}

bool TRibbonControl::UpdateRenderSection(QObject* document)
{
  auto* section = qobject_cast<TRenderSection*>(m_sections.value(kKeyRender));
  if (!section)
    return false;
  // Taken before ShowSectionFor, which changes the hidden flag. When the focus goes from an audio
  // file to a montage the section stays shown and gets no hide event, so the choices are read back
  // here; hideEvent covers the section that goes out of view.
  const bool wasShown = !section->isHidden();
  if (!ShowSectionFor(kKeyRender, document, kDocTypeWave | kDocTypeAudioMontage))
    return false;
  // The previous document's choices are written back before the new one's load.
  if (wasShown)
    section->Helper()->ReadOptions();
  section->Helper()->LoadContext(document);
  return true;
}
