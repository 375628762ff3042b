#pragma once

#include <QString>
#include <vector>

namespace db::detail {

/** One lexical token of Jet SQL. For Name, String and Date the text is the inner text. */
struct JetSqlToken {
    enum class Type { Space, Word, Name, String, Number, Date, Param, Punct };
    Type type;
    QString text;

    bool isWord(const char *word) const
    {
        return type == Type::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(const char *p) const { return type == Type::Punct && text == QLatin1String(p); }
    bool isSpace() const { return type == Type::Space; }

    // Splits Jet SQL into tokens; raises 3075 for an unterminated string, name or date.
    static std::vector<JetSqlToken> tokenize(const QString &sql);
};

} // namespace db::detail
