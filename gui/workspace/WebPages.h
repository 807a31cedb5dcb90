#pragma once
// The pages of the maker's web site that the main window's web commands open
// in the system browser: the site's redirect service with the page's number
// and the interface language.
#include <QString>
#include <QUrl>

class QLocale;

// "FR", "DE", "IT", "JP" or "ES" for those interface languages, else "EN".
QString WebLanguageCode(const QLocale& locale);
// The redirect address of the page on the site ("https://host" or
// "http://host"); invalid for a site that is no plain web address, so that a
// changed setting cannot make the command open anything else.
QUrl WebPageUrl(const QString& site, int page, const QString& language);
// Whether the address may be opened in the browser: http or https on the host.
bool IsWebPageOfSite(const QUrl& address, const QString& site);
