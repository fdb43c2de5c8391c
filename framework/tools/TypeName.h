#pragma once

#include <string>
#include <typeinfo>

namespace Keystone::Scripts::Tools {

// The class name of a type as its source writes it, without namespaces: "DataController",
// "DataWrapper<CurrencyData>". Used in the messages of programming errors.
std::string TypeName(const std::type_info& type);

} // namespace Keystone::Scripts::Tools
