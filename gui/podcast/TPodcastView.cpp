/*
 * Binds the podcast's items to the form and the episode list. A field's change marks its page and
 * emits SignalChange; the queued _SaveData then copies that page into the item, updates the
 * changed status and records an undo step. DisplayItem goes the other way and raises m_loading
 * meanwhile, so that filling the fields is not taken for editing. m_displayedSerial names the item
 * the fields belong to, and a save for any other item is dropped. Row 0 is the feed, the rows
 * after it are episodes.
 */
#include "gui/podcast/TPodcastView.h"

#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/commands/PodcastCommandTables.h"
#include "gui/podcast/TEpisodeCommands.h"
#include "gui/podcast/TEpisodeModel.h"
#include "gui/podcast/TPodcastFormActions.h"
#include "gui/podcast/TPodcastPublishCommands.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/TPodcastDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

namespace {

QString FromUtf8(const QByteArray& text)
{
  return QString::fromUtf8(text);
}

QByteArray Utf8(const QLineEdit* edit)
{
  return edit->text().toUtf8();
}

// The hours a skip-hours text names: pieces split at commas, semicolons and
// blanks, each read from its leading digits (none reads 0), kept to 0..23.
std::array<bool, 24> ParseSkipHours(const QString& text)
{
  std::array<bool, 24> hours{};
  static const QRegularExpression separators(QStringLiteral("[,;\\s]"));
  static const QRegularExpression leadingDigits(QStringLiteral("^\\d+"));
  // "7, 25;abc" sets the hours 7, 23 and 0. Cutting the digits to four keeps a very long number
  // from overflowing, which would read as 0 instead of ending at 23.
  for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch digits = leadingDigits.match(piece);
    const qlonglong hour = digits.hasMatch() ? digits.captured().left(4).toLongLong() : 0;
    hours[size_t(std::clamp<qlonglong>(hour, 0, 23))] = true;
  }
  return hours;
}

// Entry 0 of the box stands for no language, so list position i is box entry i + 1. An empty or
// unknown code gives 0.
int LanguageIndex(const QByteArray& code)
{
  const QList<TPodcastLanguage>& languages = PodcastLanguages();
  for (int i = 0; i < languages.size(); ++i)
    if (code == languages[i].code)
      return i + 1;
  return 0;
}

void SelectByData(QComboBox* box, int value)
{
  // findData returns -1 for a value the box does not have; the first entry is then selected.
  box->setCurrentIndex(std::max(0, box->findData(value)));
}

int SelectedData(const QComboBox* box)
{
  return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

QString EditText()
{
  return QCoreApplication::translate("Podcast", "Edit Podcast");
}

// Successive writes of one page of one item are one undo step.
qint64 PageEditKey(const TPodcastItem& item, int page)
{
  // The shift leaves room for four keys per item. Serial number 5 gives 20, and page 1 makes it
  // 22, while the keys of serial number 6 start above 24; pages 0 to 2 of different items
  // therefore never share a key.
  return (qint64(item.SerialNumber()) << 2) + page + 1;
}

} // namespace

TPodcastView::TPodcastView(QWidget* parent, TPodcastDoc* document)
    : TView(document, parent), m_podcast(*document)
{
  // The widgets must exist before anything below connects to them or hands them to the command
  // objects.
  Build(this);
  m_model = new TEpisodeModel(m_podcast, this);
  // Setting the model gives the list a new selection model, so the connections to selectionModel()
  // have to follow it.
  m_episodeList->setModel(m_model);
  connect(m_episodeList->selectionModel(), &QItemSelectionModel::currentChanged, &m_podcast,
          &TPodcastDoc::SignalSelectionChange);
  // Slots run in the order they were connected: the item is shown here before UpdateCommands,
  // connected next, looks at the state of the commands.
  connect(m_episodeList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TPodcastView::_EpisodeSelected);
  connect(m_episodeList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TPodcastView::UpdateCommands);
  // A row of 0 or more means that the list itself changed and names the row to make current; a
  // negative one means that the rows stayed as they are.
  connect(m_model, &TEpisodeModel::SignalItemsChanged, this, [this](int row) {
    if (row >= 0)
      ListEdited(EditText(), row);
    else
      PodcastEdited(EditText());
  });
  connect(&m_podcast.Changes(), &TPodcastChanges::SignalChanged, this, [this](EPodcastChange change) {
    if (change == EPodcastChange::kReplaced)
      PodcastReplaced();
  });
  m_episodeCommands = new TEpisodeCommands(*this);
  m_publishCommands = new TPodcastPublishCommands(*this);
  m_formActions = new TPodcastFormActions(*this);
  ConnectChangeReports();
  // The queued connection delays the save until control is back in the event loop, so a burst of
  // field changes is saved once, with the final contents.
  connect(this, &TPodcastView::SignalChange, this, &TPodcastView::_SaveData, Qt::QueuedConnection);
  // Making the feed's row current is what fills the form for the first time, through
  // _EpisodeSelected, so it has to come after the connections.
  m_episodeList->setCurrentIndex(m_model->index(0, TEpisodeModel::kTitleColumn));
  m_podcast.History().ResetReference();
}

