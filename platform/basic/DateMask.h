#pragma once

#include "platform/basic/Variant.h"

#include <QString>

// Date masks of Format; used by Format.cpp only.
namespace vb::datemask {

// Returns True when the mask holds a date or time part (d, m, y, h, n, s, w, q, c) outside quoted text.
bool hasDateParts(const QString &mask);
QString formatDate(Date date, const QString &mask);

} // namespace vb::datemask
