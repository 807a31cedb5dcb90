/*
 * Builds the controls that choose what to render, where the result goes and in which format, and
 * the button that starts it. CreateRenderSection() hands each control to one helper, loads the
 * saved settings and only then starts watching the section. After that, events of the section
 * trigger saving and refitting, and the ribbon's callback starts the helper. UpdateRenderSection()
 * finds the same helper again and passes it the document.
 */
#include "gui/ribbon/RenderSection.h"

#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/TMenu.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// Free functions have no tr() of their own; the context given here makes them share the
// translations of the ribbon class.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TRibbonControl", text);
}

// The section's hiding writes the choices back into the render options; its
// resizing gives the Output panel the room the other panels leave.
class TRenderSectionWatch : public QObject
{
public:
  // The section is the parent and so outlives the watch, which is why a plain pointer will do for
  // it. The others can be deleted earlier and are held by guarded pointers.
  TRenderSectionWatch(TRibbonSection* section, TRenderUiHelper* helper, TRibbonPanel* output, QWidget* fields)
      : QObject(section), m_section(section), m_helper(helper), m_output(output), m_fields(fields)
  {
  }
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Hide) {
      SaveRenderRibbonSettings(*m_section);
      if (m_helper)
        m_helper->ReadOptions();
    }
    if (event->type() == QEvent::Resize)
      FitOutputPanel();
    // The base class answers false, so the section still handles the event itself.
    return QObject::eventFilter(watched, event);
  }

private:
  void FitOutputPanel()
  {
    if (!m_output || !m_fields)
      return;
    int others = 0;
    // A panel that is not visible may not have been laid out yet, so its size hint stands in for
    // its width.
    for (TRibbonPanel* panel : m_section->Panels())
      if (panel != m_output)
        others += panel->isVisible() ? panel->width() : panel->sizeHint().width();
    const QList<int> widths = OutputPanelWidths(m_section->width(), others);
    // The last entry is the widest one that fits: with a section of 1000 and other panels of 450
    // in total the fields become 450 wide.
    if (!widths.isEmpty())
      m_fields->setFixedWidth(widths.last());
  }

  TRibbonSection* m_section;
  QPointer<TRenderUiHelper> m_helper;
  QPointer<TRibbonPanel> m_output;
  QPointer<QWidget> m_fields;
};

} // namespace

// Besides the other panels, 100 pixels are kept free. For 1000 and 450 that leaves 450, and the
// list is 250, 350, 450. For 700 and 450 it leaves 150, which is below 200 but passes through the
// width == n test, so the list always holds at least one width.
QList<int> OutputPanelWidths(int sectionWidth, int otherWidths)
{
  const int n = std::clamp(sectionWidth - otherWidths - 100, 100, 600);
  QList<int> widths;
  for (int width = n; width >= 200 || width == n; width -= 100)
    widths.prepend(width);
  return widths;
}