TPodcastView::~TPodcastView() = default;

void TPodcastView::ConnectChangeReports()
{
  const auto lines = [this](std::initializer_list<QLineEdit*> edits, void (TPodcastView::*slot)()) {
    for (QLineEdit* edit : edits)
      connect(edit, &QLineEdit::textChanged, this, slot);
  };
  const auto boxes = [this](std::initializer_list<QCheckBox*> checks, void (TPodcastView::*slot)()) {
    for (QCheckBox* check : checks)
      connect(check, &QCheckBox::toggled, this, slot);
  };
  lines({m_title, m_htmlFileName, m_url, m_mediaFileName}, &TPodcastView::_MainChanged);
  boxes({m_iTunesExtension, m_importHtml, m_asMostRecentEpisode}, &TPodcastView::_MainChanged);
  connect(m_description, &QTextEdit::textChanged, this, &TPodcastView::_MainChanged);
  connect(m_dateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &TPodcastView::_MainChanged);
  // Queued so that it runs after the save: _MainChanged, connected first, has already posted
  // _SaveData when this is posted. The list is thus redrawn once the new title is in the item.
  connect(m_title, &QLineEdit::textChanged, this, &TPodcastView::_UpdatedCurrentRow, Qt::QueuedConnection);
  // Direct, unlike the page saves, because the date field and the date column must follow the
  // switch at once.
  connect(m_asMostRecentEpisode, &QCheckBox::toggled, this, &TPodcastView::_DateColumnChanged);
  connect(m_now, &QToolButton::clicked, this, &TPodcastView::_SetCurrentTime);

  lines({m_webmaster, m_editor, m_copyright, m_categ, m_categDomain, m_skipHours, m_timeToLive, m_authorEmail,
         m_commentsUrl, m_itemCateg, m_itemCategUrl, m_sourceTitle, m_sourceUrl},
        &TPodcastView::_ExtraChanged);
  for (QCheckBox* day : m_skipDays)
    connect(day, &QCheckBox::toggled, this, &TPodcastView::_ExtraChanged);
  // The overload is named because Qt 5 also has this signal with a text argument.
  connect(m_language, qOverload<int>(&QComboBox::currentIndexChanged), this, &TPodcastView::_ExtraChanged);

  lines({m_ituSubtitleFeed, m_ituKeywordsFeed, m_ituAuthorFeed, m_ituOwnerNameFeed, m_ituOwnerEmailFeed,
         m_ituPictureFeed, m_ituNewUrlFeed, m_ituSubtitle, m_ituKeywords, m_ituAuthor},
        &TPodcastView::_ITunesChanged);
  boxes({m_ituHideFeed, m_ituHide}, &TPodcastView::_ITunesChanged);
  for (QPlainTextEdit* edit : {m_ituSummaryFeed, m_ituSummary})
    connect(edit, &QPlainTextEdit::textChanged, this, &TPodcastView::_ITunesChanged);
  for (QComboBox* box : {m_ituExplicitFeed, m_ituExplicit})
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &TPodcastView::_ITunesChanged);
  connect(m_ituDuration, &QTimeEdit::timeChanged, this, &TPodcastView::_ITunesChanged);
  // The category list is changed by adding and removing entries, so its model's row signals stand
  // in for a text change.
  connect(m_ituCategFeed->model(), &QAbstractItemModel::rowsInserted, this, &TPodcastView::_ITunesChanged);
  connect(m_ituCategFeed->model(), &QAbstractItemModel::rowsRemoved, this, &TPodcastView::_ITunesChanged);
}

