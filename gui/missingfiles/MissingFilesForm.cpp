/*
 * Builds the widgets and texts of the missing-files dialog and holds none of its behaviour.
 * setupUi creates and lays out the widgets, then ends in retranslateUi, which supplies captions,
 * column titles and help texts. The dialog class inherits the form and calls setupUi first in its
 * constructor, because it reads and connects the widgets through the plain pointers filled here.
 * Qt's parent chain under the dialog owns the widgets, so nothing deletes them by hand.
 */
#include "gui/missingfiles/MissingFilesForm.h"

#include "framework/appkit/TTranslator.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TFolderNameControl.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The help texts show the marks of the list as they look there.
QString Tr(const char* text)
{
  // Translation comes first, so the tokens have to survive unchanged in a translated text. The
  // context name is part of the lookup key: when nothing is found under it, the English source
  // text comes back.
  QString translated =
      TTranslator::ReplaceTokenVariables(QCoreApplication::translate("MontageMissingFiles", text));
  translated.replace(QLatin1String("$CHECK_RED$"), QStringLiteral("<img src=\":/icons/check_red 12.png\">"));
  // The closing dollar sign keeps this token from matching inside $CHECK_RED$, so the order of the
  // two replacements does not matter.
  translated.replace(QLatin1String("$CHECK$"), QStringLiteral("<img src=\":/icons/check 12.png\">"));
  return translated;
}

// Both lists get the same three columns, and the dialog addresses them by number: 0 name, 1
// folder, 2 properties. A changed count also has to reach SelectRow and ArrangeTable, which name
// column 2 directly.
QTableWidget* NewTable(QWidget* parent, const char* name)
{
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setColumnCount(3);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setDropIndicatorShown(false);
  // A click has to select all three cells, since the dialog counts a row as selected only when
  // none of its cells is left out.
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  return table;
}

} // namespace

