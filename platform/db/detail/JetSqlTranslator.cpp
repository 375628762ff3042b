/*
 * Rewrites Jet SQL as SQLite SQL and notes what callers need to know about the statement. CREATE
 * TABLE and ALTER TABLE ADD are parsed and written anew through FieldSchema, so that column types
 * get their checks; other statements keep their shape and are rendered token by token. A SELECT is
 * first scanned for its shape, because one that reads a single table without grouping gains a row
 * id column and a default order. Positions found in that scan are indexes into the full token
 * list, blanks included, and hold only for that list.
 */
#include "platform/db/detail/JetSqlTranslator.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/FieldSchema.h"
#include "platform/db/detail/JetSqlToken.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QTime>

namespace db::detail {

namespace {

using Type = JetSqlToken::Type;
using Tokens = std::vector<JetSqlToken>;

// SQLite keywords that Jet SQL lets a table or field be called (tblClient.Default).
const QSet<QString> &sqliteOnlyKeywords()
{
    // Lookups raise the word to upper case first, so new entries must be in upper case.
    static const QSet<QString> words = {
        "ABORT", "ACTION", "AFTER", "ANALYZE", "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "CASCADE",
        "CASE", "CAST", "COLLATE", "COMMIT", "CONFLICT", "CROSS", "CURRENT_DATE", "CURRENT_TIME",
        "CURRENT_TIMESTAMP", "DEFAULT", "DEFERRABLE", "DEFERRED", "DETACH", "EACH", "ELSE", "END",
        "ESCAPE", "EXCEPT", "EXCLUSIVE", "EXPLAIN", "FAIL", "FOR", "FULL", "GLOB", "IF", "IGNORE",
        "IMMEDIATE", "INDEXED", "INITIALLY", "INSTEAD", "INTERSECT", "ISNULL", "LIMIT", "MATCH",
        "NATURAL", "NO", "NOTNULL", "OF", "OFFSET", "PLAN", "PRAGMA", "QUERY", "RAISE", "RECURSIVE",
        "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE", "RESTRICT", "ROLLBACK", "ROW", "SAVEPOINT",
        "TEMP", "TEMPORARY", "THEN", "TO", "TRANSACTION", "TRIGGER", "USING", "VACUUM", "VIEW",
        "VIRTUAL", "WHEN", "WITH", "WITHOUT",
    };
    return words;
}

// Jet writes date literals month first (#4/6/2002#) or as #2002-04-06#, optionally with a time.
QString dayNumberOf(const QString &literal, const QString &sql)
{
    // Day 0 is 30 December 1899, so #4/6/2002# becomes 37352 and #4/6/2002 18:00# becomes
    // 37352.75.
    static const QDate dayZero(1899, 12, 30);
    const QString text = literal.trimmed();
    const QString datePart = text.section(QLatin1Char(' '), 0, 0);
    const QString timePart = text.section(QLatin1Char(' '), 1).trimmed();
    // Month first is tried before year first, and nothing falls back to day first: #13/4/2002#
    // raises the syntax error.
    QDate date = QDate::fromString(datePart, QStringLiteral("M/d/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(datePart, QStringLiteral("yyyy-M-d"));
    if (!date.isValid())
        DbError::raise(ErrSyntax, sql);
    double serial = static_cast<double>(dayZero.daysTo(date));
    if (!timePart.isEmpty()) {
        QTime time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(timePart, QStringLiteral("H:mm"));
        if (!time.isValid())
            DbError::raise(ErrSyntax, sql);
        // Before day 0 the time counts away from zero, because the fraction holds the time
        // whatever the sign: 18:00 on 29 December 1899 is -1.75, not -0.25.
        serial += (serial < 0 ? -1 : 1) * time.msecsSinceStartOfDay() / 86400000.0;
    }
    // Seventeen significant digits bring the same double back when SQLite reads the number; fewer
    // could shift the time.
    return QString::number(serial, 'g', 17);
}

QString stringLiteral(const QString &inner)
{
    QString text = inner;
    // Jet also takes strings in double quotes, which SQLite reads as names, so strings are written
    // with single quotes: "O'Brien" becomes 'O''Brien'.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

/** A cursor over the tokens that are not blanks. */
class Cursor {
public:
    // The cursor keeps a reference, so the token list must outlive it.
    explicit Cursor(const Tokens &tokens) : m_tokens(tokens)
    {
        for (size_t i = 0; i < tokens.size(); ++i)
            if (!tokens[i].isSpace())
                m_index.push_back(i);
    }
    bool atEnd() const { return m_pos >= m_index.size(); }
    const JetSqlToken &peek(size_t ahead = 0) const
    {
        // Past the end a blank token is returned, which matches no word, name or punctuation, so
        // parsers can look ahead without testing for the end.
        static const JetSqlToken none{Type::Space, {}};
        return m_pos + ahead < m_index.size() ? m_tokens[m_index[m_pos + ahead]] : none;
    }
    // Call this only when a token is left; unlike peek it does not check.
    const JetSqlToken &take() { return m_tokens[m_index[m_pos++]]; }
    bool takeWord(const char *w)
    {
        if (!peek().isWord(w))
            return false;
        ++m_pos;
        return true;
    }
    bool takePunct(const char *p)
    {
        if (!peek().isPunct(p))
            return false;
        ++m_pos;
        return true;
    }
    // Takes a name (a word or a bracketed name); empty when none is next.
    QString takeName()
    {
        // Any word counts as a name, keywords included, so optional keywords must be tried before
        // this is called.
        if (peek().type != Type::Word && peek().type != Type::Name)
            return {};
        return take().text;
    }
    size_t tokenIndex() const { return m_pos < m_index.size() ? m_index[m_pos] : m_tokens.size(); }

private:
    const Tokens &m_tokens;
    std::vector<size_t> m_index;
    size_t m_pos = 0;
};

bool previousIsDot(const Tokens &t, size_t i)
{
    // Only the token directly before counts; a blank between the dot and the word hides the dot.
    return i > 0 && t[i - 1].isPunct(".");
}

bool nextIsParen(const Tokens &t, size_t i)
{
    size_t j = i + 1;
    while (j < t.size() && t[j].isSpace())
        ++j;
    return j < t.size() && t[j].isPunct("(");
}

QString renderToken(const Tokens &t, size_t i, const QString &sql)
{
    const JetSqlToken &tok = t[i];
    switch (tok.type) {
    case Type::Word: {
        // After a dot or before a parenthesis the word names a field or function, so tbl.True is
        // not turned into a number. Elsewhere True becomes -1, the value Jet stores for it.
        const bool name = previousIsDot(t, i) || nextIsParen(t, i);
        if (!name && tok.isWord("True"))
            return QStringLiteral("-1");
        if (!name && tok.isWord("False"))
            return QStringLiteral("0");
        // A keyword before a parenthesis stays bare, so Replace(a, b, c) remains a function call,
        // while tblClient.Default gets its second part quoted.
        if (!nextIsParen(t, i) && sqliteOnlyKeywords().contains(tok.text.toUpper()))
            return FieldSchema::quoted(tok.text);
        return tok.text;
    }
    case Type::Name: return FieldSchema::quoted(tok.text);
    case Type::String: return stringLiteral(tok.text);
    case Type::Date: return dayNumberOf(tok.text, sql);
    // Jet joins strings with &, which in SQLite is the bitwise AND.
    case Type::Punct: return tok.isPunct("&") ? QStringLiteral("||") : tok.text;
    default: return tok.text;
    }
}

// Parses "name type[(n)] [NOT NULL] [PRIMARY KEY]" of a column.
ColumnSpec parseColumn(Cursor &c, const QString &sql)
{
    ColumnSpec spec;
    spec.name = c.takeName();
    const QString typeName = c.takeName();
    if (spec.name.isEmpty() || typeName.isEmpty() || !FieldSchema::fromJetTypeName(typeName, spec))
        DbError::raise(ErrSyntax, sql);
    if (c.takePunct("(")) {
        if (c.peek().type != Type::Number)
            DbError::raise(ErrSyntax, sql);
        // The number is read for any type, but columnDefinition uses it only for Text.
        spec.size = c.take().text.toInt();
        if (!c.takePunct(")"))
            DbError::raise(ErrSyntax, sql);
    }
    if (spec.type == dbText && spec.size <= 0)
        spec.size = FieldSchema::kDefaultTextSize;
    // The clauses may come in any order. The first token that belongs to none of them ends the
    // column and is left for the caller, which expects a comma, a closing parenthesis or the end.
    for (;;) {
        if (c.takeWord("NOT")) {
            if (!c.takeWord("NULL"))
                DbError::raise(ErrSyntax, sql);
            spec.required = true;
        } else if (c.takeWord("NULL")) {
        } else if (c.takeWord("CONSTRAINT")) {
            // The constraint's name is dropped; the clause after it is read by the next turn of
            // the loop.
            c.takeName();
        } else if (c.takeWord("PRIMARY")) {
            if (!c.takeWord("KEY"))
                DbError::raise(ErrSyntax, sql);
            spec.primaryKey = true;
        } else {
            return spec;
        }
    }
}

bool translateAlter(const Tokens &tokens, const QString &sql, TranslatedStatement &out)
{
    Cursor c(tokens);
    c.takeWord("ALTER");
    if (!c.takeWord("TABLE"))
        return false;
    const QString table = c.takeName();
    // Up to here a false result leaves the output untouched, and translate renders the statement
    // token by token instead. Once ADD has been read, anything unexpected raises.
    if (table.isEmpty() || !c.takeWord("ADD"))
        return false;
    c.takeWord("COLUMN");
    const ColumnSpec spec = parseColumn(c, sql);
    c.takePunct(";");
    // SQLite cannot add a primary key column to an existing table, and an autonumber is one, so
    // both are refused here.
    if (!c.atEnd() || spec.isAutoNumber() || spec.primaryKey)
        DbError::raise(ErrSyntax, sql);
    out.kind = TranslatedStatement::Kind::AlterTable;
    out.firstTable = table;
    out.sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(FieldSchema::quoted(table), FieldSchema::columnDefinition(spec));
    return true;
}

bool translateCreate(const Tokens &tokens, const QString &sql, TranslatedStatement &out)
{
    Cursor c(tokens);
    c.takeWord("CREATE");
    // CREATE INDEX and the like return false here and are rendered token by token.
    if (!c.takeWord("TABLE"))
        return false;
    const QString table = c.takeName();
    if (table.isEmpty() || !c.takePunct("("))
        DbError::raise(ErrSyntax, sql);
    QStringList columns;
    do {
        // Whatever stands between two commas is read as a column, so its second word must be a
        // known type or the statement raises.
        columns << FieldSchema::columnDefinition(parseColumn(c, sql));
    } while (c.takePunct(","));
    if (!c.takePunct(")"))
        DbError::raise(ErrSyntax, sql);
    c.takePunct(";");
    if (!c.atEnd())
        DbError::raise(ErrSyntax, sql);
    out.kind = TranslatedStatement::Kind::CreateTable;
    out.firstTable = table;
    out.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(FieldSchema::quoted(table), columns.join(QStringLiteral(", ")));
    return true;
}

struct SelectShape {
    // Zero can stand for "none" because a SELECT always comes before the FROM that is recorded.
    size_t fromIndex = 0;       // token index of the top-level FROM; 0 when none
    bool singleTable = false;
    bool plain = true;          // no DISTINCT, grouping, totals or union
    bool ordered = false;       // a top-level ORDER BY
    size_t endIndex = 0;        // token index of the top-level ";"; the token count when none
    QString firstTable;
    // One entry for each select item, in order, with an empty string for items that are not MAX or
    // MIN of a plain column.
    std::vector<QString> aggregateColumns;
};

bool isAggregate(const JetSqlToken &t)
{
    static const char *names[] = {"MAX", "MIN", "COUNT", "SUM", "AVG", "FIRST", "LAST"};
    for (const char *n : names)
        if (t.isWord(n))
            return true;
    return false;
}

// Reads one select item: the column of MAX(col)/MIN(col), else empty.
QString aggregateColumnOf(const std::vector<const JetSqlToken *> &item)
{
    // The shortest match, MAX(col), has four tokens. For MAX(tblClient.Id) the loop steps over the
    // dot, keeps the last part and returns Id; MAX(a+1) gives an empty string because no
    // parenthesis follows the name.
    if (item.size() < 4 || !(item[0]->isWord("MAX") || item[0]->isWord("MIN")) || !item[1]->isPunct("("))
        return {};
    size_t i = 2;
    QString column;
    while (i < item.size() && (item[i]->type == Type::Word || item[i]->type == Type::Name)) {
        column = item[i]->text;
        if (i + 1 < item.size() && item[i + 1]->isPunct("."))
            i += 2;
        else
            return i + 1 < item.size() && item[i + 1]->isPunct(")") ? column : QString();
    }
    return {};
}

// Walks the tokens once, moving from the select list to FROM and on to the rest. Keywords move it
// on only outside parentheses, so the FROM or ORDER BY of a subquery does not disturb the outer
// statement.
SelectShape shapeOfSelect(const Tokens &t)
{
    SelectShape shape;
    shape.endIndex = t.size();
    int depth = 0;
    enum class Clause { Start, List, From, Rest } clause = Clause::Start;
    std::vector<std::vector<const JetSqlToken *>> items(1);
    bool star = false;
    int fromNames = 0;
    bool fromComplex = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const JetSqlToken &tok = t[i];
        if (tok.isSpace())
            continue;
        if (tok.isPunct("("))
            ++depth;
        else if (tok.isPunct(")"))
            --depth;
        // The depth is updated first, so an opening parenthesis already counts as inside and its
        // closing one as outside.
        const bool top = depth == 0;
        if (top && tok.isWord("SELECT") && clause == Clause::Start) {
            clause = Clause::List;
            continue;
        }
        if (top && (tok.isWord("DISTINCT") || tok.isWord("DISTINCTROW") || tok.isWord("GROUP")
                    || tok.isWord("HAVING") || tok.isWord("UNION")))
            shape.plain = false;
        if (top && tok.isWord("ORDER"))
            shape.ordered = true;
        if (top && tok.isPunct(";") && shape.endIndex == t.size())
            shape.endIndex = i;
        if (top && tok.isWord("FROM") && clause == Clause::List) {
            clause = Clause::From;
            shape.fromIndex = i;
            continue;
        }
        if (top && clause == Clause::From
            && (tok.isWord("WHERE") || tok.isWord("GROUP") || tok.isWord("HAVING") || tok.isWord("ORDER")
                || tok.isWord("UNION") || tok.isPunct(";"))) {
            clause = Clause::Rest;
        }
        if (clause == Clause::List) {
            // The parenthesis is required, so a field called First or Count does not make the
            // statement a total.
            if (isAggregate(tok) && nextIsParen(t, i))
                shape.plain = false;
            // A star stands for an unknown number of columns, so items could no longer be matched
            // to result columns by position; the list then stays empty.
            if (tok.isPunct("*"))
                star = true;
            if (top && tok.isPunct(","))
                items.emplace_back();
            else if (!(tok.isWord("DISTINCT") || tok.isWord("DISTINCTROW")) || !items.back().empty())
                items.back().push_back(&tok);
        } else if (clause == Clause::From) {
            if (tok.type == Type::Word || tok.type == Type::Name) {
                if (fromNames == 0)
                    shape.firstTable = tok.text;
                if (tok.isWord("JOIN"))
                    fromComplex = true;
                // The table, AS and the alias each count one, which is where the limit of three
                // names comes from.
                ++fromNames;
            } else if (!tok.isPunct(".")) {
                fromComplex = true;   // a comma (a join written in WHERE), a subquery...
            }
        }
    }
    // "tbl", "tbl alias" or "tbl AS alias"
    shape.singleTable = shape.fromIndex != 0 && !fromComplex && fromNames >= 1 && fromNames <= 3;
    if (!star)
        for (const auto &item : items)
            shape.aggregateColumns.push_back(aggregateColumnOf(item));
    return shape;
}

TranslatedStatement::Kind kindOf(const Tokens &t)
{
    for (const JetSqlToken &tok : t) {
        // Leading parentheses are passed over, so a SELECT wrapped in them is still a Select. The
        // first other token decides; a statement starting with PARAMETERS is Other.
        if (tok.isSpace() || tok.isPunct("("))
            continue;
        using K = TranslatedStatement::Kind;
        if (tok.isWord("SELECT")) return K::Select;
        if (tok.isWord("DELETE")) return K::Delete;
        if (tok.isWord("INSERT")) return K::Insert;
        if (tok.isWord("UPDATE")) return K::Update;
        if (tok.isWord("CREATE")) return K::CreateTable;
        if (tok.isWord("ALTER")) return K::AlterTable;
        if (tok.isWord("DROP")) return K::Drop;
        return K::Other;
    }
    return TranslatedStatement::Kind::Other;
}

// Marks the "*" or "tbl.*" between DELETE and FROM, which SQLite does not take.
std::vector<bool> deleteStarTokens(const Tokens &t)
{
    std::vector<bool> skip(t.size(), false);
    size_t i = 0;
    while (i < t.size() && !t[i].isWord("DELETE"))
        ++i;
    // For DELETE tbl.* FROM tbl the three tokens of tbl.* are marked; DELETE FROM tbl has none to
    // mark. Blanks stay, so the words remain apart.
    for (size_t j = i + 1; j < t.size() && !t[j].isWord("FROM"); ++j)
        skip[j] = !t[j].isSpace();
    return skip;
}

} // namespace

TranslatedStatement JetSqlTranslator::translate(const QString &jetSql)
{
    const Tokens tokens = JetSqlToken::tokenize(jetSql);
    TranslatedStatement out;
    out.kind = kindOf(tokens);
    if (out.kind == TranslatedStatement::Kind::AlterTable && translateAlter(tokens, jetSql, out))
        return out;
    if (out.kind == TranslatedStatement::Kind::CreateTable && translateCreate(tokens, jetSql, out))
        return out;

    // For other kinds the shape keeps its zeros, which would match the first token below; the
    // empty updatableTable keeps them from being used.
    SelectShape shape;
    if (out.kind == TranslatedStatement::Kind::Select) {
        shape = shapeOfSelect(tokens);
        out.firstTable = shape.firstTable;
        out.aggregateColumns = shape.aggregateColumns;
        if (shape.singleTable && shape.plain)
            out.updatableTable = shape.firstTable;
    }
    std::vector<bool> skip(tokens.size(), false);
    if (out.kind == TranslatedStatement::Kind::Delete)
        skip = deleteStarTokens(tokens);

    // The rows of one table come in stored order unless the statement orders them, as the old
    // engine gave them; an index that covers the columns asked for would otherwise choose it.
    const bool inStoredOrder = !out.updatableTable.isEmpty() && !shape.ordered;
    QString sql;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // This comes before the token is rendered, so the order lands ahead of the semicolon.
        if (inStoredOrder && i == shape.endIndex)
            sql += QStringLiteral(" ORDER BY _rowid_");
        if (skip[i])
            continue;
        // The row id goes in as the last column just before FROM, giving recordsets a key to the
        // stored row: SELECT Name FROM tblClient reads Name, then _rowid_, and ends with ORDER BY
        // _rowid_.
        if (!out.updatableTable.isEmpty() && i == shape.fromIndex)
            sql += QStringLiteral(", _rowid_ AS %1 ").arg(QLatin1String(kRowidColumn));
        sql += renderToken(tokens, i, jetSql);
    }
    // Without a semicolon the end index equals the token count, which the loop never reaches, so
    // the order is added here. The two places exclude each other.
    if (inStoredOrder && shape.endIndex == tokens.size())
        sql += QStringLiteral(" ORDER BY _rowid_");
    out.sql = sql;
    return out;
}

} // namespace db::detail
