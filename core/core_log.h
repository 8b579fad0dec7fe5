// Developer log of the puzzle rules. The rules never include the engine, so they write
// through this hook; the app points it at the engine log, tests capture it.
#pragma once

#include <functional>
#include <string_view>

enum class CoreLogLevel { Info, Error };

using CoreLogSink = std::function<void(CoreLogLevel, std::string_view)>;

// Replaces the sink; an empty function restores the default (standard error).
void Set_Core_Log_Sink(CoreLogSink sink);

void Core_Log(CoreLogLevel level, std::string_view text);
inline void Core_Log_Info(std::string_view text) { Core_Log(CoreLogLevel::Info, text); }
inline void Core_Log_Error(std::string_view text) { Core_Log(CoreLogLevel::Error, text); }
