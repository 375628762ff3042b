/*
 * Holds the small value and row operations from which the upgrade steps are built. Only open()
 * goes through the chain itself; the others let their errors out, so a step calls them inside
 * chain.run() to have them reported and retried.
 */
#include "startup/UpgradeSteps.h"

#include "startup/UpgradeChainRunner.h"

namespace modSetupGlobal::upgrade {

// The cast does not check the range: 11100 is kept, but 40000 would become -25536.
vb::Variant whole(int n) { return static_cast<std::int16_t>(n); }

std::optional<double> numberIn(const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Byte: return v.get<std::uint8_t>();
    case vb::VarType::Integer: return v.get<std::int16_t>();
    case vb::VarType::Long: return v.get<std::int32_t>();
    case vb::VarType::Single: return v.get<float>();
    case vb::VarType::Double: return v.get<double>();
    // Every type not listed gives nothing, not only Null and text.
    default: return std::nullopt;
    }
}

// Both lists are read by position, so values must be at least as long as fields.
void addRow(db::Recordset &rs, const QStringList &fields, const std::vector<vb::Variant> &values)
{
    rs.AddNew();
    for (int i = 0; i < fields.size(); ++i)
        rs[fields[i]].SetValue(values[static_cast<size_t>(i)]);
    rs.Update();
}

void setFields(db::Recordset &rs, const QStringList &fields, const std::vector<vb::Variant> &values)
{
    rs.Edit();
    for (int i = 0; i < fields.size(); ++i)
        rs[fields[i]].SetValue(values[static_cast<size_t>(i)]);
    rs.Update();
}

void execute(db::Database &dbMain, const QString &sql)
{
    db::QueryDef qd = dbMain.CreateQueryDef(QString(), sql);
    qd.Execute();
    qd.Close();
}

void open(UpgradeChainRunner &chain, db::Database &dbMain, db::Recordset &rs, const QString &sql)
{
    // rs is assigned only after the statement has opened, so a failed attempt leaves the earlier
    // recordset in place.
    chain.run([&] { rs = dbMain.OpenRecordset(sql); });
}

} // namespace modSetupGlobal::upgrade