TRenderUiHelper* CreateRenderSection(TRibbonControl& ribbon, TRibbonSection& section)
{
  auto* helper = new TRenderUiHelper(&section);
  helper->setObjectName(QStringLiteral("RenderUiHelper"));

  TRibbonPanel* source = section.AddPanel(Tr("Source"), TRibbonPanel::kColumns);
  source->setObjectName(QStringLiteral("RibbonRender::Options"));
  auto* sourceList = new QComboBox;
  sourceList->setObjectName(QStringLiteral("RenderSource"));
  sourceList->setMinimumWidth(150);
  sourceList->setMaxVisibleItems(20);
  auto* regionList = new QComboBox;
  regionList->setObjectName(QStringLiteral("RenderRegion"));
  regionList->setMaxVisibleItems(30);
  source->AddWidget(sourceList);
  QAction* regionAction = source->AddWidget(regionList);
  helper->SetSourceControls(sourceList, regionList, regionAction);

  TRibbonPanel* result = section.AddPanel(Tr("Result"), TRibbonPanel::kColumns);
  auto* inPlace = new QRadioButton;
  inPlace->setObjectName(QStringLiteral("RenderInPlace"));
  QSizePolicy keep = inPlace->sizePolicy();
  // When the button is hidden its place stays reserved, so the two below do not move.
  keep.setRetainSizeWhenHidden(true);
  inPlace->setSizePolicy(keep);
  auto* unnamed = new QRadioButton;
  unnamed->setObjectName(QStringLiteral("RenderUnnamedFile"));
  auto* named = new QRadioButton;
  named->setObjectName(QStringLiteral("RenderNamedFile"));
  QAction* inPlaceAction = result->AddWidget(inPlace);
  result->AddWidget(unnamed);
  result->AddWidget(named);
  helper->SetInPlaceButton(inPlace, inPlaceAction);
  helper->SetUnnamedFileButton(unnamed);
  helper->SetNamedFileButton(named);

  TRibbonPanel* output = section.AddPanel(Tr("Output"), TRibbonPanel::kColumns);
  output->setProperty("_zid_ExpandableRibbonPanel", true);
  helper->SetNamingPanel(output);
  auto* fields = new QWidget;
  auto* form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->setVerticalSpacing(2);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  auto* title = new TFileTitleControl;
  title->setObjectName(QStringLiteral("FileTitle"));
  auto* folder = new TFolderNameControl;
  folder->setObjectName(QStringLiteral("FolderControl"));
  auto* formats = new TPresetBox(fields);
  formats->setObjectName(QStringLiteral("RenderFormat"));
  // The box's menu opens from an arrow; the folder's browse button shows its text.
  formats->SetRightIcon(formats->style()->standardIcon(QStyle::SP_ArrowDown));
  for (QToolButton* button : folder->findChildren<QToolButton*>())
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  form->addRow(Tr("Name"), title);
  form->addRow(Tr("Location"), folder);
  form->addRow(Tr("Format"), formats);
  // A starting width, replaced by FitOutputPanel() at the first resize the watch sees.
  fields->setFixedWidth(400);
  output->AddWidget(fields);
  helper->SetFileTitleControl(title);
  helper->SetFolderControl(folder);
  helper->SetFormatBox(formats);

  TRibbonPanel* options = section.AddPanel(Tr("Options"), TRibbonPanel::kRow);
  TMenu* optionsMenu = options->AddMenu(Icon(QStringLiteral("settings_ribbon 32")), Tr("Options"),
                                        Qt::ToolButtonTextUnderIcon);
  optionsMenu->setObjectName(QStringLiteral("RenderOptionsMenu"));
  helper->SetOptionsMenu(optionsMenu, false);
  helper->SetOptionsPanel(options);

  TRibbonPanel* render = section.AddPanel(Tr("Render"), TRibbonPanel::kRow);
  QAction* start =
      render->AddAction(Icon(QStringLiteral("render_ribbon 32")), Tr("Start"), Qt::ToolButtonTextUnderIcon);
  start->setObjectName(QStringLiteral("RenderStart"));
  start->setProperty("_zid_RelatedActionForShortcut", QByteArray("ActStartRender"));
  helper->SetStartAction(start);
  // The button can be looked up only now, after its action was added to the panel.
  if (QToolButton* button = render->FindButtonWithAction(start))
    helper->SetStartButton(button);

  // Comes after the panels are built, because it fills widgets that must already exist.
  LoadRenderRibbonSettings(section);
  // Installed after loading, so that a hide event during building cannot save the fields before
  // they were restored.
  section.installEventFilter(new TRenderSectionWatch(&section, helper, output, fields));
  // The ribbon keeps this callback and may call it after the section is gone; the guarded pointer
  // then makes it do nothing.
  ribbon.SetRenderSectionCallback([helper = QPointer<TRenderUiHelper>(helper)] {
    if (helper)
      helper->Start();
  });
  return helper;
}

void UpdateRenderSection(TRibbonSection& section, QObject* document)
{
  // The name must stay the one set in CreateRenderSection(); with another name the document would
  // silently not be loaded.
  if (auto* helper = section.findChild<TRenderUiHelper*>(QStringLiteral("RenderUiHelper")))
    helper->LoadContext(document);
}
