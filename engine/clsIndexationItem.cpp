#include "engine/clsIndexationItem.h"

#include <cmath>

qint32 clsIndexationItem::EndValue() const
{
    const double product = static_cast<double>(sngRPI) * lngStartingValue;
    if (product <= 0)
        return 0;
    // Whole pounds with a half to the even pound, as the runtime converts.
    return static_cast<qint32>(std::nearbyint(product));
}
