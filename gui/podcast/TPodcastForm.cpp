/*
 * Builds the widgets of the podcast window: tabs with the editing fields above, the table of feed
 * and episodes below, and the fixed category and language lists. Build creates everything in one
 * pass and leaves the widgets in member pointers; it neither reads nor writes podcast data. The
 * Main tab serves feed and episode alike, with the widgets that suit just one of them collected in
 * m_feedOnly and m_episodeOnly. The Extra and iTunes tabs hold a stack each, with the feed at
 * index 0 and the episode at index 1. The only signals connected here enable or disable fields
 * after a check box.
 */
#include "gui/podcast/TPodcastForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Translates under the context "PodcastWindow". AddRow and AddLine call it themselves, so their
// labels are passed as source text; strings given straight to a widget are wrapped by the caller.
QString Text(const char* text)
{
  return QCoreApplication::translate("PodcastWindow", text);
}

// A null parent is fine for a button that is put into a layout afterwards, because the layout's
// widget then adopts it.
QToolButton* IconButton(const QString& icon, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(icon));
  return button;
}

// A labelled row whose label repeats its field's what's-this text.
QLabel* AddRow(QFormLayout* form, const char* label, QWidget* field)
{
  auto* caption = new QLabel(Text(label));
  caption->setBuddy(field);
  // The text is copied at this moment, so a field needs its what's-this before AddRow is called. A
  // container made by Row has none of its own; where its label should show one, the caller sets it
  // on the returned label.
  caption->setWhatsThis(field->whatsThis());
  form->addRow(caption, field);
  return caption;
}

// The new line has neither object name nor what's-this text, and its label's help is empty too.
// Callers that need a name set it on the returned edit.
QLineEdit* AddLine(QFormLayout* form, const char* label)
{
  auto* edit = new QLineEdit;
  AddRow(form, label, edit);
  return edit;
}

// Puts several widgets into one container, so that they can take the single field place of a form
// row. The container becomes their parent, and deleting, hiding or disabling it affects them
// together.
QWidget* Row(std::initializer_list<QWidget*> widgets)
{
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  // Without the default margins the contents line up with the fields of the plain rows.
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets)
    layout->addWidget(widget);
  return row;
}

// The "..." button beside a file name that opens the file selection.
QToolButton* BrowseButton(const char* name)
{
  auto* button = new QToolButton;
  // The caller passes the member's name as the object name, which tells the otherwise identical
  // buttons apart.
  button->setObjectName(QLatin1String(name));
  button->setText(QStringLiteral("..."));
  button->setToolTip(Text("Choose the file"));
  return button;
}

// Used for the feed and for an episode, each with its own box. The numbers 0, 1 and 2 are stored
// as item data, so a choice can be identified without comparing translated text; they also equal
// the item positions.
QComboBox* ExplicitBox()
{
  auto* box = new QComboBox;
  box->addItem(Text("No"), 0);
  box->addItem(Text("Yes"), 1);
  box->addItem(Text("Clean"), 2);
  return box;
}

// Only the "e.g." is translated; the path shows the notation, with slashes between the levels, and
// stays the same in each language.
QString CategoryExample()
{
  return Text("e.g.") + QStringLiteral(" \"Science/Biology/Botany/Publications\"");
}

} // namespace

