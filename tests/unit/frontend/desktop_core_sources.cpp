// The frontend's core is compiled into this test directly: the unit-test build (the sanitizer
// run among them) has the engine but not the desktop frontend's library.
#include "platform/desktop/CommandLine.cpp"
#include "platform/desktop/RunSession.cpp"
#include "platform/desktop/ScreenName.cpp"
#include "platform/desktop/Script.cpp"
#include "platform/desktop/ScriptPlayer.cpp"
#include "platform/desktop/TraceWriter.cpp"
