/*
 * Turns an application's Exec line and one file into an argument list. The general value escapes
 * are undone first. SplitWords then splits on unquoted blanks, undoes double quoting and refuses
 * shell-reserved characters. Finally, each word's field codes are expanded, and at most one copy
 * of the file is inserted, at the first file code.
 */
#include "platform/desktop_apps/exec_line.h"

namespace orvane {
namespace {

// The general string escapes of a desktop file value; Exec's own quoting
// is read afterwards.
QString UnescapeValue(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      switch (next.unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        // Unknown escapes keep their backslash, so SplitWords can still read quoting escapes such
        // as \" inside quotes.
        default: out += u'\\'; out += next;
      }
    } else {
      out += value[i];
    }
  }
  return out;
}

struct Word {
  QString text;
  // Set when any part of the word was double-quoted. Such a word is never read as a bare field
  // code and is kept even when it expands to nothing.
  bool quoted = false;
};

bool IsReservedOutsideQuotes(QChar c) {
  static const QString kReserved = QStringLiteral("\"'\\><~|&;$*?#()`");
  return kReserved.contains(c);
}

std::optional<QList<Word>> SplitWords(const QString& line) {
  QList<Word> words;
  Word word;
  bool inWord = false;
  bool inQuotes = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (inQuotes) {
      if (c == u'\\' && i + 1 < line.size() && QStringLiteral("\"`$\\").contains(line[i + 1])) {
        word.text += line[++i];
      } else if (c == u'"') {
        inQuotes = false;
      } else {
        word.text += c;
      }
      continue;
    }
    // Unquoted blanks end a word, and runs of blanks produce no empty words.
    if (c == u' ' || c == u'\t' || c == u'\n') {
      if (inWord) words << word;
      word = Word{};
      inWord = false;
      continue;
    }
    inWord = true;
    // A quote may open mid-word. For example, a"b c"d is the single word "ab cd".
    if (c == u'"') {
      inQuotes = true;
      word.quoted = true;
    } else if (IsReservedOutsideQuotes(c)) {
      return std::nullopt;
    } else {
      word.text += c;
    }
  }
  // An unclosed quote makes the whole line malformed.
  if (inQuotes) return std::nullopt;
  if (inWord) words << word;
  return words;
}

}  // namespace

std::optional<QStringList> ExpandExecLine(const QString& exec, const QString& file, const QString& name,
                                          const QString& icon, const QString& entryPath) {
  const std::optional<QList<Word>> words = SplitWords(UnescapeValue(exec));
  if (!words || words->isEmpty()) return std::nullopt;
  QStringList args;
  bool fileUsed = false;
  for (const Word& word : *words) {
    const QString& text = word.text;
    // A word that is only %F or %U (or %i) expands to its own arguments.
    if (!word.quoted && (text == u"%f" || text == u"%F" || text == u"%u" || text == u"%U")) {
      // Only the first file code in the line inserts the file. Later ones, bare or inside words,
      // add nothing.
      if (!fileUsed) args << file;
      fileUsed = true;
      continue;
    }
    if (!word.quoted && text == u"%i") {
      // A bare %i becomes two arguments when an icon is known, otherwise none.
      if (!icon.isEmpty()) args << QStringLiteral("--icon") << icon;
      continue;
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] != u'%' || i + 1 == text.size()) {
        out += text[i];
        continue;
      }
      const QChar code = text[++i];
      switch (code.unicode()) {
        case '%': out += u'%'; break;
        case 'f': case 'F': case 'u': case 'U':
          if (!fileUsed) out += file;
          fileUsed = true;
          break;
        case 'c': out += name; break;
        case 'k': out += entryPath; break;
        default: break;  // %i inside a word, %d %D %n %N %v %m and unknown codes
      }
    }
    // An unquoted word that expands to nothing, such as a lone %d, is dropped. A quoted "" stays
    // as an empty argument.
    if (!out.isEmpty() || word.quoted) args << out;
  }
  // The program must be present and non-empty, whatever other arguments follow.
  if (args.isEmpty() || args.first().isEmpty()) return std::nullopt;
  // A line with no file code still receives the file, as its last argument.
  if (!fileUsed) args << file;
  return args;
}

}  // namespace orvane