// Gives -1 when no row is current, so callers have to allow for it.
int TPodcastView::CurrentRow() const
{
  return m_episodeList->currentIndex().isValid() ? m_episodeList->currentIndex().row() : -1;
}

void TPodcastView::ListChanged(int row)
{
  // The list is read again with no row current, so that the item shown
  // before is not written over the one that now has its row.
  ++m_loading;
  m_model->BeginResetModel();
  m_model->EndResetModel();
  --m_loading;
  // No item counts as shown until DisplayItem runs again, so a save still in the queue finds no
  // match and is dropped.
  m_displayedSerial = -1;
  const int last = m_podcast.ItemCount() - 1;
  // The reset left no current index, so _EpisodeSelected sees an invalid old one, saves nothing
  // and only displays. With four items, row 9 becomes 3 and row -1 becomes 0. The clamp needs at
  // least one item, the feed.
  m_episodeList->setCurrentIndex(m_model->index(std::clamp(row, 0, last), TEpisodeModel::kTitleColumn));
}

// Writes all three pages, marked as changed or not, for commands that work on the podcast's data
// and must see what the form shows.
void TPodcastView::SaveShownItem()
{
  const int row = CurrentRow();
  for (int page : {kMainPage, kExtraPage, kITunesPage})
    _SaveData(row, page);
}

void TPodcastView::UpdateChangedStatus()
{
  // The mark comes from a comparison with the saved state instead of being set by each edit, so it
  // goes away when the contents are back to what was saved.
  m_podcast.SetChangedStatus(m_podcast.DiffersFromSaved());
}

// For edits made outside the form's pages. No merge key is passed, unlike in _SaveData, where
// successive writes of a page share one.
void TPodcastView::PodcastEdited(const QString& name)
{
  UpdateChangedStatus();
  m_podcast.History().RecordEdit(name);
  UpdateCommands();
}

void TPodcastView::ListEdited(const QString& name, int row)
{
  // The list is read again first, so the item at the given row is already shown when the commands
  // are updated.
  ListChanged(row);
  PodcastEdited(name);
}

// Takes over contents that were exchanged as a whole, keeping the current row as far as it still
// exists. It records nothing in the history, so the exchange adds no undo step of its own.
void TPodcastView::PodcastReplaced()
{
  ListChanged(CurrentRow());
  UpdateChangedStatus();
  UpdateCommands();
}

void TPodcastView::UpdateCommands()
{
  auto* window = qobject_cast<TMainWindow*>(this->window());
  TActionRegistry* registry = window ? window->GetActionRegistry() : nullptr;
  // There is no registry when the view does not sit in a main window, and then there are no
  // actions to update.
  if (!registry)
    return;
  registry->UpdateActions(PodcastViewCommandKeys() +
                          QList<QByteArray>{"ActUndo", "ActUndo2", "ActRedo", "ActRedo2"});
}

// The episode commands are asked first, then the publishing commands; a key neither has a slot for
// goes to the view itself.
QObject* TPodcastView::CommandReceiver(const QByteArray& key)
{
  for (QObject* family : {static_cast<QObject*>(m_episodeCommands), static_cast<QObject*>(m_publishCommands)})
    if (TActionRegistry::HasSlot(family, key))
      return family;
  return this;
}

// Writes only the pages still marked, that is, those whose queued save has not run yet.
// SaveShownItem by contrast writes all of them.
void TPodcastView::SavePendingPages()
{
  for (int page : {kMainPage, kExtraPage, kITunesPage})
    if (m_pageChanged[size_t(page)])
      _SaveData(CurrentRow(), page);
}

