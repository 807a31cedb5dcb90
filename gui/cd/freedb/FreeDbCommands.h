#pragma once

// The Import Audio CD window's two FreeDB commands: looking the disc up,
// which renames the tracks whose entry has a title, and submitting the
// user's track names with the submit dialog. The window owns the disc
// record (kept between look-ups and submissions of one disc) and the track
// names, one per track of the table of contents. Main thread.

#include "engine/cd/freedb/CddbDiscId.h"

#include <QStringList>

class QWidget;

// Looks the disc up; whatever the outcome, every track whose record holds a
// title takes it as its name. Failures have been shown when it returns; the
// caller rebuilds its track list after it. Nothing happens without a disc.
void LookUpFreeDb(QWidget* panel, const Cddb::TTableOfContents& toc, Cddb::DiscInfo& disc,
                  QStringList& trackNames);

// Refuses names that still begin with the default track word, or that are
// too long for an entry, then completes the record in the submit dialog and
// sends it, showing the outcome. Nothing happens without a disc.
void SubmitToFreeDb(QWidget* panel, const Cddb::TTableOfContents& toc, Cddb::DiscInfo& disc,
                    const QStringList& trackNames, const QString& defaultTrackWord);
