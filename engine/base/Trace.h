#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Named events of a run ("screen", "music", "effect", "saved", ...), each with string fields.
// The engine reports them here; a frontend may install a sink that writes them out (the
// desktop trace file) and tests may install one to watch them.
using TraceFields = std::vector<std::pair<std::string, std::string>>;
using TraceSink = std::function<void(const std::string& event, const TraceFields& fields)>;

void setTraceSink(TraceSink sink);
void traceEvent(const std::string& event, const TraceFields& fields);

}  // namespace engine