// A slash separates a category from its subcategory, as in "Arts/Design"; an entry without one,
// such as "Comedy", stands alone. The doubled ampersand is Qt's way to show a single one in menu
// and button texts, where one alone would mark a shortcut key: "Kids && Family" appears as "Kids &
// Family". Code that needs the plain name has to undo the doubling. The list is built on the first
// call and shared by reference afterwards.
const QList<const char*>& PodcastITunesCategories()
{
  static const QList<const char*> categories{
      "Arts/Design",
      "Arts/Fashion && Beauty",
      "Arts/Food",
      "Arts/Literature",
      "Arts/Performing Arts",
      "Arts/Visual Arts",
      "Business/Business News",
      "Business/Careers",
      "Business/Investing",
      "Business/Management && Marketing",
      "Business/Shopping",
      "Comedy",
      "Education/Education Technology",
      "Education/Higher Education",
      "Education/K-12",
      "Education/Language Courses",
      "Education/Training",
      "Games && Hobbies/Automotive",
      "Games && Hobbies/Aviation",
      "Games && Hobbies/Hobbies",
      "Games && Hobbies/Other Games",
      "Games && Hobbies/Video Games",
      "Government && Organizations/Local",
      "Government && Organizations/National",
      "Government && Organizations/Non-Profit",
      "Government && Organizations/Regional",
      "Health/Alternative Health",
      "Health/Fitness && Nutrition",
      "Health/Self-Help",
      "Health/Sexuality",
      "Kids && Family",
      "Music",
      "News && Politics",
      "Religion && Spirituality/Buddhism",
      "Religion && Spirituality/Christianity",
      "Religion && Spirituality/Hinduism",
      "Religion && Spirituality/Islam",
      "Religion && Spirituality/Judaism",
      "Religion && Spirituality/Other",
      "Religion && Spirituality/Spirituality",
      "Science && Medicine/Medicine",
      "Science && Medicine/Natural Sciences",
      "Science && Medicine/Social Sciences",
      "Society && Culture/History",
      "Society && Culture/Personal Journals",
      "Society && Culture/Philosophy",
      "Society && Culture/Places && Travel",
      "Sports && Recreation/Amateur",
      "Sports && Recreation/College && High School",
      "Sports && Recreation/Outdoor",
      "Sports && Recreation/Professional",
      "Technology/Gadgets",
      "Technology/Tech News",
      "Technology/Podcasting",
      "Technology/Software How-To",
      "TV && Film",
  };
  return categories;
}

// Pairs the English name, which is also the key for its translation, with the language code. The
// order matters: Build numbers the entries of the language box by their position here, so
// inserting or moving a line changes the number that belongs to each language after it.
const QList<TPodcastLanguage>& PodcastLanguages()
{
  static const QList<TPodcastLanguage> languages{
      {"Afrikaans", "af"},
      {"Albanian", "sq"},
      {"Basque", "eu"},
      {"Belarusian", "be"},
      {"Bulgarian", "bg"},
      {"Catalan", "ca"},
      {"Chinese (Simplified)", "zh-cn"},
      {"Chinese (Traditional)", "zh-tw"},
      {"Croatian", "hr"},
      {"Czech", "cs"},
      {"Danish", "da"},
      {"Dutch", "nl"},
      {"Dutch (Belgium)", "nl-be"},
      {"Dutch (Netherlands)", "nl-nl"},
      {"English", "en"},
      {"English (Australia)", "en-au"},
      {"English (Belize)", "en-bz"},
      {"English (Canada)", "en-ca"},
      {"English (Ireland)", "en-ie"},
      {"English (Jamaica)", "en-jm"},
      {"English (New Zealand)", "en-nz"},
      {"English (Phillipines)", "en-ph"},
      {"English (South Africa)", "en-za"},
      {"English (Trinidad)", "en-tt"},
      {"English (United Kingdom)", "en-gb"},
      {"English (United States)", "en-us"},
      {"English (Zimbabwe)", "en-zw"},
      {"Estonian", "et"},
      {"Faeroese", "fo"},
      {"Finnish", "fi"},
      {"French", "fr"},
      {"French (Belgium)", "fr-be"},
      {"French (Canada)", "fr-ca"},
      {"French (France)", "fr-fr"},
      {"French (Luxembourg)", "fr-lu"},
      {"French (Monaco)", "fr-mc"},
      {"French (Switzerland)", "fr-ch"},
      {"Galician", "gl"},
      {"Gaelic", "gd"},
      {"German", "de"},
      {"German (Austria)", "de-at"},
      {"German (Germany)", "de-de"},
      {"German (Liechtenstein)", "de-li"},
      {"German (Luxembourg)", "de-lu"},
      {"German (Switzerland)", "de-ch"},
      {"Greek", "el"},
      {"Hawaiian", "haw"},
      {"Hungarian", "hu"},
      {"Icelandic", "is"},
      {"Indonesian", "in"},
      {"Irish", "ga"},
      {"Italian", "it"},
      {"Italian (Italy)", "it-it"},
      {"Italian (Switzerland)", "it-ch"},
      {"Japanese", "ja"},
      {"Korean", "ko"},
      {"Macedonian", "mk"},
      {"Norwegian", "no"},
      {"Polish", "pl"},
      {"Portuguese", "pt"},
      {"Portuguese (Brazil)", "pt-br"},
      {"Portuguese (Portugal)", "pt-pt"},
      {"Romanian", "ro"},
      {"Romanian (Moldova)", "ro-mo"},
      {"Romanian (Romania)", "ro-ro"},
      {"Russian", "ru"},
      {"Russian (Moldova)", "ru-mo"},
      {"Russian (Russia)", "ru-ru"},
      {"Serbian", "sr"},
      {"Slovak", "sk"},
      {"Slovenian", "sl"},
      {"Spanish", "es"},
      {"Spanish (Argentina)", "es-ar"},
      {"Spanish (Bolivia)", "es-bo"},
      {"Spanish (Chile)", "es-cl"},
      {"Spanish (Colombia)", "es-co"},
      {"Spanish (Costa Rica)", "es-cr"},
      {"Spanish (Dominican Republic)", "es-do"},
      {"Spanish (Ecuador)", "es-ec"},
      {"Spanish (El Salvador)", "es-sv"},
      {"Spanish (Guatemala)", "es-gt"},
      {"Spanish (Honduras)", "es-hn"},
      {"Spanish (Mexico)", "es-mx"},
      {"Spanish (Nicaragua)", "es-ni"},
      {"Spanish (Panama)", "es-pa"},
      {"Spanish (Paraguay)", "es-py"},
      {"Spanish (Peru)", "es-pe"},
      {"Spanish (Puerto Rico)", "es-pr"},
      {"Spanish (Spain)", "es-es"},
      {"Spanish (Uruguay)", "es-uy"},
      {"Spanish (Venezuela)", "es-ve"},
      {"Swedish", "sv"},
      {"Swedish (Finland)", "sv-fi"},
      {"Swedish (Sweden)", "sv-se"},
      {"Turkish", "tr"},
      {"Ukranian", "uk"},
  };
  return languages;
}

