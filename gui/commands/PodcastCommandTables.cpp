// The podcast editor's command table.
#include "gui/commands/PodcastCommandTables.h"

#include "gui/commands/ShellCommandTables.h"

namespace {

// The flag of a plain command, one without an on/off state. The PODCAST macro names it in its
// body, so it has to be visible wherever the macro is expanded; the row for ActPodcastOptions,
// written out in full, uses it directly.
constexpr qint32 kCommand = TAction::kCommand;

} // namespace

// Fills the columns that the podcast rows share: an empty second key, the podcast editor's
// context, sub-group -1, empty reserved and what's-this texts, no second shortcut and the plain
// command flag. PODCAST("ActFtpSite", kGroupPublishPodcast, ..., "key", 0) thus becomes a row with
// icon "key" and both shortcuts 0. ActPodcastOptions can't use it, because its context is the main
// window. The texts are marked with QT_TRANSLATE_NOOP at each use, not in here, since Qt's
// extraction tool reads literal strings from the source.
#define PODCAST(key, group, text, shortText, tip, icon, shortcut)                                            \
  {                                                                                                          \
    key, "", kContextPodcastEditor, group, -1, text, shortText, tip, "", "", icon, shortcut, 0, kCommand     \
  }

// Columns: key, second key, context, group, sub-group, text, short text, tool
// tip, reserved, what's-this, icon, shortcut, second shortcut, flags.
// "Duplicate Selected Episode" has no Ctrl+Y, which redoes; "View Published
// Podcast..." no Ctrl+E, which makes a new episode: a key bound twice in one
// window runs neither command.
const TAction::TSeed kPodcastCommandSeeds[] = {
    PODCAST("ActCopyPodcast", 0, QT_TRANSLATE_NOOP("TAction", "Copy"), "",
            QT_TRANSLATE_NOOP("TAction", "Copy the selected episode to the internal $APP_NAME$ clipboard."),
            "copy_ribbon", int(Qt::CTRL | Qt::Key_C)),
    PODCAST("ActCutPodcast", 0, QT_TRANSLATE_NOOP("TAction", "Cut"), "",
            QT_TRANSLATE_NOOP("TAction", "Cut the selected episode to the internal $APP_NAME$ clipboard."),
            "cut_ribbon", int(Qt::CTRL | Qt::Key_X)),
    PODCAST("ActPastePodcast", 0, QT_TRANSLATE_NOOP("TAction", "Paste"), "",
            QT_TRANSLATE_NOOP("TAction",
                              "Paste the episode's contents previously stored in the $APP_NAME$ clipboard."),
            "paste_ribbon", int(Qt::CTRL | Qt::Key_V)),
    {"ActPodcastOptions", "", kContextMainWindow, 0, -1, QT_TRANSLATE_NOOP("TAction", "Global Options"), "",
     QT_TRANSLATE_NOOP("TAction", "Edit the options that apply to all Podcasts."), "", "", "settings_ribbon",
     int(Qt::CTRL | Qt::Key_P), 0, kCommand},
    PODCAST("ActNewEpisode", kGroupPodcastEpisodes, QT_TRANSLATE_NOOP("TAction", "New"), "",
            QT_TRANSLATE_NOOP("TAction", "Create a new episode."), "new_ribbon", int(Qt::CTRL | Qt::Key_E)),
    PODCAST("ActDuplicateEpisode", kGroupPodcastEpisodes,
            QT_TRANSLATE_NOOP("TAction", "Duplicate Selected Episode"),
            QT_TRANSLATE_NOOP("TAction", "Duplicate"),
            QT_TRANSLATE_NOOP("TAction", "Create a copy of the selected episode."), "duplicate_ribbon", 0),
    PODCAST("ActMoveEpisodeUp", kGroupPodcastEpisodes, QT_TRANSLATE_NOOP("TAction", "Move Up"),
            QT_TRANSLATE_NOOP("TAction", "Up"),
            QT_TRANSLATE_NOOP("TAction", "Move episode one position up the list."), "arrow_act_up_ribbon",
            int(Qt::CTRL | Qt::Key_Up)),
    PODCAST("ActMoveEpisodeDown", kGroupPodcastEpisodes, QT_TRANSLATE_NOOP("TAction", "Move Down"),
            QT_TRANSLATE_NOOP("TAction", "Down"),
            QT_TRANSLATE_NOOP("TAction", "Move episode one position down the list."), "arrow_act_down_ribbon",
            int(Qt::CTRL | Qt::Key_Down)),
    PODCAST("ActDeleteEpisode", kGroupPodcastEpisodes,
            QT_TRANSLATE_NOOP("TAction", "Delete Selected Episode"), QT_TRANSLATE_NOOP("TAction", "Delete"),
            QT_TRANSLATE_NOOP("TAction", "Delete selected episode."), "delete_ribbon",
            int(Qt::CTRL | Qt::Key_Delete)),
    PODCAST("ActUpdateAllItems", kGroupPublishPodcast, QT_TRANSLATE_NOOP("TAction", "Update All Items"), "",
            QT_TRANSLATE_NOOP(
                "TAction",
                "Only upload items which have been modified or are not yet present in the FTP location."),
            "upload_update_all", int(Qt::CTRL | Qt::Key_U)),
    PODCAST("ActUpdateSelectedItem", kGroupPublishPodcast,
            QT_TRANSLATE_NOOP("TAction", "Update Selected Item"), "",
            QT_TRANSLATE_NOOP("TAction",
                              "Upload selected item if it has been modified or is not yet present in "
                              "the FTP location."),
            "upload_update_sel", int(Qt::CTRL | Qt::Key_L)),
    PODCAST("ActUploadAllItems", kGroupPublishPodcast,
            QT_TRANSLATE_NOOP("TAction", "Upload/Replace All Items"), "",
            QT_TRANSLATE_NOOP("TAction", "Upload all items even if already present in the FTP location."),
            "upload_update_all", int(Qt::CTRL | Qt::SHIFT | Qt::Key_U)),
    PODCAST(
        "ActUploadSelectedItem", kGroupPublishPodcast,
        QT_TRANSLATE_NOOP("TAction", "Upload/Replace Selected Items"), "",
        QT_TRANSLATE_NOOP("TAction", "Upload selected items even if already present in the FTP location."),
        "upload_update_sel", int(Qt::CTRL | Qt::SHIFT | Qt::Key_L)),
    PODCAST("ActViewPublishedPodcast", kGroupPublishPodcast,
            QT_TRANSLATE_NOOP("TAction", "View Published Podcast..."), "",
            QT_TRANSLATE_NOOP("TAction", "Open the Internet browser to play the Podcast."), "podcast_view",
            0),
    PODCAST("ActViewXMLSource", kGroupPublishPodcast, QT_TRANSLATE_NOOP("TAction", "View XML Source Code..."),
            "", QT_TRANSLATE_NOOP("TAction", "Open an XML editor to display the Podcast source code."),
            "view", 0),
    PODCAST("ActFtpSite", kGroupPublishPodcast, QT_TRANSLATE_NOOP("TAction", "FTP Settings"), "",
            QT_TRANSLATE_NOOP("TAction", "Edit the FTP settings related to this Podcast."), "key", 0),
    PODCAST("ActClonePodcast", 0, QT_TRANSLATE_NOOP("TAction", "Clone"), "",
            QT_TRANSLATE_NOOP("TAction", "Open a window containing a copy of the current Podcast."), "", 0),
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

// Holds the 16 keys of the table above that belong to the podcast editor's context, which is every
// row but ActPodcastOptions. The list is written by hand and not derived from the table: a command
// added there must be added here too, with exactly the same spelling, or code that walks this list
// passes it by. The order differs from the table's, for example Cut stands before Copy here, so
// the two must not be matched by position.
const QList<QByteArray>& PodcastViewCommandKeys()
{
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. The language guarantees that this first construction happens once, even with
  // several threads calling.
  static const QList<QByteArray> keys{
      "ActNewEpisode",           "ActDuplicateEpisode",   "ActMoveEpisodeUp",  "ActMoveEpisodeDown",
      "ActDeleteEpisode",        "ActCutPodcast",         "ActCopyPodcast",    "ActPastePodcast",
      "ActUpdateAllItems",       "ActUpdateSelectedItem", "ActUploadAllItems", "ActUploadSelectedItem",
      "ActViewPublishedPodcast", "ActViewXMLSource",      "ActFtpSite",        "ActClonePodcast"};
  return keys;
}