void TPodcastView::_ActUndo(const TActionRegistry* registry)
{
  // Typing that still waits for its save becomes a step first, so that undo takes back this typing
  // and not the step before it.
  SavePendingPages();
  TView::_ActUndo(registry);
}

void TPodcastView::_ActRedo(const TActionRegistry* registry)
{
  // A waiting edit is a new step and has to be in the history before redo determines what can be
  // repeated.
  SavePendingPages();
  TView::_ActRedo(registry);
}

QString TPodcastView::_Play(QString hint, EPlayRangeOptions mode)
{
  // The feed's media is its picture: only an episode has audio to play.
  const int row = CurrentRow();
  if (row < 1 || row >= m_podcast.ItemCount())
    return QString();
  const QString file = QString::fromUtf8(m_podcast.Item(row).media);
  if (file.isEmpty() || !QFileInfo(file).isFile())
    return QString();
  // The key identifies the file at its start; callers hand it back as the hint to refer to the
  // same playback.
  const QString key = MakeFilePositionKey(TFileName(file), 0);
  // With this hint the caller only asks what would be played, so the key is returned and nothing
  // starts.
  if (hint == ks_playbackQueryHint)
    return key;
  // The same file asked for again in the plain mode while playback runs stops it, so one command
  // both starts and stops.
  if (mode == EPlayRangeOptions() && hint == key && IsPlaybackRunning()) {
    StopPlayback();
    return key;
  }
  OkElseShown(PlayAudioFile(TFileName(file), EPlayFileMode::kAnew, nullptr, EPlayRangeOptions(), nullptr));
  return key;
}

void TPodcastView::_EpisodeSelected(const QModelIndex& newIndex, const QModelIndex& oldIndex)
{
  if (newIndex == oldIndex || newIndex.row() < 0 || newIndex.row() >= m_podcast.ItemCount())
    return;
  // The fields still hold the item being left, so its pages have to be saved before DisplayItem
  // overwrites them.
  if (oldIndex.isValid())
    for (int page : {kMainPage, kExtraPage, kITunesPage})
      _SaveData(oldIndex.row(), page);
  DisplayItem(newIndex.row());
}

// Only the first change after a save emits the signal; further ones find the page marked and
// return. _SaveData clears the mark, which lets the next change report again.
void TPodcastView::MarkChanged(EPage page)
{
  // What the view puts into its fields while showing an item is no edit.
  if (m_loading != 0 || m_pageChanged[size_t(page)])
    return;
  m_pageChanged[size_t(page)] = true;
  emit SignalChange(CurrentRow(), page);
}

void TPodcastView::_MainChanged()
{
  MarkChanged(kMainPage);
}

void TPodcastView::_ExtraChanged()
{
  MarkChanged(kExtraPage);
}

void TPodcastView::_ITunesChanged()
{
  MarkChanged(kITunesPage);
}

void TPodcastView::_SaveData(int iItem, int tab)
{
  if (m_loading != 0)
    return;
  // A missing row (-1) is taken as the feed. The serial number then decides: if a save for row 2
  // arrives from the queue after row 3 has been displayed, the item of row 2 does not match the
  // displayed one and the fields of row 3 are not written into it.
  const int row = std::max(iItem, 0);
  if (row >= m_podcast.ItemCount() || m_podcast.Item(row).SerialNumber() != m_displayedSerial)
    return;
  m_pageChanged[size_t(tab)] = false;
  TPodcastItem& item = m_podcast.Item(row);
  switch (tab) {
  case kMainPage:
    SaveMain(item, row);
    break;
  case kExtraPage:
    SaveExtra(item);
    break;
  case kITunesPage:
    SaveITunes(item);
    break;
  default:
    return;
  }
  UpdateChangedStatus();
  // The key of item and page lets typing that was saved in several pieces be undone in one step.
  m_podcast.History().RecordEdit(EditText(), PageEditKey(item, tab));
}

