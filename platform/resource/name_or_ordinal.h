#pragma once

#include <string>

#include "platform/resource/dialog_template.h"

namespace plat::res {

// Whether two resource names or types are the same resource: equal ordinals, or strings that
// are equal when ASCII letters are compared without case (resource compilers store names in
// capitals, while code may ask in any case).
bool same_name(const NameOrOrdinal& a, const NameOrOrdinal& b);

// A readable form for error messages: the ordinal in decimal, or the name in quotes with
// characters outside printable ASCII written as \uXXXX.
std::string describe(const NameOrOrdinal& name);

}  // namespace plat::res
