/*
 * Builds the redirect address of a web page and tests whether an address belongs to the site. Both
 * rest on SiteUrl(), which returns an empty URL for an unusable site setting, so no address is
 * built and the test fails.
 */
#include "gui/workspace/WebPages.h"

#include <QLocale>
#include <QUrlQuery>

namespace {

const char kRedirectPath[] = "/goto/";

// The site as a bare web address: a scheme of the web, a host and nothing else.
QUrl SiteUrl(const QString& site)
{
  // Strict parsing rejects malformed text that Qt's default mode would try to repair.
  const QUrl url(site.trimmed(), QUrl::StrictMode);
  const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
  if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
      url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
    return {};
  return url;
}

} // namespace

QString WebLanguageCode(const QLocale& locale)
{
  // Only the language counts, not the territory: a Swiss German locale gives DE.
  switch (locale.language()) {
  case QLocale::French:
    return QStringLiteral("FR");
  case QLocale::German:
    return QStringLiteral("DE");
  case QLocale::Italian:
    return QStringLiteral("IT");
  case QLocale::Japanese:
    // Not the ISO language code, which is JA, so the codes cannot be taken from the locale's name.
    return QStringLiteral("JP");
  case QLocale::Spanish:
    return QStringLiteral("ES");
  default:
    return QStringLiteral("EN");
  }
}

QUrl WebPageUrl(const QString& site, int page, const QString& language)
{
  QUrl url = SiteUrl(site);
  if (url.isEmpty())
    return {};
  url.setPath(QString::fromLatin1(kRedirectPath));
  // Each value is encoded on its own: neither can add to the query.
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("id"),
                     QString::fromLatin1(QUrl::toPercentEncoding(QString::number(page))));
  query.addQueryItem(QStringLiteral("plc"), QStringLiteral("HM"));
  // A language of "a&b=c" becomes "a%26b%3Dc" and stays one value.
  query.addQueryItem(QStringLiteral("lang"), QString::fromLatin1(QUrl::toPercentEncoding(language)));
  url.setQuery(query);
  return url;
}

bool IsWebPageOfSite(const QUrl& address, const QString& site)
{
  const QUrl siteUrl = SiteUrl(site);
  // The whole host must match apart from case, so a subdomain of the site is refused.
  return !siteUrl.isEmpty() && address.isValid() &&
         (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http")) &&
         address.host().compare(siteUrl.host(), Qt::CaseInsensitive) == 0 && address.userInfo().isEmpty();
}
