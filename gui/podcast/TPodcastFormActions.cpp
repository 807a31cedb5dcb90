/*
 * Carries out what the form's buttons do: choosing files, offering menus and handing links and
 * files to other programs. The constructor connects the widgets that the view has already built,
 * and the handlers then work through those widgets, without touching the podcast item. A file name
 * or category put into a field reaches the item through the view's own change reports. The view's
 * current row decides between the feed (row 0) and an episode. Web links, media files and pictures
 * pass a check of their format or content before the system gets them.
 */
#include "gui/podcast/TPodcastFormActions.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"
#include "gui/podcast/TPodcastOptionsDialog.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/ribbon/WaveSelectionMenu.h"
#include "model/document/TWave.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/TFtpConfig.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace {

// Free functions have no class to take a translation context from, so "Podcast" is named here; the
// texts are looked up under that context.
QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

// Lets the user choose a file for the field; the field's own change report
// takes it into the item.
void ChooseFile(QLineEdit* field, const TFileNameFilterSet& filters, const QString& pathKey,
                QStandardPaths::StandardLocation fallback)
{
  TFileSelector selector(TFileSelector::kOpen);
  selector.SetFilters(filters);
  selector.SetPathKey(pathKey);
  // The selection starts at the file the field names now. An empty field starts in the fallback
  // folder, and the slash appended there makes the name end as a folder with no file name after
  // it.
  const QString current = field->text().trimmed();
  if (!current.isEmpty())
    selector.SetStartName(TFileName(current));
  else
    selector.SetStartName(TFileName(QStandardPaths::writableLocation(fallback) + QLatin1Char('/')));
  // Cancelling, or a selection without a name, leaves the field as it was, so no change is
  // reported.
  if (selector.Select() && !selector.GetFileName().IsEmpty())
    field->setText(selector.GetFileName().qString());
}

TFileNameFilterSet PictureFilters()
{
  return TFileNameFilterSet(QStringLiteral("{jpg}JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|{png}PNG (*.png)|*.png|"
                                           "{gif}GIF (*.gif)|*.gif"));
}

// Opens the file with the system's application when it is of the kind
// expected; anything else (a script, a program) is refused.
void OpenWithSystem(const QString& fileName, bool picture)
{
  if (fileName.isEmpty())
    return;
  // The conditional binds more loosely than the "or": with picture set only a picture passes,
  // otherwise audio or a picture does. A file that does not exist fails these checks too and ends
  // in the message below.
  const bool expected = picture ? IsPictureFile(fileName) : IsAudioFile(fileName) || IsPictureFile(fileName);
  if (!expected) {
    StopMessage((picture ? Tr("The file \"%1\" is not a picture, so it is not opened.")
                         : Tr("The file \"%1\" is neither audio nor a picture, so it is not opened."))
                    .arg(QDir::toNativeSeparators(fileName)));
    return;
  }
  // A relative name is resolved against the working directory first, because a file URL needs a
  // full path.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

} // namespace

bool OpenWebLink(const QByteArray& address)
{
  // Links come from podcast files, which may come from anyone.
  const QByteArray link = EnsureHttpFormat(address);
  if (!IsValidUrl(link)) {
    StopMessage(Tr("The internet link is not correctly formatted."));
    return false;
  }
  // The result tells whether the system accepted the request, not whether the page could be
  // loaded.
  return QDesktopServices::openUrl(QUrl(QString::fromUtf8(link)));
}

bool IsPictureFile(const QString& fileName)
{
  // The image reader looks into the file and returns an empty format for what none of its
  // installed formats recognises. The isFile test also turns folders away.
  return QFileInfo(fileName).isFile() && !QImageReader::imageFormat(fileName).isEmpty();
}

bool IsAudioFile(const QString& fileName)
{
  if (!QFileInfo(fileName).isFile())
    return false;
  // Matching by content ignores the extension: a text file renamed to "talk.mp3" is still reported
  // as text and fails the test below.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchContent);
  return type.name().startsWith(QLatin1String("audio/"));
}

// The view must have built its form before this runs, since the widget pointers are used at once.
// As a child of the view this object is deleted with it, which keeps the reference valid.
TPodcastFormActions::TPodcastFormActions(TPodcastView& view) : QObject(&view), m_view(view)
{
  connect(view.m_browseHtml, &QToolButton::clicked, this, &TPodcastFormActions::_BrowseHtml);
  connect(view.m_browseMedia, &QToolButton::clicked, this, &TPodcastFormActions::_BrowseMedia);
  connect(view.m_browsePicture, &QToolButton::clicked, this, &TPodcastFormActions::_BrowsePicture);
  connect(view.m_gotoUrl, &QToolButton::clicked, this, &TPodcastFormActions::_GotoUrl);
  connect(view.m_editHtmlFile, &QToolButton::clicked, this, &TPodcastFormActions::_EditHtml);
  connect(view.m_playMedia, &QToolButton::clicked, this, &TPodcastFormActions::_PlayMedia);
  connect(view.m_itunesPic, &QToolButton::clicked, this, &TPodcastFormActions::_ShowITunesPicture);
  connect(view.m_ituCategAdd, &QToolButton::clicked, this, &TPodcastFormActions::_SelectCategory);
  connect(view.m_ituCategDel, &QToolButton::clicked, this, &TPodcastFormActions::_RemoveCategory);
  connect(view.m_ituCategFeed, &QListWidget::currentRowChanged, this,
          &TPodcastFormActions::_SelectedCategory);
  // textChanged also comes when the view fills the field by code, so the picture button follows
  // each item shown and not only typing.
  connect(view.m_ituPictureFeed, &QLineEdit::textChanged, this, &TPodcastFormActions::_ITunesPicture);
  BuildMediaMenu();
}