void TPodcastView::SaveMain(TPodcastItem& item, int row)
{
  item.title = Utf8(m_title);
  // Only a description the user edited is taken back: the editor's own
  // markup of an untouched text is no change of the podcast.
  if (m_description->document()->isModified())
    item.description = (row == 0 ? m_description->toPlainText() : m_description->toHtml()).toUtf8();
  item.htmlFile = Utf8(m_htmlFileName);
  // The bit is cleared and then set from the box, which leaves the other flags of the item
  // untouched.
  item.flags = (item.flags & ~kPodcastHtmlFile) | (m_importHtml->isChecked() ? kPodcastHtmlFile : 0);
  item.link = Utf8(m_url);
  item.media = Utf8(m_mediaFileName);
  // Only the feed takes its date from the episodes, so an episode's flags must not pick up the
  // state of this box.
  if (row == 0)
    item.flags = (item.flags & ~kPodcastDateFromEpisodes) |
                 (m_asMostRecentEpisode->isChecked() ? kPodcastDateFromEpisodes : 0);
  // The flag has to be settled first. While it is set, the field shows a date derived from the
  // episodes, and storing that would overwrite the feed's own date.
  if (!item.HasFlag(kPodcastDateFromEpisodes))
    item.date = PodcastDateText(m_dateTimeEdit->dateTime(), false);
  m_podcast.itunes = m_iTunesExtension->isChecked();
}

void TPodcastView::SaveExtra(TPodcastItem& item)
{
  // An item is told apart by the data it carries: whichever pointer is null has its group of
  // fields skipped, so no row is needed here.
  if (TPodcastFeedData* feed = item.feedData.get()) {
    feed->webmaster = Utf8(m_webmaster);
    feed->editor = Utf8(m_editor);
    feed->copyright = Utf8(m_copyright);
    feed->category = Utf8(m_categ);
    feed->categoryDomain = Utf8(m_categDomain);
    feed->timeToLive = Utf8(m_timeToLive);
    const int language = m_language->currentIndex();
    // Entry 0 means no language and stores an empty code; entry 3 stores the code at list position
    // 2, the reverse of LanguageIndex.
    feed->language = language > 0 ? QByteArray(PodcastLanguages()[language - 1].code) : QByteArray();
    for (size_t day = 0; day < 7; ++day)
      feed->skipDays[day] = m_skipDays[day]->isChecked();
    // The hours are kept, not the text typed, so a typed "25" comes back as hour 23 when the item
    // is next displayed.
    feed->skipHours = ParseSkipHours(m_skipHours->text());
  }
  if (TPodcastEpisodeData* episode = item.episodeData.get()) {
    episode->author = Utf8(m_authorEmail);
    episode->comments = Utf8(m_commentsUrl);
    episode->category = Utf8(m_itemCateg);
    episode->categoryDomain = Utf8(m_itemCategUrl);
    episode->sourceTitle = Utf8(m_sourceTitle);
    episode->sourceUrl = Utf8(m_sourceUrl);
  }
}

void TPodcastView::SaveITunes(TPodcastItem& item)
{
  if (TPodcastFeedData* feed = item.feedData.get()) {
    feed->itunesSubtitle = Utf8(m_ituSubtitleFeed);
    feed->itunesSummary = m_ituSummaryFeed->toPlainText().toUtf8();
    feed->itunesKeywords = Utf8(m_ituKeywordsFeed);
    feed->itunesAuthor = Utf8(m_ituAuthorFeed);
    feed->itunesOwnerName = Utf8(m_ituOwnerNameFeed);
    feed->itunesOwnerEmail = Utf8(m_ituOwnerEmailFeed);
    feed->itunesNewFeedUrl = Utf8(m_ituNewUrlFeed);
    feed->itunesPicture = Utf8(m_ituPictureFeed);
    feed->itunesBlock = m_ituHideFeed->isChecked();
    // The list is rebuilt from the widget, which keeps the order shown and drops removed entries.
    feed->itunesCategories.clear();
    for (int i = 0; i < m_ituCategFeed->count(); ++i)
      feed->itunesCategories << m_ituCategFeed->item(i)->text().toUtf8();
    feed->explicitness = SelectedData(m_ituExplicitFeed);
  }
  if (TPodcastEpisodeData* episode = item.episodeData.get()) {
    episode->itunesSubtitle = Utf8(m_ituSubtitle);
    episode->itunesSummary = m_ituSummary->toPlainText().toUtf8();
    episode->itunesKeywords = Utf8(m_ituKeywords);
    episode->itunesAuthor = Utf8(m_ituAuthor);
    const QTime duration = m_ituDuration->time();
    // Stored in seconds: 1:02:03 gives 3600 + 120 + 3 = 3723, which DisplayItem turns back into a
    // time.
    episode->duration = duration.hour() * 3600 + duration.minute() * 60 + duration.second();
    episode->itunesBlock = m_ituHide->isChecked();
    episode->explicitness = SelectedData(m_ituExplicit);
  }
}

