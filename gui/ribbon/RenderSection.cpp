#include "gui/ribbon/RenderSection.h"

#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/TRibbonPanel.h"
#include "framework/appkit/TRibbonSection.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRibbonControl", text);
}

// The section's hiding writes the choices back into the render options.
class THideWatch : public QObject
{
public:
  THideWatch(QObject* section, TRenderUiHelper* helper) : QObject(section), m_helper(helper) {}
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Hide && m_helper)
      m_helper->ReadOptions();
    return QObject::eventFilter(watched, event);
  }

private:
  QPointer<TRenderUiHelper> m_helper;
};

} // namespace

TRenderUiHelper* BuildRenderSection(TRibbonControl& ribbon, TRibbonSection& section)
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
  source->AddWidget(regionList);
  helper->SetSourceControls(sourceList, regionList);

  TRibbonPanel* result = section.AddPanel(Tr("Result"), TRibbonPanel::kColumns);
  auto* unnamed = new QRadioButton;
  unnamed->setObjectName(QStringLiteral("RenderUnnamedFile"));
  auto* named = new QRadioButton;
  named->setObjectName(QStringLiteral("RenderNamedFile"));
  result->AddWidget(unnamed);
  result->AddWidget(named);
  helper->SetResultButtons(unnamed, named);

  TRibbonPanel* output = section.AddPanel(Tr("Output"), TRibbonPanel::kColumns);
  auto* fields = new QWidget;
  auto* form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->setVerticalSpacing(2);
  auto* title = new QLineEdit;
  title->setObjectName(QStringLiteral("FileTitle"));
  title->setMinimumWidth(200);
  auto* folder = new QLineEdit;
  folder->setObjectName(QStringLiteral("FolderControl"));
  auto* formats = new QComboBox;
  formats->setObjectName(QStringLiteral("RenderFormat"));
  form->addRow(Tr("Name"), title);
  form->addRow(Tr("Location"), folder);
  form->addRow(Tr("Format"), formats);
  output->AddWidget(fields);
  helper->SetFileTitleControl(title);
  helper->SetFolderControl(folder);
  helper->SetFormatBox(formats);

  TRibbonPanel* render = section.AddPanel(Tr("Render"), TRibbonPanel::kRow);
  QAction* start =
      render->AddAction(Icon(QStringLiteral("render_ribbon 32")), Tr("Start"), Qt::ToolButtonTextUnderIcon);
  start->setObjectName(QStringLiteral("RenderStart"));
  start->setProperty("_zid_RelatedActionForShortcut", QByteArray("ActStartRender"));
  helper->SetStartAction(start);

  section.installEventFilter(new THideWatch(&section, helper));
  ribbon.SetRenderSectionCallback([helper = QPointer<TRenderUiHelper>(helper)] {
    if (helper)
      helper->Start();
  });
  return helper;
}

void UpdateRenderSection(TRibbonSection& section, QObject* document)
{
  if (auto* helper = section.findChild<TRenderUiHelper*>(QStringLiteral("RenderUiHelper")))
    helper->LoadContext(document);
}
