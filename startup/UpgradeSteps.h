#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace modSetupGlobal {

class UpgradeChainRunner;

// The steps of the upgrade chain and the row operations they share.
namespace upgrade {

// Returns a whole number as the steps write it: a 16-bit integer.
vb::Variant whole(int n);
// Returns the number a field holds, or nothing for Null (or a text).
std::optional<double> numberIn(const vb::Variant &v);
// Adds a row with the fields set to the values.
void addRow(db::Recordset &rs, const QStringList &fields, const std::vector<vb::Variant> &values);
// Edits the current row, setting the fields to the values.
void setFields(db::Recordset &rs, const QStringList &fields, const std::vector<vb::Variant> &values);
// Runs an action statement through a temporary query definition.
void execute(db::Database &dbMain, const QString &sql);
// Opens rs on the statement as one operation of the chain.
void open(UpgradeChainRunner &chain, db::Database &dbMain, db::Recordset &rs, const QString &sql);

// The annual exemptions of 2002 to 2016, with the first tax year of the rates within "25 March 2004".
void addAnnualExemptions(UpgradeChainRunner &chain, db::Database &dbMain);
// "17 May 2013": the rates of 2015.
void addRates2015(UpgradeChainRunner &chain, db::Database &dbMain);
// "30 March 2007": the trust rates of 2005 and the fields of entrepreneurs' relief.
void addRates2005AndEntrepreneursRelief(UpgradeChainRunner &chain, db::Database &dbMain);

} // namespace upgrade

} // namespace modSetupGlobal
