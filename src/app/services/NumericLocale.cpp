// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/services/NumericLocale.h"

#include <clocale>

void SetNumericLocale()
{
    // Only LC_NUMERIC changes; every other category keeps the user's locale.
    std::setlocale(LC_NUMERIC, "C");
}
