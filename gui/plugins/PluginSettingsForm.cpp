#include "gui/plugins/PluginSettingsForm.h"

#include "gui/appkit/TFolderNameControl.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("PluginSettings", text);
}

template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QSpinBox* NumberField(QWidget* parent, const char* name, int minimum, int maximum)
{
  auto* field = Named(new QSpinBox(parent), name);
  field->setRange(minimum, maximum);
  // Small numbers: the Customize column stays narrow beside the tree.
  field->setMaximumWidth(90);
  return field;
}

} // namespace

void Ui::PluginSettings::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("PluginSettings"));
  dialog->setWindowTitle(Tr("Plug-in Settings"));
  dialog->resize(797, 608);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButton", QStringLiteral("topRight"));
  auto* grid = new QGridLayout(dialog);
  m_tabs = Named(new QTabWidget(dialog), "m_tabs");
  grid->addWidget(m_tabs, 1, 0);
  m_buttonBox = Named(
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog),
      "m_buttonBox");
  grid->addWidget(m_buttonBox, 2, 0);

  // General
  m_generalTab = Named(new QWidget, "m_generalTab");
  auto* general = new QVBoxLayout(m_generalTab);
  auto* sharedRow = new QHBoxLayout;
  m_useSharedQbxFolder = Named(new QCheckBox(Tr("Search Standard Shared QBX Plug-in Folders"), m_generalTab),
                               "m_useSharedQbxFolder");
  m_useSharedQbxFolder->setWhatsThis(
      Tr("If this is checked, $APP_NAME$ search QBX plug-ins in the official QBX plug-in folder."));
  toolButton = Named(new QToolButton(m_generalTab), "toolButton");
  toolButton->setIcon(QIcon(QStringLiteral(":/icons/info 16.png")));
  toolButton->setAutoRaise(true);
  sharedRow->addWidget(m_useSharedQbxFolder);
  sharedRow->addWidget(toolButton);
  sharedRow->addStretch();
  general->addLayout(sharedRow);

  auto* extra = new QVBoxLayout;
  extra->setSpacing(2);
  m_labelextraQbxFolder =
      Named(new QLabel(Tr("Additional QBX Plug-in Folders ($APP_NAME$ Specific)"), m_generalTab),
            "m_labelextraQbxFolder");
  extra->addWidget(m_labelextraQbxFolder);
  TFolderNameControl** folders[] = {&m_extraQbxFolder, &m_extraQbxFolder2, &m_extraQbxFolder3};
  const char* folderNames[] = {"m_extraQbxFolder", "m_extraQbxFolder2", "m_extraQbxFolder3"};
  for (int i = 0; i < 3; ++i) {
    *folders[i] = Named(new TFolderNameControl(m_generalTab), folderNames[i]);
    (*folders[i])->setProperty("m_fileOutputContext", false);
    (*folders[i])->setWhatsThis(Tr("Specify an additional folder where QBX plug-ins can be found."));
    extra->addWidget(*folders[i]);
  }
  general->addLayout(extra);

  m_labelignoredQbxFolder =
      Named(new QLabel(Tr("Ignore Plug-ins Located in the following Subfolders (Separate Folder Names with a "
                          "Semicolon)"),
                       m_generalTab),
            "m_labelignoredQbxFolder");
  m_labelignoredQbxFolder->setWordWrap(true);
  general->addWidget(m_labelignoredQbxFolder);
  m_ignoredQbxFolder = Named(new QLineEdit(m_generalTab), "m_ignoredQbxFolder");
  m_ignoredQbxFolder->setWhatsThis(
      Tr("You can specify here folder names (not paths), that $APP_NAME$ will skip "
         "when searching QBX plug-ins."));
  m_labelignoredQbxFolder->setBuddy(m_ignoredQbxFolder);
  general->addWidget(m_ignoredQbxFolder);

  m_2000 = Named(new QLabel(Tr("Do Not Load the Following Plug-ins:"), m_generalTab), "m_2000");
  general->addWidget(m_2000);
  m_ignoreList = Named(new QPlainTextEdit(m_generalTab), "m_ignoreList");
  m_ignoreList->setWhatsThis(Tr(
      "You can specify here a list of plug-ins that $APP_NAME$ will <b>not</b> open.\n\nEnter the exact file "
      "names, without path and without file extension. One name per line.\n\nIf you put the character '*' in "
      "front of the name, any plug-in that contains the name following '*' will be ignored.\n\nThe "
      "comparisons "
      "are not case sensitive."));
  m_2000->setBuddy(m_ignoreList);
  general->addWidget(m_ignoreList, 1);

  m_detectAgain = Named(new QPushButton(QIcon(QStringLiteral(":/icons/refresh 16.png")),
                                        Tr("Force Plug-in Detection at Next Launch"), m_generalTab),
                        "m_detectAgain");
  m_detectAgain->setWhatsThis(
      Tr("$APP_NAME$ updates the list of used plug-ins when a change is detected. This "
         "option allows you to force such a rescan. Use this if an installed plug-in is not "
         "shown in the list."));
  auto* detectRow = new QHBoxLayout;
  detectRow->addWidget(m_detectAgain);
  detectRow->addStretch();
  general->addLayout(detectRow);

  m_keepUntilExit = Named(new QCheckBox(Tr("Keep Plug-ins in Memory until $APP_NAME$ Quits"), m_generalTab),
                          "m_keepUntilExit");
  m_keepUntilExit->setWhatsThis(Tr("If this option is activated, the plug-ins are kept in memory even when "
                                   "no longer used. The advantage is a "
                                   "faster reopening of plug-ins, though this depends on the internal "
                                   "architecture of each plug-in.\n\nThe "
                                   "disadvantage is that if you use many plug-ins, too much memory could be "
                                   "used after a certain time, which "
                                   "is not good for the overall performance of the application."));
  general->addWidget(m_keepUntilExit);
  m_fasterGraphics =
      Named(new QCheckBox(Tr("Faster Graphics Refreshing (Consumes More Computer Power)"), m_generalTab),
            "m_fasterGraphics");
  m_fasterGraphics->setWhatsThis(
      Tr("If this is checked, $APP_NAME$ will give a chance to QBX plug-ins to refresh their graphics more "
         "frequently."));
  general->addWidget(m_fasterGraphics);

  m_knobMode = Named(new QGroupBox(Tr("QBX Plug-in Knobs"), m_generalTab), "m_knobMode");
  m_knobMode->setWhatsThis(
      Tr("$APP_NAME$ will tell QBX plug-ins how you want knobs to be used (for QBX plug-ins "
         "that support this standard)."));
  auto* knobs = new QFormLayout(m_knobMode);
  m_knobCircular = Named(new QRadioButton(Tr("Circular Mode"), m_knobMode), "m_knobCircular");
  m_knobCircularRel =
      Named(new QRadioButton(Tr("Circular Mode (Relative Movement)"), m_knobMode), "m_knobCircularRel");
  m_knobLinear = Named(new QRadioButton(Tr("Linear Mode"), m_knobMode), "m_knobLinear");
  knobs->addRow(m_knobCircular);
  knobs->addRow(m_knobCircularRel);
  knobs->addRow(m_knobLinear);
  m_knobGroup = new QButtonGroup(dialog);
  m_knobGroup->addButton(m_knobCircular, 0);
  m_knobGroup->addButton(m_knobCircularRel, 1);
  m_knobGroup->addButton(m_knobLinear, 2);
  general->addWidget(m_knobMode);
  m_tabs->addTab(m_generalTab, Tr("General"));

  // Organize
  m_organizeTab = Named(new QWidget, "m_organizeTab");
  auto* organize = new QGridLayout(m_organizeTab);
  organize->setColumnStretch(0, 2);
  auto* tools = new QHBoxLayout;
  m_expandAll = Named(new QToolButton(m_organizeTab), "m_expandAll");
  m_expandAll->setIcon(QIcon(QStringLiteral(":/icons/tree_expand 16.png")));
  m_expandAll->setText(Tr("Expand"));
  m_expandAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_expandAll->setWhatsThis(Tr("Expand the folder tree to make all items visible."));
  m_collapseAll = Named(new QToolButton(m_organizeTab), "m_collapseAll");
  m_collapseAll->setIcon(QIcon(QStringLiteral(":/icons/tree_collapse 16.png")));
  m_collapseAll->setText(Tr("Collapse"));
  m_collapseAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_collapseAll->setWhatsThis(Tr("Collapse all levels of the folder tree."));
  m_filterPlugins = Named(new QLineEdit(m_organizeTab), "m_filterPlugins");
  m_filterPlugins->setMinimumWidth(80);
  m_filterPlugins->setClearButtonEnabled(true);
  m_onlyShowNew = Named(new QCheckBox(Tr("Only Show New Plug-ins"), m_organizeTab), "m_onlyShowNew");
  m_onlyShowNew->setWhatsThis(Tr("The list only shows recently detected plug-ins, if any."));
  toolButton_2 = Named(new QToolButton(m_organizeTab), "toolButton_2");
  toolButton_2->setText(Tr("Remove \"New\" Status"));
  toolButton_2->setAutoRaise(true);
  toolButton_2->setEnabled(false);
  toolButton_2->setWhatsThis(Tr(
      "When you click this button, the recently detected plug-ins are not considered \"new\" any longer."));
  tools->addWidget(m_expandAll);
  tools->addWidget(m_collapseAll);
  tools->addWidget(m_filterPlugins, 1);
  // The "new" controls on a line of their own, so that the tree and the
  // Customize column fit the backstage of a small screen.
  auto* newTools = new QHBoxLayout;
  newTools->addWidget(m_onlyShowNew);
  newTools->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  newTools->addWidget(toolButton_2);
  newTools->addItem(new QSpacerItem(1000, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* toolRows = new QVBoxLayout;
  toolRows->addLayout(tools);
  toolRows->addLayout(newTools);
  organize->addLayout(toolRows, 0, 0);

  m_tree = Named(new QTreeView(m_organizeTab), "m_tree");
  m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tree->setRootIsDecorated(true);
  m_tree->setUniformRowHeights(true);
  m_tree->setWhatsThis(
      Tr("This is the list of all plug-ins supplied by $APP_NAME$ or found on the system. Any "
         "changes you make here are reflected in the plug-in selection menus."));
  organize->addWidget(m_tree, 1, 0, 5, 1);

  groupBox_4 = Named(new QGroupBox(Tr("Customize"), m_organizeTab), "groupBox_4");
  auto* customize = new QVBoxLayout(groupBox_4);
  m_resetTreeButton = Named(
      new QPushButton(QIcon(QStringLiteral(":/icons/arrow_act_left 16.png")), Tr("Show Changes"), groupBox_4),
      "m_resetTreeButton");
  m_resetTreeButton->setWhatsThis(Tr("Refresh the plug-in tree according to the current settings."));
  customize->addWidget(m_resetTreeButton);
  m_subMenuSorting = Named(new QComboBox(groupBox_4), "m_subMenuSorting");
  m_subMenuSorting->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_subMenuSorting->setMinimumContentsLength(16);
  m_subMenuSorting->setWhatsThis(
      Tr("This determines the plug-in hierarchy. You can further modify this hierarchy "
         "using the parameters below."));
  customize->addWidget(m_subMenuSorting);

  m_compressHierarchy = Named(new QGroupBox(Tr("Compress Hierarchy"), groupBox_4), "m_compressHierarchy");
  m_compressHierarchy->setFlat(true);
  m_compressHierarchy->setCheckable(true);
  m_compressHierarchy->setWhatsThis(
      Tr("If a submenu and all its submenus together contain less that the specified number of plug-ins "
         "(\"Threshold\"), they are grouped in a single submenu."));
  auto* compress = new QHBoxLayout(m_compressHierarchy);
  label_3 = Named(new QLabel(Tr("Threshold"), m_compressHierarchy), "label_3");
  label_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_compressHierarchyThreshold = NumberField(m_compressHierarchy, "m_compressHierarchyThreshold", 10, 100000);
  compress->addWidget(label_3);
  compress->addWidget(m_compressHierarchyThreshold);
  customize->addWidget(m_compressHierarchy);

  m_autoSubMenus =
      Named(new QGroupBox(Tr("Create Submenus Based on Prefixes"), groupBox_4), "m_autoSubMenus");
  m_autoSubMenus->setFlat(true);
  m_autoSubMenus->setCheckable(true);
  m_autoSubMenus->setWhatsThis(
      Tr("You can group all items that start with the same prefix in one submenu.\nThe "
         "threshold parameter determines the minimum number of items that must start with "
         "the same prefix."));
  auto* prefixes = new QHBoxLayout(m_autoSubMenus);
  label_4 = Named(new QLabel(Tr("Threshold"), m_autoSubMenus), "label_4");
  label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_autoSubMenusThreshold = NumberField(m_autoSubMenus, "m_autoSubMenusThreshold", 2, 20);
  prefixes->addWidget(label_4);
  prefixes->addWidget(m_autoSubMenusThreshold);
  customize->addWidget(m_autoSubMenus);

  m_mergeSubMenus = Named(new QCheckBox(Tr("Merge Single Submenus"), groupBox_4), "m_mergeSubMenus");
  m_mergeSubMenus->setWhatsThis(Tr("If a submenu only contains another submenu, the submenu on the lower "
                                   "level of the hierarchy is removed and "
                                   "its contents are added to the submenu higher up in the hierarchy."));
  customize->addWidget(m_mergeSubMenus);
  label = Named(new QLabel(Tr("Category Renaming"), groupBox_4), "label");
  customize->addWidget(label);
  m_categoryMap = Named(new QTableWidget(0, 2, groupBox_4), "m_categoryMap");
  m_categoryMap->setHorizontalHeaderLabels({Tr("Original"), Tr("Modified")});
  m_categoryMap->horizontalHeader()->setStretchLastSection(true);
  m_categoryMap->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  m_categoryMap->setWhatsThis(Tr("The category labels used to create the hierarchy are supplied by the "
                                 "plug-in manufacturers. You can rename "
                                 "these categories. This allows you to merge categories by giving them the "
                                 "same name.\n\nThis is applied "
                                 "before the plug-in hierarchy is created."));
  customize->addWidget(m_categoryMap, 1);

  m_useRecentMenu =
      Named(new QGroupBox(Tr("Submenu with Recently Used Plug-ins"), groupBox_4), "m_useRecentMenu");
  m_useRecentMenu->setFlat(true);
  m_useRecentMenu->setCheckable(true);
  m_useRecentMenu->setWhatsThis(Tr("Each time you select a plug-in, it is moved at the top of the \"Recently "
                                   "used\" submenu. This allows you to "
                                   "quickly access plug-ins that are often used."));
  auto* recent = new QGridLayout(m_useRecentMenu);
  label_6 = Named(new QLabel(Tr("Maximum Size"), m_useRecentMenu), "label_6");
  m_numRecentPlugins = NumberField(m_useRecentMenu, "m_numRecentPlugins", 5, 40);
  m_lruPerContext = Named(new QCheckBox(Tr("Independent Recently Used Plug-ins Menus"), m_useRecentMenu),
                          "m_lruPerContext");
  m_lruPerContext->setWhatsThis(Tr("The \"Recently used\" submenu can be maintained globally in all places "
                                   "where plug-ins can be selected, or "
                                   "locally for each context (for example, the Master Section)."));
  recent->addWidget(label_6, 0, 0);
  recent->addWidget(m_numRecentPlugins, 0, 1);
  recent->addWidget(m_lruPerContext, 1, 0, 1, 2);
  customize->addWidget(m_useRecentMenu);
  organize->addWidget(groupBox_4, 1, 1, 3, 1);

  m_ignoredPlugins = Named(new QPushButton(Tr("Ignored Plug-ins"), m_organizeTab), "m_ignoredPlugins");
  m_ignoredPlugins->setFlat(true);
  m_ignoredPlugins->setCursor(Qt::PointingHandCursor);
  organize->addWidget(m_ignoredPlugins, 4, 1);
  m_hyperLink = Named(new QPushButton(Tr("Number of Plug-ins"), m_organizeTab), "m_hyperLink");
  m_hyperLink->setFlat(true);
  m_hyperLink->setCursor(Qt::PointingHandCursor);
  organize->addWidget(m_hyperLink, 5, 1);
  m_tabs->addTab(m_organizeTab, Tr("Organize"));

  QWidget::setTabOrder(m_useSharedQbxFolder, m_extraQbxFolder);
  QWidget::setTabOrder(m_extraQbxFolder, m_ignoredQbxFolder);
  QWidget::setTabOrder(m_ignoredQbxFolder, m_ignoreList);
  QWidget::setTabOrder(m_ignoreList, m_keepUntilExit);
  QWidget::setTabOrder(m_keepUntilExit, m_fasterGraphics);
  QWidget::setTabOrder(m_fasterGraphics, m_knobCircular);
  QWidget::setTabOrder(m_knobCircular, m_knobCircularRel);
  QWidget::setTabOrder(m_knobCircularRel, m_knobLinear);
  QWidget::setTabOrder(m_knobLinear, m_buttonBox);
  m_tabs->setCurrentIndex(0);
}