void TPodcastView::DisplayItem(int row)
{
  if (row < 0 || row >= m_podcast.ItemCount())
    return;
  // From here to the matching decrement, the change signals of the fields being filled reach
  // MarkChanged and _DateColumnChanged but have no effect.
  ++m_loading;
  const TPodcastItem& item = m_podcast.Item(row);
  const bool feed = row == 0;
  for (QWidget* widget : m_episodeOnly)
    widget->setVisible(!feed);
  for (QWidget* widget : m_feedOnly)
    widget->setVisible(feed);
  // The feed's description is plain text and an episode's is HTML; SaveMain reads them back by the
  // same rule.
  m_description->setAcceptRichText(!feed);
  m_labMedia->setText(feed ? tr("Picture") : tr("Audio File"));
  m_labUrl->setText(feed ? QStringLiteral("<b>%1</b>").arg(tr("Internet Link (URL)"))
                         : tr("Internet Link (URL)"));
  m_playMedia->setIcon(
      QIcon(feed ? QStringLiteral(":/icons/view 16.png") : QStringLiteral(":/icons/play 16.png")));
  m_stackExtra->setCurrentIndex(feed ? 0 : 1);
  m_stackITunes->setCurrentIndex(feed ? 0 : 1);
  // This switch belongs to the podcast as a whole, so it is filled with the feed and not with each
  // episode.
  if (feed)
    m_iTunesExtension->setChecked(m_podcast.itunes);
  if (const TPodcastFeedData* data = item.feedData.get()) {
    m_webmaster->setText(FromUtf8(data->webmaster));
    m_editor->setText(FromUtf8(data->editor));
    m_copyright->setText(FromUtf8(data->copyright));
    m_categ->setText(FromUtf8(data->category));
    m_categDomain->setText(FromUtf8(data->categoryDomain));
    m_timeToLive->setText(FromUtf8(data->timeToLive));
    m_language->setCurrentIndex(LanguageIndex(data->language));
    for (size_t day = 0; day < 7; ++day)
      m_skipDays[day]->setChecked(data->skipDays[day]);
    m_skipHours->setText(FromUtf8(SkipHoursText(*data)));
    m_ituSubtitleFeed->setText(FromUtf8(data->itunesSubtitle));
    m_ituSummaryFeed->setPlainText(FromUtf8(data->itunesSummary));
    m_ituKeywordsFeed->setText(FromUtf8(data->itunesKeywords));
    m_ituAuthorFeed->setText(FromUtf8(data->itunesAuthor));
    m_ituOwnerNameFeed->setText(FromUtf8(data->itunesOwnerName));
    m_ituOwnerEmailFeed->setText(FromUtf8(data->itunesOwnerEmail));
    m_ituNewUrlFeed->setText(FromUtf8(data->itunesNewFeedUrl));
    m_ituPictureFeed->setText(FromUtf8(data->itunesPicture));
    m_ituHideFeed->setChecked(data->itunesBlock);
    SelectByData(m_ituExplicitFeed, data->explicitness);
    m_ituCategFeed->clear();
    for (const QByteArray& category : data->itunesCategories)
      m_ituCategFeed->addItem(FromUtf8(category));
  }
  if (const TPodcastEpisodeData* data = item.episodeData.get()) {
    m_authorEmail->setText(FromUtf8(data->author));
    m_commentsUrl->setText(FromUtf8(data->comments));
    m_itemCateg->setText(FromUtf8(data->category));
    m_itemCategUrl->setText(FromUtf8(data->categoryDomain));
    m_sourceTitle->setText(FromUtf8(data->sourceTitle));
    m_sourceUrl->setText(FromUtf8(data->sourceUrl));
    m_ituSubtitle->setText(FromUtf8(data->itunesSubtitle));
    m_ituSummary->setPlainText(FromUtf8(data->itunesSummary));
    m_ituKeywords->setText(FromUtf8(data->itunesKeywords));
    m_ituAuthor->setText(FromUtf8(data->itunesAuthor));
    m_ituDuration->setTime(QTime(0, 0).addSecs(data->duration));
    m_ituHide->setChecked(data->itunesBlock);
    SelectByData(m_ituExplicit, data->explicitness);
  }
  DisplayItemDate(row);
  m_title->setText(FromUtf8(item.title));
  if (feed)
    m_description->setPlainText(FromUtf8(item.description));
  else
    m_description->setHtml(FromUtf8(item.description));
  // Must follow the filling of the text. SaveMain stores the description only when this mark has
  // been set again by an edit.
  m_description->document()->setModified(false);
  m_htmlFileName->setText(FromUtf8(item.htmlFile));
  m_importHtml->setChecked(item.HasFlag(kPodcastHtmlFile));
  m_url->setText(FromUtf8(item.link));
  m_mediaFileName->setText(FromUtf8(item.media));
  if (feed)
    m_asMostRecentEpisode->setChecked(item.HasFlag(kPodcastDateFromEpisodes));
  // The fields now agree with the item, so marks left from the item shown before are dropped.
  m_pageChanged = {};
  // The serial number is kept instead of the row, because a row can come to hold another item when
  // the list changes.
  m_displayedSerial = item.SerialNumber();
  --m_loading;
}

