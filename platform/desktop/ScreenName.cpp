/*
 * Derives a screen name from a scene, preferring names set on nodes and falling back to C++ class
 * names. screenName() unwraps transitions before it looks at any name; className() supplies the
 * fallback from run-time type information.
 */
#include "platform/desktop/ScreenName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director/Transition.h"

namespace desktop {
namespace {

// The class name as written in the source, without namespaces.
std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. When it
    // fails there is no buffer, and the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : mangled;
    size_t lastQualifier = name.rfind("::");
    return lastQualifier == std::string::npos ? name : name.substr(lastQualifier + 2);
}

}  // namespace

std::string screenName(engine::Scene* scene) {
    // The incoming scene may itself be a transition, so this loops. A null scene ends the loop
    // too, since dynamic_cast of null gives null.
    while (auto* transition = dynamic_cast<engine::TransitionScene*>(scene))
        scene = transition->getInScene();
    if (!scene)
        return {};
    if (!scene->getName().empty())
        return scene->getName();
    if (scene->getChildrenCount() == 0)
        return className(*scene);
    const engine::Node* first = scene->getChildren().at(0);
    return first->getName().empty() ? className(*first) : first->getName();
}

}  // namespace desktop
