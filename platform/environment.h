// Reading environment variables through a function, so the services that consult them
// (data folder, asset root, language, reachability) can be given a fixed table in tests.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

// Returns the value of a variable, or nothing when it is unset. An empty value counts as set.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The real process environment.
EnvLookup ProcessEnvironment();

// A fixed table, for tests.
EnvLookup FixedEnvironment(std::map<std::string, std::string> values);

}  // namespace eng
