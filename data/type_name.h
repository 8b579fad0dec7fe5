// The name of a class as written in the source ("UserData_Manager", without namespaces),
// worked out at compile time, for the log lines and object names of the single managers.
#pragma once

#include <string_view>

template <class T>
constexpr std::string_view TypeNameOf() {
  // GCC: "... [with T = UserData_Manager; std::string_view = ...]"; Clang: "... [T = Name]".
  std::string_view text = __PRETTY_FUNCTION__;
  const size_t start = text.find("T = ") + 4;
  const size_t end = text.find_first_of(";]", start);
  std::string_view name = text.substr(start, end - start);
  // The game's classes live in the global namespace; a test's may sit in a namespace, which
  // the name leaves out, as the game's object names do.
  const size_t scope = name.rfind("::");
  return scope == std::string_view::npos ? name : name.substr(scope + 2);
}