void TPodcastView::DisplayItemDate(int row)
{
  // An episode always has a date of its own; the feed has one only while it does not take it from
  // the episodes. A derived date is shown but cannot be edited.
  const bool own = row > 0 || !m_podcast.Item(row).HasFlag(kPodcastDateFromEpisodes);
  m_dateTimeEdit->setEnabled(own);
  m_now->setEnabled(own);
  QDateTime shown;
  GetItemDateText(m_podcast, row, &shown);
  // Without a valid date the field shows the present moment, since the widget cannot be empty.
  m_dateTimeEdit->setDateTime(shown.isValid() ? shown : QDateTime::currentDateTime());
}

void TPodcastView::_UpdatedCurrentRow()
{
  const int row = CurrentRow();
  if (row >= 0)
    emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
}

void TPodcastView::_DateColumnChanged()
{
  if (m_loading != 0 || m_podcast.ItemCount() == 0)
    return;
  TPodcastItem& feed = m_podcast.Feed();
  // The flag is written here directly instead of waiting for the queued save, because
  // DisplayItemDate and the redrawn date column rely on it.
  feed.flags = (feed.flags & ~kPodcastDateFromEpisodes) |
               (m_asMostRecentEpisode->isChecked() ? kPodcastDateFromEpisodes : 0);
  if (CurrentRow() == 0)
    DisplayItemDate(0);
  // The dates of all rows are redrawn, not just the current one, as the feed's date can depend on
  // those of the episodes.
  const int last = m_podcast.ItemCount() - 1;
  emit m_model->dataChanged(m_model->index(0, TEpisodeModel::kDateColumn),
                            m_model->index(last, TEpisodeModel::kDateColumn));
  UpdateChangedStatus();
  // This uses the key of the feed's Main page, so the switch and the page save that follows it can
  // form one undo step.
  m_podcast.History().RecordEdit(EditText(), PageEditKey(feed, kMainPage));
}

void TPodcastView::_SetCurrentTime()
{
  m_dateTimeEdit->setDateTime(QDateTime::currentDateTime());
  // Setting the field has only queued a save. The date is written at once so that the date column
  // redrawn next already shows it; the queued save later finds the same contents.
  _SaveData(CurrentRow(), kMainPage);
  _DateColumnChanged();
}

void TPodcastView::_SetFocusOnDefaultChildWidget()
{
  m_episodeList->setFocus();
}
