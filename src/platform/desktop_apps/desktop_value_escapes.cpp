/*
 * Undoes the general backslash escapes of a desktop file value. The caller chooses whether an
 * unrecognised escape keeps its backslash.
 */
#include "platform/desktop_apps/desktop_value_escapes.h"

namespace orvane {

QString UnescapeDesktopValue(const QString& value, OtherEscapes other) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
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
      case '\\': out += u'\\'; break;
      default:
        // For example, "\$" stays "\$" with KeepBackslash, leaving it for Exec's quoting rules,
        // and becomes "$" with KeepCharacter.
        if (other == OtherEscapes::KeepBackslash) out += u'\\';
        out += next;
    }
  }
  return out;
}

}  // namespace orvane
