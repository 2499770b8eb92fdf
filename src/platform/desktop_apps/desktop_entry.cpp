/*
 * Parses the main group of a `.desktop` file into the fields the Open With chooser uses.
 * ParseDesktopEntry walks the lines once and tracks whether it is inside "[Desktop Entry]". It
 * routes each value through Unescape, SplitList or IsTrue depending on the key. Localized names
 * are gathered separately and chosen only after every line has been read.
 */
#include "platform/desktop_apps/desktop_entry.h"

#include <QList>

namespace orvane {
namespace {

// A file with more lines than this is rejected outright instead of being parsed.
constexpr qsizetype kMaxLines = 10000;

// Values may escape \s \n \t \r \\ ; a list value also escapes its separator.
QString Unescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    // A lone backslash at the very end is kept as written.
    if (c != u'\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar next = value[++i];
    switch (next.unicode()) {
      case 's': out += u' '; break;
      case 'n': out += u'\n'; break;
      case 't': out += u'\t'; break;
      case 'r': out += u'\r'; break;
      default: out += next;  // "\\", "\;" and anything else stand for themselves
    }
  }
  return out;
}

QStringList SplitList(const QString& value) {
  QStringList items;
  QString item;
  for (qsizetype i = 0; i < value.size(); ++i) {
    // Only "\;" is an escape here, and it keeps the semicolon inside the item. Any other backslash
    // is copied as it stands.
    if (value[i] == u'\\' && i + 1 < value.size() && value[i + 1] == u';') {
      item += u';';
      ++i;
    } else if (value[i] == u';') {
      // Empty items from ";;" or a trailing ";" are dropped, and items are trimmed. For example,
      // "image/png; image/jpeg;" gives exactly two items.
      if (!item.isEmpty()) items << item.trimmed();
      item.clear();
    } else {
      item += value[i];
    }
  }
  if (!item.trimmed().isEmpty()) items << item.trimmed();
  return items;
}

bool IsTrue(const QString& value) { return value.trimmed() == u"true"; }

}  // namespace

std::optional<DesktopEntry> ParseDesktopEntry(const QByteArray& bytes, const QString& locale) {
  // For example, "de_DE" gives "de". A locale without "_" gives itself, so both keys match the
  // same "Name[de]" and the locale branch takes it.
  const QString language = locale.section(u'_', 0, 0);
  DesktopEntry entry;
  QString type;
  QString nameForLocale;
  QString nameForLanguage;
  bool inMainGroup = false;
  const QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() > kMaxLines) return std::nullopt;
  for (const QByteArray& raw : lines) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      // Any other group header ends the main group, so keys in later groups are ignored.
      inMainGroup = line == u"[Desktop Entry]";
      continue;
    }
    if (!inMainGroup) continue;
    const qsizetype eq = line.indexOf(u'=');
    // Lines without "=", or with nothing before it, are skipped.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == u"Type") {
      type = value;
    } else if (key == u"Name") {
      entry.name = Unescape(value);
    } else if (!locale.isEmpty() && key == QStringLiteral("Name[%1]").arg(locale)) {
      nameForLocale = Unescape(value);
    } else if (!language.isEmpty() && key == QStringLiteral("Name[%1]").arg(language)) {
      nameForLanguage = Unescape(value);
    } else if (key == u"Exec") {
      // Exec keeps its backslashes: its own quoting rules read them.
      entry.exec = value;
    } else if (key == u"MimeType") {
      entry.mimeTypes = SplitList(value);
    } else if (key == u"Icon") {
      entry.icon = Unescape(value);
    } else if (key == u"Hidden" || key == u"NoDisplay") {
      // Either key set to true hides the entry. A later "false" does not undo it.
      entry.hidden = entry.hidden || IsTrue(value);
    }
  }
  // Precedence is the full locale, then the language, then plain "Name". An empty translation
  // falls through to the next one.
  if (!nameForLocale.isEmpty()) {
    entry.name = nameForLocale;
  } else if (!nameForLanguage.isEmpty()) {
    entry.name = nameForLanguage;
  }
  // The type must read exactly "Application", with no case folding.
  if (type != u"Application" || entry.name.isEmpty() || entry.exec.isEmpty()) return std::nullopt;
  return entry;
}

}  // namespace orvane
