/*
 * Splits Jet SQL into tokens in one pass from left to right, choosing the kind of token by its
 * first character. Blanks are kept as tokens, so a statement can be put together again with its
 * spacing. Each branch moves the position past what it took, and quoted text loses its delimiters
 * on the way.
 */
#include "platform/db/detail/JetSqlToken.h"

#include "platform/db/DbError.h"

namespace db::detail {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    // The dollar sign keeps function names such as Left$ in one word; it cannot start one.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads a quoted run up to its closing character; a doubled closer stands for itself.
QString readQuoted(const QString &sql, qsizetype &i, QChar close, bool doubling)
{
    QString inner;
    // The position starts on the opening character and ends just past the closing one. With
    // doubling, 'O''Brien' gives O'Brien; without it, the first closer ends the run.
    for (++i; i < sql.size(); ++i) {
        if (sql[i] == close) {
            if (doubling && i + 1 < sql.size() && sql[i + 1] == close) {
                inner += close;
                ++i;
                continue;
            }
            ++i;
            return inner;
        }
        inner += sql[i];
    }
    DbError::raise(ErrSyntax, sql);
}

} // namespace

std::vector<JetSqlToken> JetSqlToken::tokenize(const QString &sql)
{
    std::vector<JetSqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            tokens.push_back({Type::Space, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.push_back({Type::Word, sql.mid(start, i - start)});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                // An exponent is taken only when a digit follows, with or without a sign: 1.5E+3
                // is one number, while 2em gives the number 2 and the word em.
                qsizetype j = i + 1;
                if (j < n && (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            tokens.push_back({Type::Number, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('[')) {
            // The kind of quote is dropped, so "abc" and 'abc' give equal String tokens, while
            // brackets give a Name and can hold blanks or reserved words.
            tokens.push_back({Type::Name, readQuoted(sql, i, QLatin1Char(']'), false)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            tokens.push_back({Type::String, readQuoted(sql, i, c, true)});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({Type::Date, readQuoted(sql, i, QLatin1Char('#'), false)});
        } else if (c == QLatin1Char('?')) {
            ++i;
            tokens.push_back({Type::Param, QStringLiteral("?")});
        } else {
            // Two-character operators are tried before the single character is accepted, or "<="
            // would fall apart into "<" and "=". Any character no other branch takes becomes a
            // token here without an error.
            static const char *pairs[] = {"<=", ">=", "<>", "!=", "||"};
            QString text(c);
            for (const char *p : pairs) {
                if (sql.mid(i, 2) == QLatin1String(p)) {
                    text = QLatin1String(p);
                    break;
                }
            }
            i += text.size();
            tokens.push_back({Type::Punct, text});
        }
    }
    return tokens;
}

} // namespace db::detail