// Creates the whole form inside host, which owns it through the splitter and its layout. Help
// texts are set before the AddRow calls that copy them, and dependent widgets get their starting
// state before the signals are connected. It is meant for a single call per form: another one
// would replace the member pointers and append to m_episodeOnly and m_feedOnly again.
void TPodcastForm::Build(QWidget* host)
{
  auto* splitter = new QSplitter(Qt::Vertical, host);
  auto* hostLayout = new QVBoxLayout(host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  hostLayout->addWidget(splitter);

  // A splitter takes its children in the order they are created, so the tabs, made first, lie
  // above the episode table made at the end.
  m_tabs = new QTabWidget(splitter);
  m_tabs->setObjectName(QStringLiteral("m_tabs"));
  m_tabs->setWhatsThis(Text(
      "If your Podcast should be received using Apple's iTunes application, you may want to activate the "
      "\"iTunes extension\" check box in this page (<b>when the feed is selected in the list</b>).\n\nThe "
      "information here is not mandatory, and your Podcast will play fine in iTunes, even without the iTunes "
      "extension activated. But making proper settings here (e.g. in the Categories and Keywords sections) "
      "may help your Podcast be distributed more easily among iTunes users.\n\n<b>The controls on this page "
      "change, depending on whether you select a feed or an episode.</b>"));

  // Main
  auto* main = new QWidget;
  main->setObjectName(QStringLiteral("m_main"));
  auto* mainForm = new QFormLayout(main);
  m_title = new QLineEdit;
  m_title->setObjectName(QStringLiteral("m_title"));
  // The title, description and link start with help texts worded for the feed.
  m_title->setWhatsThis(
      Text("Sets the title of the feed (e.g. the topic of your podcast). This is a mandatory field."));
  // The bold tags are part of the translation key. QLabel recognises them and shows the caption in
  // bold, which marks the field as mandatory.
  AddRow(mainForm, "<b>Title</b>", m_title);
  m_description = new QTextEdit;
  m_description->setObjectName(QStringLiteral("m_description"));
  m_description->setWhatsThis(Text("A description of the feed content. This is a mandatory field."));
  AddRow(mainForm, "<b>Description</b>", m_description);
  m_importHtml = new QCheckBox(Text("Import HTML File"));
  m_importHtml->setObjectName(QStringLiteral("m_importHtml"));
  m_importHtml->setWhatsThis(
      Text("Allows you to browse for an HTML document, replacing the description above."));
  m_htmlFileName = new QLineEdit;
  m_htmlFileName->setObjectName(QStringLiteral("m_htmlFileName"));
  m_htmlFileName->setWhatsThis(m_importHtml->whatsThis());
  // This field and the two buttons after it start disabled to match the unchecked box: toggled
  // fires only on a change, so nothing would put them right at the start.
  m_htmlFileName->setEnabled(false);
  m_editHtmlFile = IconButton(QStringLiteral(":/icons/pen 16.png"), nullptr);
  m_editHtmlFile->setObjectName(QStringLiteral("m_editHtmlFile"));
  m_editHtmlFile->setWhatsThis(
      Text("Launches the HTML editor specified on the Global Podcast Options dialog, which "
           "allows for more complex designs."));
  m_editHtmlFile->setEnabled(false);
  m_browseHtml = BrowseButton("m_browseHtml");
  m_browseHtml->setEnabled(false);
  auto* htmlRow = Row({m_importHtml, m_htmlFileName, m_browseHtml, m_editHtmlFile});
  // Added without a label, the row spans both columns; the check box serves as its caption.
  mainForm->addRow(htmlRow);
  // The container is listed rather than its four widgets, so one entry covers the whole row.
  m_episodeOnly << htmlRow;
  m_url = new QLineEdit;
  m_url->setObjectName(QStringLiteral("m_url"));
  m_url->setWhatsThis(Text("The main link to direct people to your feed. This is a mandatory field."));
  m_gotoUrl = IconButton(QStringLiteral(":/icons/upload_update_sel 16.png"), nullptr);
  m_gotoUrl->setObjectName(QStringLiteral("m_gotoUrl"));
  m_gotoUrl->setWhatsThis(
      Text("Clicking this opens the specified URL in your system's default Internet browser, to "
           "make sure that the link is correct."));
  m_labUrl = AddRow(mainForm, "Internet Link (URL)", Row({m_url, m_gotoUrl}));
  // AddRow found no help on the container, so the label takes it from the edit inside. The audio
  // file label below is handled the same way.
  m_labUrl->setWhatsThis(m_url->whatsThis());
  m_mediaFileName = new QLineEdit;
  m_mediaFileName->setObjectName(QStringLiteral("m_mediaFileName"));
  m_mediaFileName->setWhatsThis(Text(
      "For a feed, you can add a picture. This picture cannot be larger than 144 x 400 pixels according to "
      "the "
      "RSS standard, but it is possible to resize the picture automatically, if required (on the Global "
      "Podcast Options dialog).\n\nFor an episode, you can add a media file; generally this will be an Audio "
      "File (e.g. mp3)."));
  m_browseMedia = BrowseButton("m_browseMedia");
  m_mediaMenu = IconButton(QStringLiteral(":/icons/list 16.png"), nullptr);
  m_mediaMenu->setObjectName(QStringLiteral("m_mediaMenu"));
  // InstantPopup opens the button's menu on the press itself, without a separate default action.
  m_mediaMenu->setPopupMode(QToolButton::InstantPopup);
  m_mediaMenu->setWhatsThis(
      Text("Lists the Audio Files already open in $APP_NAME$; select one for your episode."));
  m_episodeOnly << m_mediaMenu;
  m_playMedia = new QToolButton;
  m_playMedia->setObjectName(QStringLiteral("m_playMedia"));
  m_playMedia->setWhatsThis(Text("Open the specified media in your system's default viewer or player."));
  // The label is kept in a member, so its caption can be changed after the form is built; a feed
  // takes a picture in this field where an episode takes a media file.
  m_labMedia =
      AddRow(mainForm, "Audio File", Row({m_mediaFileName, m_browseMedia, m_mediaMenu, m_playMedia}));
  m_labMedia->setWhatsThis(m_mediaFileName->whatsThis());
  m_dateTimeEdit = new QDateTimeEdit;
  m_dateTimeEdit->setObjectName(QStringLiteral("m_dateTimeEdit"));
  m_dateTimeEdit->setCalendarPopup(true);
  m_dateTimeEdit->setWhatsThis(Text("Set the item's publication date and time."));
  m_now = IconButton(QStringLiteral(":/icons/clock 16.png"), nullptr);
  m_now->setObjectName(QStringLiteral("m_now"));
  m_now->setText(Text("Now"));
  // A tool button with an icon shows the icon alone by default, and "Now" would not be visible.
  m_now->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_now->setWhatsThis(Text("Apply your system's current date and time to the selected feed or episode."));
  m_asMostRecentEpisode = new QCheckBox(Text("As Most Recent Episode"));
  m_asMostRecentEpisode->setObjectName(QStringLiteral("m_asMostRecentEpisode"));
  m_asMostRecentEpisode->setWhatsThis(
      Text("If activated, the most recent episode is also the date of the feed."));
  m_feedOnly << m_asMostRecentEpisode;
  AddRow(mainForm, "Publication Date and Time", Row({m_dateTimeEdit, m_now, m_asMostRecentEpisode}));
  m_tabs->addTab(main, QIcon(QStringLiteral(":/icons/podcast 16.png")), Text("Main"));
  // Makes the description and the HTML file alternatives: checking the box sends true to
  // setDisabled of the description and to setEnabled of the file name and its two buttons, and
  // unchecking reverses all four.
  QObject::connect(m_importHtml, &QCheckBox::toggled, m_description, &QWidget::setDisabled);
  QObject::connect(m_importHtml, &QCheckBox::toggled, m_htmlFileName, &QWidget::setEnabled);
  QObject::connect(m_importHtml, &QCheckBox::toggled, m_editHtmlFile, &QWidget::setEnabled);
  QObject::connect(m_importHtml, &QCheckBox::toggled, m_browseHtml, &QWidget::setEnabled);

  // Extra
  auto* extra = new QWidget;
  extra->setObjectName(QStringLiteral("m_extra"));
  auto* extraLayout = new QVBoxLayout(extra);
  m_stackExtra = new QStackedWidget;
  m_stackExtra->setObjectName(QStringLiteral("m_stackExtra"));
  m_stackExtra->setWhatsThis(Text(
      "The information here is not mandatory and rarely used. Not all feed-receiving programs take advantage "
      "of these settings, and this is why they are gathered in an extra page. Your Podcast will play "
      "perfectly without specifying anything here.\n\n<b>The controls on this page change, depending on "
      "whether you select a feed or an episode.</b>"));
  extraLayout->addWidget(m_stackExtra);
  auto* feedExtra = new QWidget;
  feedExtra->setObjectName(QStringLiteral("m_feed"));
  auto* feedForm = new QFormLayout(feedExtra);
  m_webmaster = AddLine(feedForm, "Webmaster (Email Address)");
  m_editor = AddLine(feedForm, "Editor (Email Address)");
  m_copyright = AddLine(feedForm, "Copyright");
  auto* feedCategory = new QGroupBox(Text("Category"));
  auto* feedCategoryForm = new QFormLayout(feedCategory);
  // This line has no caption of its own; the example in the row above explains it. The episode's
  // category group further down is built alike.
  m_categ = new QLineEdit;
  feedCategoryForm->addRow(new QLabel(CategoryExample()));
  feedCategoryForm->addRow(m_categ);
  m_categDomain = AddLine(feedCategoryForm, "Related Domain (URL)");
  feedForm->addRow(feedCategory);
  m_language = new QComboBox;
  m_language->setObjectName(QStringLiteral("m_language"));
  // The empty first entry, with the number 0, stands for no language chosen.
  m_language->addItem(QString(), 0);
  // The item data is the list position plus one, since 0 is taken by the empty entry. "Afrikaans"
  // at position 0 gets 1 and "English" at position 14 gets 15, so the entry is found again at data
  // minus one. The box is not sorted, and its row numbers therefore equal the data as well.
  for (int i = 0; i < PodcastLanguages().size(); ++i)
    m_language->addItem(Text(PodcastLanguages()[i].name), i + 1);
  AddRow(feedForm, "Language", m_language);
  auto* frequency = new QGroupBox(Text("Frequency of Updates"));
  auto* frequencyForm = new QFormLayout(frequency);
  // The week starts on Monday: index 0 of m_skipDays is Monday and index 6 Sunday. The object
  // names count from 1, m_skipD1 to m_skipD7, which agrees with the numbers of Qt::DayOfWeek.
  static const char* const kDays[] = {"Skip Monday", "Skip Tuesday",  "Skip Wednesday", "Skip Thursday",
                                      "Skip Friday", "Skip Saturday", "Skip Sunday"};
  auto* days = new QWidget;
  auto* daysLayout = new QHBoxLayout(days);
  daysLayout->setContentsMargins(0, 0, 0, 0);
  for (int day = 0; day < 7; ++day) {
    m_skipDays[size_t(day)] = new QCheckBox(Text(kDays[day]));
    m_skipDays[size_t(day)]->setObjectName(QStringLiteral("m_skipD%1").arg(day + 1));
    daysLayout->addWidget(m_skipDays[size_t(day)]);
  }
  frequencyForm->addRow(days);
  m_skipHours = AddLine(frequencyForm, "Skip Hours (0 to 23, Comma Separated)");
  m_skipHours->setObjectName(QStringLiteral("m_skipHours"));
  m_timeToLive = AddLine(frequencyForm, "Time to Live (Number of Minutes)");
  feedForm->addRow(frequency);
  // The feed page goes in first and becomes index 0, which a stacked widget shows until told
  // otherwise; the episode page gets index 1. The iTunes stack uses the same order, so one index
  // suits both, and the two must be kept alike.
  m_stackExtra->addWidget(feedExtra);
  auto* episodeExtra = new QWidget;
  episodeExtra->setObjectName(QStringLiteral("m_episode"));
  auto* episodeForm = new QFormLayout(episodeExtra);
  m_authorEmail = AddLine(episodeForm, "Author (email address)");
  m_commentsUrl = AddLine(episodeForm, "Comments (URL)");
  auto* itemCategory = new QGroupBox(Text("Category"));
  auto* itemCategoryForm = new QFormLayout(itemCategory);
  m_itemCateg = new QLineEdit;
  itemCategoryForm->addRow(new QLabel(CategoryExample()));
  itemCategoryForm->addRow(m_itemCateg);
  m_itemCategUrl = AddLine(itemCategoryForm, "Related domain (URL)");
  episodeForm->addRow(itemCategory);
  auto* source = new QGroupBox(Text("Source"));
  auto* sourceForm = new QFormLayout(source);
  m_sourceTitle = AddLine(sourceForm, "Title");
  m_sourceUrl = AddLine(sourceForm, "Original domain (URL)");
  episodeForm->addRow(source);
  m_stackExtra->addWidget(episodeExtra);
  m_tabs->addTab(extra, QIcon(QStringLiteral(":/icons/label 16.png")), Text("Extra"));

  // iTunes
  auto* itunes = new QWidget;
  itunes->setObjectName(QStringLiteral("m_iTunes"));
  auto* itunesLayout = new QVBoxLayout(itunes);
  m_iTunesExtension = new QCheckBox(Text("iTunes Extension"));
  m_iTunesExtension->setObjectName(QStringLiteral("m_iTunesExtension"));
  // Checked before the connection below is made, so no signal reaches the stack; none is needed,
  // because widgets start enabled.
  m_iTunesExtension->setChecked(true);
  itunesLayout->addWidget(m_iTunesExtension);
  m_stackITunes = new QStackedWidget;
  m_stackITunes->setObjectName(QStringLiteral("m_stackITunes"));
  itunesLayout->addWidget(m_stackITunes);
  // Disabling the stack covers the feed and the episode page at once. Widgets disabled on their
  // own, such as the remove button, stay so when the stack is enabled again.
  QObject::connect(m_iTunesExtension, &QCheckBox::toggled, m_stackITunes, &QWidget::setEnabled);
  auto* feedITunes = new QWidget;
  feedITunes->setObjectName(QStringLiteral("page"));
  auto* feedITunesForm = new QFormLayout(feedITunes);
  // Overrides the platform style's label alignment; the episode page does the same, so the
  // captions do not shift when the stack changes pages.
  feedITunesForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_ituSubtitleFeed = AddLine(feedITunesForm, "Subtitle");
  m_ituSummaryFeed = new QPlainTextEdit;
  AddRow(feedITunesForm, "Summary", m_ituSummaryFeed);
  m_ituCategFeed = new QListWidget;
  m_ituCategFeed->setObjectName(QStringLiteral("m_ituCategFeed"));
  m_ituCategAdd = IconButton(QStringLiteral(":/icons/plus 16.png"), nullptr);
  m_ituCategAdd->setObjectName(QStringLiteral("m_ituCategAdd"));
  // The frame appears only under the mouse, which keeps the two small buttons beside the list
  // unobtrusive.
  m_ituCategAdd->setAutoRaise(true);
  m_ituCategDel = IconButton(QStringLiteral(":/icons/minus 16.png"), nullptr);
  m_ituCategDel->setObjectName(QStringLiteral("m_ituCategDel"));
  m_ituCategDel->setAutoRaise(true);
  // The list starts empty, so there is no category to remove yet.
  m_ituCategDel->setEnabled(false);
  auto* categoryButtons = new QWidget;
  auto* buttonColumn = new QVBoxLayout(categoryButtons);
  buttonColumn->setContentsMargins(0, 0, 0, 0);
  buttonColumn->addWidget(m_ituCategAdd);
  buttonColumn->addWidget(m_ituCategDel);
  // The stretch takes up the spare height and keeps both buttons at the top of the list.
  buttonColumn->addStretch(1);
  AddRow(feedITunesForm, "Categories", Row({m_ituCategFeed, categoryButtons}));
  m_ituKeywordsFeed = AddLine(feedITunesForm, "Keywords (Comma Separated)");
  m_ituAuthorFeed = AddLine(feedITunesForm, "Author");
  m_ituOwnerNameFeed = AddLine(feedITunesForm, "Owner Name");
  m_ituOwnerEmailFeed = AddLine(feedITunesForm, "Owner Email");
  m_ituPictureFeed = new QLineEdit;
  m_ituPictureFeed->setObjectName(QStringLiteral("m_ituPictureFeed"));
  m_browsePicture = BrowseButton("m_browsePicture");
  m_itunesPic = IconButton(QStringLiteral(":/icons/view 16.png"), nullptr);
  m_itunesPic->setObjectName(QStringLiteral("m_itunesPic"));
  // Starts disabled, as the picture field is still empty.
  m_itunesPic->setEnabled(false);
  AddRow(feedITunesForm, "Picture", Row({m_ituPictureFeed, m_browsePicture, m_itunesPic}));
  m_ituNewUrlFeed = AddLine(feedITunesForm, "New URL of Feed");
  m_ituHideFeed = new QCheckBox(Text("Hide in iTunes"));
  feedITunesForm->addRow(m_ituHideFeed);
  m_ituExplicitFeed = ExplicitBox();
  AddRow(feedITunesForm, "Explicit Material", m_ituExplicitFeed);
  m_stackITunes->addWidget(feedITunes);
  auto* episodeITunes = new QWidget;
  episodeITunes->setObjectName(QStringLiteral("page_2"));
  auto* episodeITunesForm = new QFormLayout(episodeITunes);
  episodeITunesForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The episode has its own widgets for subtitle, summary, keywords, author, hiding and explicit
  // material, so these values do not share a field with the feed's.
  m_ituSubtitle = AddLine(episodeITunesForm, "Subtitle");
  m_ituSummary = new QPlainTextEdit;
  AddRow(episodeITunesForm, "Summary", m_ituSummary);
  m_ituKeywords = AddLine(episodeITunesForm, "Keywords (Comma Separated)");
  m_ituAuthor = AddLine(episodeITunesForm, "Author");
  m_ituDuration = new QTimeEdit;
  m_ituDuration->setObjectName(QStringLiteral("m_ituDuration"));
  // The quoted parts are literal text and the bare letters are the numbers, without leading zeros:
  // 1:02:03 reads "1 h 2 mn 3 s". A time edit holds a time of day, so the longest duration it can
  // show is 23:59:59.
  m_ituDuration->setDisplayFormat(QStringLiteral("h 'h' m 'mn' s 's'"));
  m_ituDuration->setMinimumWidth(100);
  AddRow(episodeITunesForm, "Duration", m_ituDuration);
  m_ituHide = new QCheckBox(Text("Hide in iTunes"));
  episodeITunesForm->addRow(m_ituHide);
  m_ituExplicit = ExplicitBox();
  AddRow(episodeITunesForm, "Explicit Material", m_ituExplicit);
  m_stackITunes->addWidget(episodeITunes);
  m_tabs->addTab(itunes, QIcon(QStringLiteral(":/icons/iTunes.png")), Text("iTunes"));

  // Created after the tabs and therefore placed below them in the splitter.
  m_episodeList = new QTableView(splitter);
  m_episodeList->setObjectName(QStringLiteral("m_episodeList"));
  m_episodeList->setWhatsThis(
      Text("The first item is the basic feed and all other items are episodes included in the Podcast."));
  m_episodeList->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With whole rows and a single selection there is at most one selected item, either the feed in
  // row 0 or one episode.
  m_episodeList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view's own numbering would start with 1 at the feed; the model supplies the item number in
  // a column instead.
  m_episodeList->verticalHeader()->hide();
  // The title is the model's last column and takes the width the others leave.
  m_episodeList->horizontalHeader()->setStretchLastSection(true);
  // The table is both a source and a target of drags; which rows may be dragged and what may be
  // dropped is decided by the model's flags and MIME types.
  m_episodeList->setDragDropMode(QAbstractItemView::DragDrop);
}