// Menus take a single "&" as a shortcut mark, so the list doubles it. The stored category needs
// the plain form: "A && B" becomes "A & B".
QString TPodcastFormActions::CategoryOfMenuEntry(const QString& entry)
{
  QString category = entry;
  return category.replace(QLatin1String("&&"), QLatin1String("&"));
}

void TPodcastFormActions::BuildMediaMenu()
{
  // Choosing an open audio file only fills the media field; the field's change report then has it
  // saved like typed text.
  TMenu* menu = CreateWaveSelectionMenu(m_view.m_mediaMenu, [this](TWave& wave) {
    m_view.m_mediaFileName->setText(wave.GetFileName().qString());
  });
  menu->setObjectName(QStringLiteral("OpenAudioFilesMenu"));
  m_view.m_mediaMenu->setMenu(menu);
}

void TPodcastFormActions::_BrowseHtml()
{
  ChooseFile(m_view.m_htmlFileName,
             TFileNameFilterSet(QStringLiteral("{html}HTML (*.html;*.htm)|*.html;*.htm")),
             QStringLiteral("HtmlFiles"), QStandardPaths::DocumentsLocation);
}

void TPodcastFormActions::_BrowseMedia()
{
  // The media of the feed is its picture, so row 0 gets picture filters and the picture folder
  // instead of audio.
  if (m_view.CurrentRow() == 0) {
    ChooseFile(m_view.m_mediaFileName, PictureFilters(), QStringLiteral("Pictures"),
               QStandardPaths::PicturesLocation);
    return;
  }
  // The audio filters come from the factory registered as "Wave"; when there is none, the
  // selection runs with an empty filter set.
  TDocFactory* audio = TDocManager::Instance().FindFactory("Wave");
  ChooseFile(m_view.m_mediaFileName, audio ? audio->GetFileOpenFilter() : TFileNameFilterSet(),
             QStringLiteral("PodcastAudio"), QStandardPaths::MusicLocation);
}

void TPodcastFormActions::_BrowsePicture()
{
  ChooseFile(m_view.m_ituPictureFeed, PictureFilters(), QStringLiteral("Pictures"),
             QStandardPaths::PicturesLocation);
}

void TPodcastFormActions::_GotoUrl()
{
  OpenWebLink(m_view.m_url->text().trimmed().toUtf8());
}

void TPodcastFormActions::_EditHtml()
{
  if (!m_view.m_importHtml->isChecked())
    return;
  const QStringList arguments{m_view.m_htmlFileName->text()};
  // Tries again until an editor starts or the user cancels. An empty path or a failed start opens
  // the options dialog with its editor field focused; OK stores the new path, which the next turn
  // reads afresh. The file name travels as one list element, so blanks in it do not split it.
  for (;;) {
    const QString editor = PodcastOptions().htmlEditor;
    if (!editor.isEmpty() && QProcess::startDetached(editor, arguments))
      return;
    if (!RunPodcastOptionsDialog(&m_view, true))
      return;
  }
}

void TPodcastFormActions::_PlayMedia()
{
  OpenWithSystem(m_view.m_mediaFileName->text().trimmed(), m_view.CurrentRow() == 0);
}

void TPodcastFormActions::_ShowITunesPicture()
{
  OpenWithSystem(m_view.m_ituPictureFeed->text().trimmed(), true);
}

void TPodcastFormActions::_SelectCategory()
{
  // Only the feed has a category list, so an episode row ends here.
  if (m_view.CurrentRow() != 0)
    return;
  QMenu menu(m_view.m_ituCategAdd);
  menu.setObjectName(QStringLiteral("ITunesCategoryMenu"));
  QMap<QString, QMenu*> submenus;
  for (const char* path : PodcastITunesCategories()) {
    const QString entry = QString::fromUtf8(path);
    const int slash = entry.indexOf(QLatin1Char('/'));
    QMenu* parent = &menu;
    // A top category gets its submenu at its first subcategory, and later ones reuse it.
    // "Arts/Design" gives the submenu "Arts" with the entry "Design"; a path without a slash
    // becomes an entry of the main menu.
    if (slash > 0) {
      const QString top = entry.left(slash);
      if (!submenus.contains(top))
        submenus.insert(top, menu.addMenu(top));
      parent = submenus.value(top);
    }
    QAction* action = parent->addAction(slash > 0 ? entry.mid(slash + 1) : entry);
    // The action keeps the whole path, because its visible text may be only the part after the
    // slash.
    action->setData(entry);
  }
  const QAction* chosen =
      RunPopupMenu(menu, m_view.m_ituCategAdd->mapToGlobal(QPoint(0, m_view.m_ituCategAdd->height())));
  // Nothing is chosen when the menu is dismissed. The row added here is what makes the view report
  // a change of the iTunes page.
  if (chosen)
    m_view.m_ituCategFeed->addItem(CategoryOfMenuEntry(chosen->data().toString()));
}

void TPodcastFormActions::_RemoveCategory()
{
  // takeItem hands the item over to the caller, so it has to be deleted here. Without a current
  // row it returns null and the delete does nothing.
  delete m_view.m_ituCategFeed->takeItem(m_view.m_ituCategFeed->currentRow());
}

void TPodcastFormActions::_SelectedCategory()
{
  // The current row is -1 when the list is empty or has no current entry, and there is then
  // nothing to remove.
  m_view.m_ituCategDel->setEnabled(m_view.m_ituCategFeed->currentRow() >= 0);
}

void TPodcastFormActions::_ITunesPicture(const QString& fileName)
{
  m_view.m_itunesPic->setEnabled(!fileName.isEmpty());
}
