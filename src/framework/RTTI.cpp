// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/RTTI.h"

namespace Library
{
// The root stands for no type, so the parent chain that a class's CastTo walks ends here with
// null.
RTTI* RTTI::CastTo(TypeKey)
{
    return nullptr;
}

bool RTTI::IsKindOfName(std::string_view) const
{
    return false;
}

bool RTTI::IsKindOfKey(TypeKey) const
{
    return false;
}

std::string RTTI::DescribeType() const
{
    return "RTTI";
}

// Identity by address only, not by type or contents.
bool RTTI::IsSameObject(const RTTI* other) const
{
    return this == other;
}
}
