/*
 * Passes each named event to the one installed sink; with none installed, the event is dropped.
 */
#include "engine/base/Trace.h"

namespace engine {
namespace {

TraceSink& sink() {
    static TraceSink instance;
    return instance;
}

}  // namespace

void setTraceSink(TraceSink newSink) { sink() = std::move(newSink); }

void traceEvent(const std::string& event, const TraceFields& fields) {
    if (sink()) sink()(event, fields);
}

}  // namespace engine
