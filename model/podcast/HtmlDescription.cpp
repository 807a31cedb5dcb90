/*
 * Finds the local images an HTML text refers to, checks each, gives it a server name and, on
 * request, writes that name into the text. The charset comes first: it governs how file names are
 * decoded and encoded back, and an unsupported one ends the work at once. Each reference is then
 * resolved to a path and sorted into taken or refused; the text is edited only after all matches
 * are read.
 */
#include "model/podcast/HtmlDescription.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include <vector>

namespace {

enum class ECharset
{
  kUtf8,
  kWindows1252,
  kOther,
};

ECharset CharsetOf(const QByteArray& html)
{
  const QByteArray charset = HtmlDescriptionCharset(html).toLower();
  if (charset == "utf-8")
    return ECharset::kUtf8;
  if (charset == "windows-1252")
    return ECharset::kWindows1252;
  return ECharset::kOther;
}

QString Decode(const QByteArray& bytes, ECharset charset)
{
  if (charset == ECharset::kWindows1252)
    return QTextCodec::codecForName("Windows-1252")->toUnicode(bytes);
  return QString::fromUtf8(bytes);
}

QByteArray Encode(const QString& text, ECharset charset)
{
  if (charset == ECharset::kWindows1252)
    return QTextCodec::codecForName("Windows-1252")->fromUnicode(text);
  return text.toUtf8();
}

// Canonical paths have links and .. resolved, so real locations are compared; a path that does not
// exist comes back empty and counts as outside. The added slash keeps /a/pics2 from passing as
// part of /a/pics.
bool LiesIn(const QString& file, const QString& folder)
{
  const QString root = QFileInfo(folder).canonicalFilePath();
  const QString path = QFileInfo(file).canonicalFilePath();
  return !root.isEmpty() && !path.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

} // namespace

QByteArray HtmlDescriptionCharset(const QByteArray& html)
{
  static const QRegularExpression meta(
      QStringLiteral(
          "<META\\s+HTTP-EQUIV\\s*=\\s*\"CONTENT-TYPE\"\\s+CONTENT\\s*=\\s*\"text/html;\\s*charset\\s*=\\s*"
          "(.+)\".*>"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = meta.match(QString::fromLatin1(html));
  if (!match.hasMatch())
    return "utf-8";
  // The longest match runs to the last quote of the line; the charset is
  // what comes before the first one.
  return match.captured(1).section(QLatin1Char('"'), 0, 0).trimmed().toLatin1();
}

bool IsLocalImageFile(const QString& file)
{
  const QString extension = QFileInfo(file).suffix().toLower();
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly))
    return false;
  // Twelve bytes reach to the end of the farthest mark tested, WEBP at offsets 8 to 11.
  const QByteArray head = input.read(12);
  if (extension == "png")
    return head.startsWith("\x89PNG\r\n\x1a\n");
  if (extension == "jpg" || extension == "jpeg")
    return head.startsWith("\xff\xd8\xff");
  if (extension == "gif")
    return head.startsWith("GIF87a") || head.startsWith("GIF89a");
  if (extension == "bmp")
    return head.startsWith("BM");
  if (extension == "webp")
    return head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
  if (extension == "tif" || extension == "tiff")
    return head.startsWith("II*\0") || head.startsWith("MM\0*");
  return false;
}

QString RemoteImageName(const QString& localFile, QHash<QString, QString>* remoteNames)
{
  const QFileInfo info(localFile);
  QString name = info.fileName();
  if (!remoteNames)
    return name;
  const QString canonical = info.canonicalFilePath();
  // A file met before finds its earlier name again, while another file tries numbered ones: if
  // cat.png belongs to a different file, cat_2.png is next, then cat_3.png. Files are told apart
  // by canonical path, so two spellings of one path share a name.
  for (int n = 2;; ++n) {
    const auto taken = remoteNames->constFind(name);
    if (taken == remoteNames->constEnd()) {
      remoteNames->insert(name, canonical);
      return name;
    }
    if (taken.value() == canonical)
      return name;
    name = info.completeBaseName() + QStringLiteral("_%1").arg(n) +
           (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
  }
}

THtmlImages ProcessHtmlDescription(QByteArray& html, const THtmlProcessing& processing)
{
  THtmlImages images;
  const ECharset charset = CharsetOf(html);
  if (charset == ECharset::kOther)
    return images;
  // Up to the end of the element, not of the line: a line may hold several images.
  static const QRegularExpression reference(QStringLiteral("<img\\s+src\\s*=\\s*\"(.+?)\"[^>\\n\\r]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
  // Matched on the bytes as Latin-1, so that offsets are byte offsets.
  const QString text = QString::fromLatin1(html);
  struct TRewrite
  {
    int start;
    int length;
    QByteArray name;
  };
  std::vector<TRewrite> rewrites;
  auto matches = reference.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const QByteArray raw = match.captured(1).toLatin1();
    QString file = Decode(raw, charset);
    // The :/ is Qt's prefix for resources built into the program; without it, the rest is looked
    // up as an ordinary file path.
    if (file.startsWith(QLatin1String(":/")))
      file.remove(0, 2);
    if (!processing.baseFolder.isEmpty() && QFileInfo(file).isRelative())
      file = QDir(processing.baseFolder).filePath(file);
    // A reference to no existing file, such as a web address, ends up in neither list.
    if (!QFileInfo(file).isFile())
      continue;
    const bool inside = processing.confineTo.isEmpty() || LiesIn(file, processing.confineTo);
    // The folder test comes first, so a file outside the folder is not even opened.
    if (!inside || !IsLocalImageFile(file)) {
      images.refused << file;
      continue;
    }
    file = QFileInfo(file).absoluteFilePath();
    images.files << file;
    const QByteArray name = Encode(RemoteImageName(file, processing.remoteNames), charset);
    // Compared as encoded bytes, so a reference that already equals the server name is left alone.
    if (processing.rewrite && name != raw)
      rewrites.push_back({int(match.capturedStart(1)), int(match.capturedLength(1)), name});
  }
  // From the last to the first: a name of another length shifts only what follows it, so the
  // offsets of earlier references stay right.
  for (auto it = rewrites.rbegin(); it != rewrites.rend(); ++it)
    html.replace(it->start, it->length, it->name);
  return images;
}