namespace Ui {

void MontageMissingFiles::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("MontageMissingFiles"));
  dialog->resize(673, 619);
  dialog->setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(dialog);

  auto* upper = new QWidget(dialog);
  upper->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* upperLayout = new QVBoxLayout(upper);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  upperLayout->setSpacing(0);
  auto* captionRow = new QHBoxLayout;
  label_2 = new QLabel(upper);
  captionRow->addWidget(label_2);
  captionRow->addItem(new QSpacerItem(218, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_selectAll = new QToolButton(upper);
  m_selectAll->setObjectName(QStringLiteral("m_selectAll"));
  captionRow->addWidget(m_selectAll);
  upperLayout->addLayout(captionRow);
  m_missingFiles = NewTable(upper, "m_missingFiles");
  m_missingFiles->setMinimumHeight(100);
  // Several missing files can be replaced or reset in one go, while the candidate list takes a
  // single selection because a link stores one chosen index.
  m_missingFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
  upperLayout->addWidget(m_missingFiles);
  label_2->setBuddy(m_missingFiles);
  // The two lists share the height 10 to 4: of 280 pixels the upper part gets about 200 and the
  // lower 80. Of 210 the lower share would be 60, so its minimum height of 70 wins.
  layout->addWidget(upper, 10);

  auto* buttonRow = new QHBoxLayout;
  m_searchAll = new QPushButton(Icon(QStringLiteral("zoom 16")), QString(), dialog);
  m_searchAll->setObjectName(QStringLiteral("m_searchAll"));
  m_replaceOne = new QPushButton(Icon(QStringLiteral("open 16")), QString(), dialog);
  m_replaceOne->setObjectName(QStringLiteral("m_replaceOne"));
  m_reset = new QPushButton(Icon(QStringLiteral("reset 16")), QString(), dialog);
  m_reset->setObjectName(QStringLiteral("m_reset"));
  buttonRow->addWidget(m_searchAll);
  buttonRow->addWidget(m_replaceOne);
  buttonRow->addWidget(m_reset);
  buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  layout->addLayout(buttonRow);

  auto* searchLayout = new QVBoxLayout;
  searchLayout->setSpacing(2);
  auto* searchRow = new QHBoxLayout;
  label = new QLabel(dialog);
  searchRow->addWidget(label);
  searchRow->addItem(new QSpacerItem(40, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_subFolders = new QCheckBox(dialog);
  m_subFolders->setObjectName(QStringLiteral("m_subFolders"));
  searchRow->addWidget(m_subFolders);
  searchLayout->addLayout(searchRow);
  m_searchPath = new TFolderNameControl(dialog);
  m_searchPath->setObjectName(QStringLiteral("m_searchPath"));
  m_searchPath->setProperty("m_fileOutputContext", false);
  searchLayout->addWidget(m_searchPath);
  label->setBuddy(m_searchPath);
  layout->addLayout(searchLayout);

  auto* lower = new QWidget(dialog);
  lower->setMinimumHeight(70);
  lower->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->setSpacing(4);
  m_labelCandidates = new QLabel(lower);
  lowerLayout->addWidget(m_labelCandidates);
  m_candidates = NewTable(lower, "m_candidates");
  m_candidates->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows cannot be dragged out of this list. Files dropped on it are handled by the dialog's event
  // filter, not by the table.
  m_candidates->setDragDropMode(QAbstractItemView::DropOnly);
  m_candidates->setAcceptDrops(true);
  lowerLayout->addWidget(m_candidates);
  m_labelCandidates->setBuddy(m_candidates);
  layout->addWidget(lower, 4);

  layout->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
  m_buttonBox = new QDialogButtonBox(Qt::Horizontal, dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  // Ok has the accept role and Abort the reject role, so they raise the accepted and rejected
  // signals that the dialog turns into done(1) and done(0).
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Abort | QDialogButtonBox::Help);
  layout->addWidget(m_buttonBox);

  retranslateUi(dialog);
}

void MontageMissingFiles::retranslateUi(QDialog*)
{
  label_2->setText(Tr("<b>Missing original files, select one or more</b>"));
  m_selectAll->setText(Tr("Select All"));
  m_selectAll->setWhatsThis(Tr("This selects all missing files in the list."));
  // The titles follow the column numbers. Qt ignores titles beyond the column count, so NewTable
  // must have set the three columns before this call.
  m_missingFiles->setHorizontalHeaderLabels({Tr("File Name"), Tr("Original Path"), Tr("Properties")});
  m_missingFiles->setWhatsThis(Tr(
      "<p>This list shows every file that is missing. Each of them needs a replacement.</p>"
      "<p>Select several files to search replacements for all of them in one operation. Select one file to "
      "see its possible replacements in the list below.</p>"
      "<p>$CHECK$ marks a file with a valid replacement, $CHECK_RED$ a file whose possible replacements are "
      "available but none of which is validly chosen yet.</p>"));
  m_searchAll->setText(Tr("Find Files with the Same Name"));
  m_searchAll->setWhatsThis(
      Tr("Click this button to instruct $APP_NAME$ to find all files with the same name."));
  m_replaceOne->setText(Tr("Replace Selected Files With..."));
  m_replaceOne->setWhatsThis(Tr("Click here if you want to replace the selected missing files with a single "
                                "specific file, from the standard file selector box."));
  m_reset->setText(Tr("Reset"));
  m_reset->setWhatsThis(Tr("This removes all possible replacements for the selected missing files."));
  label->setText(Tr("Where to Search"));
  m_subFolders->setText(Tr("Search Sub-Folders"));
  m_subFolders->setWhatsThis(Tr("If this is activated, all folders in the selected location are searched, "
                                "including their sub-folders."));
  m_searchPath->setWhatsThis(Tr("The location that is searched when \"Find Files with the Same Name\" is "
                                "clicked."));
  m_labelCandidates->setText(Tr("<b>Select a Replacement</b>"));
  m_candidates->setHorizontalHeaderLabels({Tr("File Name"), Tr("Path"), Tr("Properties")});
  m_candidates->setWhatsThis(Tr(
      "<p>This list shows the possible replacements of the selected missing file. Click one of them to "
      "choose it.</p><p>$INFO$ You can also drag a file from the system's file manager into this list.</p>"));
}

} // namespace Ui
