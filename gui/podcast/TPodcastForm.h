#pragma once

// The widgets of the podcast editor: the item list and, above it, the
// three pages "Main", "Extra" and "iTunes" of the item selected in it. The
// Extra and iTunes pages have a feed variant (page 0 of their stacks) and an
// episode variant (page 1). The form sets up only what the widgets do among
// themselves (the HTML switch, the date switch, the iTunes switch); the
// view gives it its behaviour.

#include <QByteArray>
#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTextEdit;
class QTimeEdit;
class QToolButton;
class QWidget;

struct TPodcastLanguage
{
  const char* name;
  const char* code;
};
// The languages a feed can declare, in the order the list shows them.
const QList<TPodcastLanguage>& PodcastLanguages();
// The iTunes categories the category menu offers: a top category alone, or
// a top category, "/" and a subcategory; "&&" stands for "&".
const QList<const char*>& PodcastITunesCategories();

class TPodcastForm
{
public:
  void Build(QWidget* host);

  QTabWidget* m_tabs = nullptr;
  QTableView* m_episodeList = nullptr;

  // Main
  QLineEdit* m_title = nullptr;
  QTextEdit* m_description = nullptr;
  QCheckBox* m_importHtml = nullptr;
  QLineEdit* m_htmlFileName = nullptr;
  QToolButton* m_browseHtml = nullptr;
  QToolButton* m_editHtmlFile = nullptr;
  QLabel* m_labUrl = nullptr;
  QLineEdit* m_url = nullptr;
  QToolButton* m_gotoUrl = nullptr;
  QLabel* m_labMedia = nullptr;
  QLineEdit* m_mediaFileName = nullptr;
  QToolButton* m_browseMedia = nullptr;
  QToolButton* m_mediaMenu = nullptr;
  QToolButton* m_playMedia = nullptr;
  QDateTimeEdit* m_dateTimeEdit = nullptr;
  QToolButton* m_now = nullptr;
  QCheckBox* m_asMostRecentEpisode = nullptr;

  // Extra
  QStackedWidget* m_stackExtra = nullptr;
  QLineEdit* m_webmaster = nullptr;
  QLineEdit* m_editor = nullptr;
  QLineEdit* m_copyright = nullptr;
  QLineEdit* m_categ = nullptr;
  QLineEdit* m_categDomain = nullptr;
  QComboBox* m_language = nullptr;
  std::array<QCheckBox*, 7> m_skipDays{};
  QLineEdit* m_skipHours = nullptr;
  QLineEdit* m_timeToLive = nullptr;
  QLineEdit* m_authorEmail = nullptr;
  QLineEdit* m_commentsUrl = nullptr;
  QLineEdit* m_itemCateg = nullptr;
  QLineEdit* m_itemCategUrl = nullptr;
  QLineEdit* m_sourceTitle = nullptr;
  QLineEdit* m_sourceUrl = nullptr;

  // iTunes
  QCheckBox* m_iTunesExtension = nullptr;
  QStackedWidget* m_stackITunes = nullptr;
  QLineEdit* m_ituSubtitleFeed = nullptr;
  QPlainTextEdit* m_ituSummaryFeed = nullptr;
  QListWidget* m_ituCategFeed = nullptr;
  QToolButton* m_ituCategAdd = nullptr;
  QToolButton* m_ituCategDel = nullptr;
  QLineEdit* m_ituKeywordsFeed = nullptr;
  QLineEdit* m_ituAuthorFeed = nullptr;
  QLineEdit* m_ituOwnerNameFeed = nullptr;
  QLineEdit* m_ituOwnerEmailFeed = nullptr;
  QLineEdit* m_ituPictureFeed = nullptr;
  QToolButton* m_browsePicture = nullptr;
  QToolButton* m_itunesPic = nullptr;
  QLineEdit* m_ituNewUrlFeed = nullptr;
  QCheckBox* m_ituHideFeed = nullptr;
  QComboBox* m_ituExplicitFeed = nullptr;
  QLineEdit* m_ituSubtitle = nullptr;
  QPlainTextEdit* m_ituSummary = nullptr;
  QLineEdit* m_ituKeywords = nullptr;
  QLineEdit* m_ituAuthor = nullptr;
  QTimeEdit* m_ituDuration = nullptr;
  QCheckBox* m_ituHide = nullptr;
  QComboBox* m_ituExplicit = nullptr;

  // The rows of the Main page that only episodes or only the feed have.
  QList<QWidget*> m_episodeOnly;
  QList<QWidget*> m_feedOnly;
};
